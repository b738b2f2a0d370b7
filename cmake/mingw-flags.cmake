# Link and hardening flags of every MinGW-w64 build, cross or on Windows
# itself. Every switch is given explicitly since distributions patch the
# linker's defaults.

# Only system DLLs at run time: the C++ runtime, libgcc, winpthreads and
# libssp (which the stack protector and the fortified string and stdio
# functions call) go in statically.
add_link_options(-static)

add_compile_options(
  $<$<COMPILE_LANGUAGE:C,CXX>:-fstack-protector-strong>
  $<$<COMPILE_LANGUAGE:C,CXX>:-D_FORTIFY_SOURCE=2>)
add_link_options(
  -fstack-protector-strong
  -Wl,--dynamicbase
  -Wl,--enable-reloc-section
  -Wl,--nxcompat
  $<$<NOT:$<CONFIG:Debug>>:-s>)

# The same bytes from every build of one commit: no link time in the header.
add_link_options(-Wl,--no-insert-timestamp)

# Windows Vista (6.0) or later: winpthreads, linked in statically, imports
# GetTickCount64, which XP lacks. With 6.0 in the header XP says plainly that
# the program is not for it, instead of failing on a missing entry point.
add_link_options(
  -Wl,--major-os-version,6 -Wl,--minor-os-version,0
  -Wl,--major-subsystem-version,6 -Wl,--minor-subsystem-version,0)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  # ld has no switch for LARGE_ADDRESS_AWARE on PE32+: it always sets it.
  add_link_options(-Wl,--high-entropy-va -Wl,--image-base,0x140000000)
else()
  # GCC's i686 code unwinds with DWARF tables and registers no SEH frames.
  add_link_options(-Wl,--no-seh)
endif()
