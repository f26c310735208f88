# Read by cpack before each package: the sources' date as SOURCE_DATE_EPOCH, and the Debian package's own settings.

# The package's time stamps do not depend on when it is built; a caller's own date is kept.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "" AND NOT CPACK_MERIDANTE_SOURCE_DATE_EPOCH STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_MERIDANTE_SOURCE_DATE_EPOCH}")
endif()
# The staging scripts and the /usr prefix are the Debian package's alone.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  unset(CPACK_PRE_BUILD_SCRIPTS)
  unset(CPACK_PACKAGING_INSTALL_PREFIX)
endif()
