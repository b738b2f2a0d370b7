# Read by cpack as it starts (CPACK_PROJECT_CONFIG_FILE). Every entry of the
# package gets one time: SOURCE_DATE_EPOCH when the builder sets it (as for a
# build from a source archive), else the last commit's. Zip times are local
# times, so cpack works in UTC, whatever the builder's time zone.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND
   EXISTS "${CPACK_TYPING_GAME_SOURCE_DIR}/.git")
  execute_process(
    COMMAND git --git-dir "${CPACK_TYPING_GAME_SOURCE_DIR}/.git"
      log -1 --format=%ct
    OUTPUT_VARIABLE _typing_game_epoch
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_typing_game_epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${_typing_game_epoch})
  endif()
endif()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(WARNING "Neither a last commit nor SOURCE_DATE_EPOCH: the package "
    "gets the files' own times, and no other build will match it.")
endif()
set(ENV{TZ} UTC0)

if(CPACK_TYPING_GAME_TESTS)
  message(NOTICE "This tree builds the tests and the benchmark too: the zip to "
    "hand out comes from cmake --workflow --preset release-win32 (or -win64).")
endif()

# The Debian package is the tree's plain install (deb/deb.cmake).
if(CPACK_GENERATOR STREQUAL "DEB")
  list(TRANSFORM CPACK_INSTALL_CMAKE_PROJECTS REPLACE "^zip$" Unspecified)
endif()
