# The Windows package: `cmake --build <dir> --target package` makes a zip
# holding typing-game.exe and a short README, nothing else (the program
# needs no DLLs beyond the system's).
install(TARGETS typing-game RUNTIME DESTINATION .)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/README.txt DESTINATION .)

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(_typing_game_arch win32)
else()
  set(_typing_game_arch win64)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME typing-game)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME typing-game-${PROJECT_VERSION}-${_typing_game_arch})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
