# Run by cpack on its staging tree: adds the lintian overrides, which only the Debian package holds.
set(overrides "${CPACK_MERIDANTE_SOURCE_DIR}/packaging/lintian-overrides")
set(destination "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/lintian/overrides")
if(NOT EXISTS "${overrides}")
  message(FATAL_ERROR "no lintian overrides at ${overrides}")
endif()
file(MAKE_DIRECTORY "${destination}")
file(COPY_FILE "${overrides}" "${destination}/meridante")
file(CHMOD "${destination}/meridante" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
