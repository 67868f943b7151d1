# Fails the build when a game-logic file includes a header of the window, the store's
# database or the file system: the logic reaches those only through src/platform/.
# LIST: a file with one source path a line; STAMP: written when every file is clean.
file(STRINGS "${LIST}" files)
set(forbidden "SDL[^>\"]*|sqlite3[^>\"]*|filesystem|fstream|unistd\\.h|fcntl\\.h")
set(found "")
foreach(source ${files})
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${forbidden})[>\"]")
  foreach(line ${lines})
    string(APPEND found "  ${source}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "The game logic may not include these (use a platform interface):\n${found}")
endif()
file(TOUCH "${STAMP}")
