# The Windows package: a zip of typing-game.exe (it needs no DLLs beyond the
# system's), a short README, the licence and the notices of the runtime
# linked into the program. The zip to hand out comes from a tree without
# tests: cmake --workflow --preset release-win32 (or release-win64). Every
# build of one commit gives the same bytes: see cpack-project.cmake.
#
# The zip's loose layout is the component "zip", left out of a plain
# cmake --install, which gives the GNUInstallDirs layout instead: in a tree
# for the Debian package the package's own (deb/deb.cmake), in any other the
# program in bin and its papers in share/doc/typing-game, as a MinGW-w64
# prefix holds programs.
include(GNUInstallDirs)
install(TARGETS typing-game RUNTIME DESTINATION . COMPONENT zip EXCLUDE_FROM_ALL)
option(TYPING_GAME_DEB "Make the Debian package too (the deb presets)" OFF)
if(NOT TYPING_GAME_DEB)
  install(TARGETS typing-game RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(_typing_game_arch win32)
else()
  set(_typing_game_arch win64)
endif()
set(_typing_game_zip typing-game-${PROJECT_VERSION}-${_typing_game_arch})

# The texts in CRLF, whatever line ends the checkout has, since Notepad
# before 2018 shows LF-only text as one line; each with the .txt that opens
# it there. file(CONFIGURE) writes them with the line ends asked for on every
# host; its only substitution puts each "@" back. The README names the
# version and the zip, and starts with a UTF-8 byte order mark, without
# which the Notepad of Windows before 10 reads it in the ANSI code page; the
# other two are ASCII.
set(_typing_game_at "@")
string(ASCII 239 187 191 _typing_game_bom)
foreach(text packaging/README.txt LICENSE THIRD-PARTY-NOTICES.txt)
  get_filename_component(_typing_game_name ${text} NAME_WE)
  set(_typing_game_text ${CMAKE_CURRENT_BINARY_DIR}/package/${_typing_game_name}.txt)
  file(READ ${PROJECT_SOURCE_DIR}/${text} _typing_game_content)
  string(REPLACE "\r\n" "\n" _typing_game_content "${_typing_game_content}")
  if(text STREQUAL "packaging/README.txt")
    string(REPLACE "@PROJECT_VERSION@" "${PROJECT_VERSION}" _typing_game_content
      "${_typing_game_content}")
    string(REPLACE "@TYPING_GAME_ZIP@" "${_typing_game_zip}.zip" _typing_game_content
      "${_typing_game_content}")
    string(REPLACE "@TYPING_GAME_ARCH@" "${_typing_game_arch}" _typing_game_content
      "${_typing_game_content}")
    string(PREPEND _typing_game_content "${_typing_game_bom}")
  endif()
  string(REPLACE "@" "@_typing_game_at@" _typing_game_content "${_typing_game_content}")
  file(CONFIGURE OUTPUT ${_typing_game_text} CONTENT "${_typing_game_content}"
    @ONLY NEWLINE_STYLE CRLF)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${text})
  install(FILES ${_typing_game_text} DESTINATION . COMPONENT zip EXCLUDE_FROM_ALL)
  if(NOT TYPING_GAME_DEB)
    install(FILES ${_typing_game_text} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME typing-game)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${_typing_game_zip})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# Fixed entry times (cpack-project.cmake) and no owner fields
# (strip-zip-owner.py, which needs Python).
find_program(TYPING_GAME_PYTHON NAMES python3 python)
set(CPACK_TYPING_GAME_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_TYPING_GAME_TESTS ${BUILD_TESTING})
set(CPACK_TYPING_GAME_PYTHON ${TYPING_GAME_PYTHON})
set(CPACK_TYPING_GAME_STRIP_OWNER ${CMAKE_CURRENT_LIST_DIR}/strip-zip-owner.py)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-project.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack-post-build.cmake)

# The source zip (package_source) holds the sources only, not the build
# trees and the repository. The patterns are regular expressions: the
# source path's special characters go in brackets, which need no escaping
# in CPackSourceConfig.cmake.
string(REGEX REPLACE "([].+*?()|{}$[])" "[\\1]" _typing_game_source
  "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_GENERATOR ZIP)
set(CPACK_SOURCE_IGNORE_FILES "^${_typing_game_source}/build/"
  "^${_typing_game_source}/[.]git(/|$)")

# The zip takes the component "zip"; the Debian package the plain install
# (cpack-project.cmake).
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};typing-game;zip;/")
if(TYPING_GAME_DEB)
  include(${CMAKE_CURRENT_LIST_DIR}/deb/deb.cmake)
endif()
include(CPack)
