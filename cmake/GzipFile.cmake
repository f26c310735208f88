# Compresses INPUT into OUTPUT with gzip -9 and without the file's name and time, so that two packages are the same.
foreach(variable GZIP INPUT OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "GzipFile.cmake needs -D${variable}=...")
  endif()
endforeach()
if(NOT EXISTS "${INPUT}")
  message(FATAL_ERROR "cannot compress ${INPUT}: there is no such file")
endif()
# The output's folder is made here: not every build tool makes the folders of a custom
# command's outputs.
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${GZIP}" -9 -n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${GZIP} -9 -n -c ${INPUT} > ${OUTPUT} failed: ${status}")
endif()
