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
typing_game_require(_wine wine "wine (and wine32:i386)")

set(CMAKE_C_COMPILER ${_cc})
set(CMAKE_CXX_COMPILER ${_cxx})
set(CMAKE_RC_COMPILER ${_rc})
set(CMAKE_CROSSCOMPILING_EMULATOR ${_wine})

set(CMAKE_FIND_ROOT_PATH /usr/${TYPING_GAME_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only system DLLs at run time: the C++ runtime and winpthreads go in statically.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Hardening, applied to every target by the top CMakeLists (so a cache made
# before a change here still gets it). Every switch is given explicitly since
# distributions patch the linker's defaults. libssp, which the stack protector
# and the fortified string and stdio functions call, goes in statically with
# -static.
set(TYPING_GAME_HARDENING_COMPILE_OPTIONS
  $<$<COMPILE_LANGUAGE:C,CXX>:-fstack-protector-strong>
  $<$<COMPILE_LANGUAGE:C,CXX>:-D_FORTIFY_SOURCE=2>)
set(TYPING_GAME_HARDENING_LINK_OPTIONS
  -fstack-protector-strong
  -Wl,--dynamicbase
  -Wl,--enable-reloc-section
  -Wl,--nxcompat
  $<$<NOT:$<CONFIG:Debug>>:-s>)
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  # ld has no switch for LARGE_ADDRESS_AWARE on PE32+: it always sets it.
  list(APPEND TYPING_GAME_HARDENING_LINK_OPTIONS
    -Wl,--high-entropy-va
    -Wl,--image-base,0x140000000)
else()
  # GCC's i686 code unwinds with DWARF tables and registers no SEH frames.
  list(APPEND TYPING_GAME_HARDENING_LINK_OPTIONS -Wl,--no-seh)
endif()
