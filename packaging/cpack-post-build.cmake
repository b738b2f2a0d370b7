# Run by cpack once the packages are written (CPACK_POST_BUILD_SCRIPTS): the
# zips lose the uid and gid of their builder.
foreach(_typing_game_package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT _typing_game_package MATCHES "\\.zip$")
    continue()
  endif()
  if(NOT CPACK_TYPING_GAME_PYTHON)
    message(WARNING "No Python found: ${_typing_game_package} keeps the "
      "builder's uid and gid, and no other builder's zip will match it.")
    continue()
  endif()
  execute_process(
    COMMAND ${CPACK_TYPING_GAME_PYTHON} ${CPACK_TYPING_GAME_STRIP_OWNER}
      ${_typing_game_package}
    RESULT_VARIABLE _typing_game_result)
  if(NOT _typing_game_result EQUAL 0)
    message(FATAL_ERROR "strip-zip-owner.py failed on ${_typing_game_package}")
  endif()
endforeach()
