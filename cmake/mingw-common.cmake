# Shared by the MinGW-w64 toolchain files: expects TYPING_GAME_TRIPLE.
set(CMAKE_SYSTEM_NAME Windows)

# Fail at configure time, naming the package, when a tool is missing.
function(typing_game_require var name package)
  find_program(${var} NAMES ${name})
  if(NOT ${var})
    message(FATAL_ERROR "${name} not found: install the Debian package ${package}")
  endif()
endfunction()

string(REPLACE "_" "-" _package_arch "${TYPING_GAME_TRIPLE}")
string(REGEX REPLACE "-w64-mingw32$" "" _package_arch "${_package_arch}")
typing_game_require(_cxx ${TYPING_GAME_TRIPLE}-g++-posix g++-mingw-w64-${_package_arch}-posix)
typing_game_require(_cc ${TYPING_GAME_TRIPLE}-gcc-posix gcc-mingw-w64-${_package_arch}-posix)
typing_game_require(_rc ${TYPING_GAME_TRIPLE}-windres binutils-mingw-w64-${_package_arch})
# Wine runs the tests: it is asked for only where tests are built
# (BUILD_TESTING, on unless turned off, as CTest has it), so a release zip
# builds on a machine without it. A try_compile's project reads this file
# again: it is told BUILD_TESTING too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BUILD_TESTING)
if(NOT DEFINED BUILD_TESTING OR BUILD_TESTING)
  typing_game_require(_wine wine "wine (and wine32:i386)")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${_wine})
endif()

set(CMAKE_C_COMPILER ${_cc})
set(CMAKE_CXX_COMPILER ${_cxx})
set(CMAKE_RC_COMPILER ${_rc})

set(CMAKE_FIND_ROOT_PATH /usr/${TYPING_GAME_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
