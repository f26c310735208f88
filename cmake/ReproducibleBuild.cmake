# Two builds of the same sources give the same bytes: no build or source folder in the objects, dates of the sources.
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
# meridante_source_date(<command...>): the command's output as the source date, unless one is
# known already or the command fails.
function(meridante_source_date)
  if(NOT MERIDANTE_SOURCE_DATE_EPOCH STREQUAL "")
    return()
  endif()
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                  OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0)
    set(MERIDANTE_SOURCE_DATE_EPOCH "${date}" PARENT_SCOPE)
  endif()
endfunction()

set(MERIDANTE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
  meridante_source_date("${GIT_EXECUTABLE}" log -1 --format=%ct)
endif()
find_program(MERIDANTE_DPKG_PARSECHANGELOG dpkg-parsechangelog)
if(MERIDANTE_DPKG_PARSECHANGELOG)
  meridante_source_date("${MERIDANTE_DPKG_PARSECHANGELOG}" -l "${PROJECT_SOURCE_DIR}/packaging/changelog" -STimestamp)
endif()
if(NOT MERIDANTE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(STATUS "No source date (SOURCE_DATE_EPOCH, git or dpkg-parsechangelog): packages carry the build's time")
  set(MERIDANTE_SOURCE_DATE_EPOCH "")
endif()
