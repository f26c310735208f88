# What `cmake --install` puts where: the program, its manual pages in English and Portuguese, copyright, changelog.
include(GNUInstallDirs)
# Folders made by the install have the usual modes, whatever the umask of whoever installs or
# packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS meridante RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(NOT WIN32)
  # Manual pages and documents are compressed at build time, as Debian's policy asks
  # (gzip -9n); without gzip they are installed as they are.
  find_program(MERIDANTE_GZIP gzip)
  set(meridante_doc_files
      "doc/man/meridante.1|${CMAKE_INSTALL_MANDIR}/man1|meridante.1"
      "doc/man/pt_BR/meridante.1|${CMAKE_INSTALL_MANDIR}/pt_BR/man1|meridante.1"
      "packaging/changelog|${CMAKE_INSTALL_DOCDIR}|changelog")
  set(meridante_compressed)
  foreach(entry IN LISTS meridante_doc_files)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 source)
    list(GET entry 1 destination)
    list(GET entry 2 name)
    if(MERIDANTE_GZIP)
      string(MAKE_C_IDENTIFIER "${source}" stem)
      set(output "${PROJECT_BINARY_DIR}/compressed/${stem}/${name}.gz")
      add_custom_command(
        OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" -DGZIP=${MERIDANTE_GZIP} -DINPUT=${PROJECT_SOURCE_DIR}/${source}
                -DOUTPUT=${output} -P "${PROJECT_SOURCE_DIR}/cmake/GzipFile.cmake"
        DEPENDS "${PROJECT_SOURCE_DIR}/${source}" "${PROJECT_SOURCE_DIR}/cmake/GzipFile.cmake"
        COMMENT "Compressing ${source}"
        VERBATIM)
      list(APPEND meridante_compressed "${output}")
      install(FILES "${output}" DESTINATION "${destination}")
    else()
      install(FILES "${source}" DESTINATION "${destination}" RENAME "${name}")
    endif()
  endforeach()
  add_custom_target(meridante_docs ALL DEPENDS ${meridante_compressed})
  install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
