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

# SHA256SUMS beside the packages, as sha256sum -c reads it: one line for
# each package made in this directory, sorted by name, so that it is the
# same bytes whenever the same packages are. The packages are still in
# cpack's staging directory here; cpack copies them beside it next.
set(_typing_game_dir ${CPACK_PACKAGE_DIRECTORY})
foreach(_typing_game_package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(_typing_game_name ${_typing_game_package} NAME)
  set(_typing_game_sums ${_typing_game_dir}/SHA256SUMS)
  set(_typing_game_lines)
  if(EXISTS ${_typing_game_sums})
    file(STRINGS ${_typing_game_sums} _typing_game_lines)
  endif()
  list(FILTER _typing_game_lines EXCLUDE REGEX "^[0-9a-f]+  ${_typing_game_name}$")
  # names of packages that are gone no longer count
  foreach(_typing_game_line IN LISTS _typing_game_lines)
    string(REGEX REPLACE "^[0-9a-f]+  " "" _typing_game_other "${_typing_game_line}")
    if(NOT EXISTS "${_typing_game_dir}/${_typing_game_other}")
      list(REMOVE_ITEM _typing_game_lines "${_typing_game_line}")
    endif()
  endforeach()
  file(SHA256 ${_typing_game_package} _typing_game_sum)
  list(APPEND _typing_game_lines "${_typing_game_sum}  ${_typing_game_name}")
  # sorted by the name, not the sum
  list(TRANSFORM _typing_game_lines REPLACE "^([0-9a-f]+)  (.*)$" "\\2 \\1")
  list(SORT _typing_game_lines)
  list(TRANSFORM _typing_game_lines REPLACE "^(.*) ([0-9a-f]+)$" "\\2  \\1")
  list(JOIN _typing_game_lines "\n" _typing_game_text)
  file(WRITE ${_typing_game_sums} "${_typing_game_text}\n")
endforeach()
