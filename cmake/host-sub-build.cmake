# A cross build's host-side tools (host-tools.cmake): this project built
# once more for the host, in host/ of the build tree, with the tools alone.
# They get Debian's hardening, since the package ships game-driver, and no
# build paths. TYPING_GAME_HOST_BIN is where the programs are found. A tree
# with tests or the package builds them with everything; any other (a
# release zip's) only when the target host-tools is asked for, so that it
# needs no host compiler until then.
set(TYPING_GAME_HOST_BIN ${CMAKE_BINARY_DIR}/host/bin)
if(BUILD_TESTING OR TYPING_GAME_DEB)
  find_program(TYPING_GAME_HOST_CXX NAMES c++ g++ REQUIRED)
  set(exclude)
else()
  find_program(TYPING_GAME_HOST_CXX NAMES c++ g++)
  set(exclude EXCLUDE_FROM_ALL ON)
endif()
if(NOT TYPING_GAME_HOST_CXX)
  add_custom_target(host-tools
    COMMAND ${CMAKE_COMMAND} -E echo
      "No host C++ compiler (c++ or g++) was found when this tree was configured: install g++ and configure it again"
    COMMAND ${CMAKE_COMMAND} -E false)
  return()
endif()
include(ExternalProject)
ExternalProject_Add(host-tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/host
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CXX_COMPILER=${TYPING_GAME_HOST_CXX}
    "-DCMAKE_CXX_FLAGS=-fstack-protector-strong -D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security -ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
    "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now"
    -DBUILD_TESTING=${BUILD_TESTING}
    -DTYPING_GAME_HOST_TOOLS_ONLY=ON
    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${TYPING_GAME_HOST_BIN}
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${TYPING_GAME_HOST_BIN}/xdrive ${TYPING_GAME_HOST_BIN}/game-driver
  BUILD_ALWAYS ON
  ${exclude})
