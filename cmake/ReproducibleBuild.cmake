# What makes two builds of the same sources give the same bytes: the build and source folders kept out of the objects, and the packages' time stamps taken from the sources' last change.
include(CheckCXXCompilerFlag)

# The source folder and then the build folder (often inside it: the later map wins) are
# written as fixed names in debug information, __FILE__ and the build id computed over them.
check_cxx_compiler_flag("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." MERIDANTE_CXX_HAS_FILE_PREFIX_MAP)
if(MERIDANTE_CXX_HAS_FILE_PREFIX_MAP)
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
endif()

# SOURCE_DATE_EPOCH, when the builder sets it, is used as it is; otherwise it is the time of the
# last commit, or of the latest changelog entry in a tree without its history. cpack reads it
# from its environment, which cmake/CPackProjectConfig.cmake fills in from this value.
set(MERIDANTE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(MERIDANTE_SOURCE_DATE_EPOCH STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE MERIDANTE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
      set(MERIDANTE_SOURCE_DATE_EPOCH "")
    endif()
  endif()
endif()
if(MERIDANTE_SOURCE_DATE_EPOCH STREQUAL "")
  find_program(MERIDANTE_DPKG_PARSECHANGELOG dpkg-parsechangelog)
  if(MERIDANTE_DPKG_PARSECHANGELOG)
    execute_process(COMMAND "${MERIDANTE_DPKG_PARSECHANGELOG}" -l "${PROJECT_SOURCE_DIR}/packaging/changelog" -STimestamp
                    OUTPUT_VARIABLE MERIDANTE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
      set(MERIDANTE_SOURCE_DATE_EPOCH "")
    endif()
  endif()
endif()
if(NOT MERIDANTE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(STATUS "No source date (SOURCE_DATE_EPOCH, git or dpkg-parsechangelog): packages carry the build's time")
  set(MERIDANTE_SOURCE_DATE_EPOCH "")
endif()
