# Run by cpack once the packages are written (CPACK_POST_BUILD_SCRIPTS): each
# package's fixer makes it the same for every builder. The zips lose the uid
# and gid of their builder; the .deb's members get the mode dpkg-deb gives
# them, not the builder's umask.
foreach(_typing_game_package IN LISTS CPACK_PACKAGE_FILES)
  if(_typing_game_package MATCHES "\\.zip$")
    set(_typing_game_fixer ${CPACK_TYPING_GAME_STRIP_OWNER})
  elseif(_typing_game_package MATCHES "\\.deb$")
    set(_typing_game_fixer ${CPACK_TYPING_GAME_DEB_AR_MODES})
  else()
    continue()
  endif()
  if(NOT CPACK_TYPING_GAME_PYTHON)
    message(WARNING "No Python found: ${_typing_game_package} keeps what "
      "its builder gave it, and no other builder's package will match it.")
    continue()
  endif()
  execute_process(
    COMMAND ${CPACK_TYPING_GAME_PYTHON} ${_typing_game_fixer}
      ${_typing_game_package}
    RESULT_VARIABLE _typing_game_result)
  if(NOT _typing_game_result EQUAL 0)
    get_filename_component(_typing_game_name ${_typing_game_fixer} NAME)
    message(FATAL_ERROR "${_typing_game_name} failed on ${_typing_game_package}")
  endif()
endforeach()
