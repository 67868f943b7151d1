# Run by cpack on its staging tree: strips what plain `strip` leaves in the game (the
# compilers' .comment and .note sections), as Debian's own packaging does.
file(GLOB zentaro_games "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_ZENTARO_BINDIR}/*")
foreach(binary IN LISTS zentaro_games)
  execute_process(COMMAND "${CPACK_ZENTARO_STRIP}" --remove-section=.comment --remove-section=.note "${binary}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
