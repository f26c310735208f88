# Read by cpack before it builds a package: gives it the sources' date as SOURCE_DATE_EPOCH, unless its caller has set one, so that the package's time stamps do not depend on when it is built.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "" AND NOT CPACK_MERIDANTE_SOURCE_DATE_EPOCH STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_MERIDANTE_SOURCE_DATE_EPOCH}")
endif()
