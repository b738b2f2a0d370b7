# Run by cpack once the packages are written (CPACK_POST_BUILD_SCRIPTS): the
# .deb's members get the mode dpkg-deb gives them, not the builder's umask.
foreach(_typing_game_package IN LISTS CPACK_PACKAGE_FILES)
  if(_typing_game_package MATCHES "\\.deb$")
    execute_process(
      COMMAND ${CPACK_TYPING_GAME_PYTHON} ${CPACK_TYPING_GAME_DEB_AR_MODES}
        ${_typing_game_package}
      RESULT_VARIABLE _typing_game_result)
    if(NOT _typing_game_result EQUAL 0)
      message(FATAL_ERROR "ar-modes.py failed on ${_typing_game_package}")
    endif()
  endif()
endforeach()
