# Run by cpack on its staging tree: strips the packaged program's symbols, .comment and .note, as Debian's tools do.
set(program "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/meridante")
if(NOT CPACK_MERIDANTE_STRIP)
  message(FATAL_ERROR "no strip program was found when the build was configured")
endif()
if(NOT EXISTS "${program}")
  message(FATAL_ERROR "no program to strip at ${program}")
endif()
execute_process(COMMAND "${CPACK_MERIDANTE_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "strip failed on ${program}: ${status}")
endif()
