# Read by cpack before it builds each package: gives it the sources' date as SOURCE_DATE_EPOCH, unless its caller has set one, so that the package's time stamps do not depend on when it is built; the staging scripts and the /usr prefix are for the Debian package alone.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "" AND NOT CPACK_MERIDANTE_SOURCE_DATE_EPOCH STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_MERIDANTE_SOURCE_DATE_EPOCH}")
endif()
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  unset(CPACK_PRE_BUILD_SCRIPTS)
  unset(CPACK_PACKAGING_INSTALL_PREFIX)
endif()
