# What the project's own targets share, and only they: GoogleTest and any
# other code built alongside keeps its own settings. One place for the
# Windows program, its tests and the host-side tools alike.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# The warnings: every target of the project links this, privately.
add_library(typing_game_warnings INTERFACE)
target_compile_options(typing_game_warnings INTERFACE
  $<$<COMPILE_LANGUAGE:C,CXX>:-Wall> $<$<COMPILE_LANGUAGE:C,CXX>:-Wextra>
  $<$<COMPILE_LANGUAGE:C,CXX>:-Werror>)

# Sources that hold the program's Japanese texts: written in UTF-8 to be read,
# stored as code page 932 bytes, which GCC converts them to. Call it in the
# directory that builds them.
function(typing_game_cp932_sources)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS
      -fexec-charset=CP932)
  elseif(NOT TYPING_GAME_FUZZ)
    message(FATAL_ERROR "The texts are stored in code page 932 through GCC's "
      "-fexec-charset, which ${CMAKE_CXX_COMPILER_ID} does not offer")
  endif()
  # The fuzz build's clang knows no execution character set but UTF-8: there
  # the texts stay UTF-8, which the game logic never looks into.
endfunction()
