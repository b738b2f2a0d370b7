# The host-side tools, built with the host's compiler: the X driver (the
# library and the xdrive command), the game's driver on it (game-driver,
# which the Debian package ships for its --headless round) and, with the
# tests, the end-to-end test program and the benchmark's driver. Ordinary targets of the host build; a cross build
# makes them in its host sub-build (host-sub-build.cmake).
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/xdrive ${PROJECT_BINARY_DIR}/tools/xdrive)
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/game-driver
  ${PROJECT_BINARY_DIR}/tools/game-driver)
if(BUILD_TESTING)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/e2e/host ${PROJECT_BINARY_DIR}/tests/e2e/host)
  add_subdirectory(${PROJECT_SOURCE_DIR}/bench/driver ${PROJECT_BINARY_DIR}/bench/driver)
endif()
