# The Debian package for Linux players (cmake --workflow --preset deb):
# typing-game_<version>_amd64.deb with the 64-bit program, which 64-bit Wine
# alone runs, and a launcher that makes the player's own Wine prefix. Its
# install rules are the tree's plain install, in the GNUInstallDirs layout
# (the game's launcher in games, as Debian has games), so that
# cmake --install gives what the package holds under any prefix.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
  message(FATAL_ERROR "The Debian package holds the 64-bit program: configure "
    "it from the 64-bit build (cmake --workflow --preset deb).")
endif()
set(_deb_src ${CMAKE_CURRENT_LIST_DIR})
set(_deb_bin ${CMAKE_CURRENT_BINARY_DIR}/deb)
file(MAKE_DIRECTORY ${_deb_bin})

# The changelog's newest entry must be this version.
file(STRINGS ${_deb_src}/changelog _deb_top LIMIT_COUNT 1)
if(NOT _deb_top MATCHES "^typing-game \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/deb/changelog: its first entry is not for "
    "version ${PROJECT_VERSION}; add one")
endif()

# game-driver plays the launcher's --headless round and finds the game's
# window for it: the host sub-build's, built with Debian's hardening and
# without the build's paths in it, stripped as Debian strips programs.
find_program(TYPING_GAME_HOST_STRIP NAMES strip REQUIRED)
add_custom_command(OUTPUT ${_deb_bin}/game-driver-stripped
  COMMAND ${TYPING_GAME_HOST_STRIP} --remove-section=.comment
    --remove-section=.note -o ${_deb_bin}/game-driver-stripped
    ${TYPING_GAME_HOST_BIN}/game-driver
  DEPENDS host-tools ${TYPING_GAME_HOST_BIN}/game-driver
  VERBATIM)

# The icon: up to 64 px shrunk from the one in the program's resources, the
# larger and the scalable ones as the artwork generator drew them.
find_program(TYPING_GAME_PYTHON NAMES python3 python REQUIRED)
set(_deb_icon_sizes 16 24 32 48 64)
set(_deb_icons)
foreach(size ${_deb_icon_sizes})
  list(APPEND _deb_icons ${_deb_bin}/icons/${size}x${size}/apps/typing-game.png)
endforeach()
add_custom_command(OUTPUT ${_deb_icons}
  COMMAND ${TYPING_GAME_PYTHON} ${_deb_src}/ico-to-png.py
    ${PROJECT_SOURCE_DIR}/res/typing-game.ico ${_deb_bin}/icons typing-game
    ${_deb_icon_sizes}
  DEPENDS ${_deb_src}/ico-to-png.py ${PROJECT_SOURCE_DIR}/tools/artwork/formats.py
    ${PROJECT_SOURCE_DIR}/res/typing-game.ico
  VERBATIM)

# The copyright file: the game's licence and holder from LICENSE, in
# Debian's machine-readable format.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _deb_license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _deb_holder "${_deb_license}")
set(TYPING_GAME_COPYRIGHT_HOLDER ${CMAKE_MATCH_1})
string(REGEX REPLACE "^.*Copyright [^\n]*\n\n" "" _deb_license "${_deb_license}")
string(STRIP "${_deb_license}" _deb_license)
string(REGEX REPLACE "\n\n" "\n.\n" _deb_license "${_deb_license}")
string(REPLACE "\n" "\n " _deb_license "${_deb_license}")
set(TYPING_GAME_EXPAT " ${_deb_license}")
configure_file(${_deb_src}/copyright.in ${_deb_bin}/copyright @ONLY)
set(TYPING_GAME_VERSION ${PROJECT_VERSION})
# The catalogue entry: this version, released on the changelog's newest date.
file(STRINGS ${_deb_src}/changelog _deb_signoff REGEX "^ -- " LIMIT_COUNT 1)
if(NOT _deb_signoff MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/deb/changelog: no date in its first sign-off line")
endif()
set(_deb_day ${CMAKE_MATCH_1})
set(_deb_year ${CMAKE_MATCH_3})
set(_deb_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _deb_months ${CMAKE_MATCH_2} _deb_month)
math(EXPR _deb_month "${_deb_month} + 1")
if(_deb_month LESS 10)
  string(PREPEND _deb_month 0)
endif()
if(_deb_day LESS 10)
  string(PREPEND _deb_day 0)
endif()
set(TYPING_GAME_RELEASE_DATE ${_deb_year}-${_deb_month}-${_deb_day})
configure_file(${_deb_src}/typing-game.metainfo.xml.in
  ${_deb_bin}/typing-game.metainfo.xml @ONLY)
# The manual page carries the version and the same date.
set(TYPING_GAME_DATE ${TYPING_GAME_RELEASE_DATE})
configure_file(${_deb_src}/typing-game.6 ${_deb_bin}/typing-game.6 @ONLY)

# The launcher finds the rest from where it lies, by these paths, and knows
# the version for --version.
set(TYPING_GAME_INSTALL_GAMESDIR games CACHE PATH
  "Where the game's launcher goes, below the prefix (Debian: games)")
set(_deb_pkg typing-game)
set(_deb_games ${TYPING_GAME_INSTALL_GAMESDIR})
if(NOT IS_ABSOLUTE "${_deb_games}")
  set(_deb_games ${CMAKE_INSTALL_PREFIX}/${_deb_games})
endif()
file(RELATIVE_PATH TYPING_GAME_TO_DATA ${_deb_games}
  ${CMAKE_INSTALL_FULL_DATADIR}/${_deb_pkg})
file(RELATIVE_PATH TYPING_GAME_TO_LIB ${_deb_games}
  ${CMAKE_INSTALL_FULL_LIBDIR}/${_deb_pkg})
file(RELATIVE_PATH TYPING_GAME_TO_LIBEXEC ${_deb_games}
  ${CMAKE_INSTALL_FULL_LIBEXECDIR}/${_deb_pkg})
# The Wine prefix that the install makes for the players' first start
# (postinst; gone with the package, postrm), made anew when Wine changes:
# where the package, which installs under /usr, has its files.
set(TYPING_GAME_TEMPLATE_DIR /var/cache/${_deb_pkg})
set(TYPING_GAME_TEMPLATE ${TYPING_GAME_TEMPLATE_DIR}/wine)
set(TYPING_GAME_PLAYER_DIR /usr/${CMAKE_INSTALL_DATADIR}/${_deb_pkg}/player)
configure_file(${_deb_src}/typing-game ${_deb_bin}/typing-game @ONLY)
configure_file(${_deb_src}/postinst ${_deb_bin}/postinst @ONLY)
configure_file(${_deb_src}/postrm ${_deb_bin}/postrm @ONLY)

# The manual page, the changelog and the texts over 4 kB go gzipped, as
# Debian's policy asks; -n keeps the file's name and time out of it.
set(_deb_gzipped)
foreach(text ${_deb_bin}/typing-game.6 ${_deb_src}/changelog
    ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt)
  get_filename_component(name ${text} NAME)
  add_custom_command(OUTPUT ${_deb_bin}/${name}.gz
    COMMAND sh -c "gzip -9n <\"$0\" >\"$1\"" ${text} ${_deb_bin}/${name}.gz
    DEPENDS ${text}
    VERBATIM)
  list(APPEND _deb_gzipped ${_deb_bin}/${name}.gz)
endforeach()
add_custom_target(deb-files ALL DEPENDS ${_deb_icons} ${_deb_gzipped}
  ${_deb_bin}/game-driver-stripped)

install(PROGRAMS ${_deb_bin}/typing-game DESTINATION ${TYPING_GAME_INSTALL_GAMESDIR})
install(FILES $<TARGET_FILE:typing-game> DESTINATION ${CMAKE_INSTALL_LIBDIR}/${_deb_pkg})
install(PROGRAMS ${_deb_bin}/game-driver-stripped
  DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/${_deb_pkg} RENAME game-driver)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/scripts/player
  DESTINATION ${CMAKE_INSTALL_DATADIR}/${_deb_pkg}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${_deb_src}/typing-game.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_deb_bin}/typing-game.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(_deb_hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(DIRECTORY ${_deb_bin}/icons/ DESTINATION ${_deb_hicolor}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
foreach(size 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/res/typing-game-${size}.png
    DESTINATION ${_deb_hicolor}/${size}x${size}/apps RENAME typing-game.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/res/typing-game.svg
  DESTINATION ${_deb_hicolor}/scalable/apps)
install(FILES ${_deb_bin}/typing-game.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_deb_bin}/copyright ${PROJECT_SOURCE_DIR}/LICENSE
  ${_deb_bin}/README.md.gz ${_deb_bin}/THIRD-PARTY-NOTICES.txt.gz
  ${_deb_bin}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_DEBIAN_PACKAGE_NAME ${_deb_pkg})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(TYPING_GAME_DEB_MAINTAINER "the typing-game authors <authors@typing-game.invalid>"
  CACHE STRING "The Debian package's Maintainer field")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TYPING_GAME_DEB_MAINTAINER})
# Wine 8 as Debian 12 has it (8.0~repack-4: "~" sorts before the end), the
# fonts the player's prefix maps the game's faces to, and the cursor library
# that Wine only recommends but needs to show the desktop's cursor over the
# window; and gxmessage (141 kB, on GTK 3), which draws the launcher's
# dialogs in Japanese as well and wraps their lines, as xmessage does not,
# or where the release has none (Debian unstable) x11-utils' xmessage, in
# English.
# game-driver's libraries come from dpkg-shlibdeps; Xvfb and xdpyinfo only
# for --headless.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "wine (>= 8.0~), wine64 (>= 8.0~), fonts-ipafont-mincho (>= 00303), fonts-ipafont-gothic (>= 00303), libxcursor1 (>> 1.1.2), gxmessage | x11-utils")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xvfb, x11-utils")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "typing game for the keyboard, played under Wine
One small window shows a word; type it and press Enter. A match beeps and
brings the next word, drawn at random; a mismatch beeps differently and
leaves the text for correcting. There is no score and no timer.

The game is a Windows program, run by 64-bit Wine in a Wine prefix of the
player's own, which the launcher makes on the first start with the IPA
fonts the game is drawn in.")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Wine's files: where its upgrades change them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${_deb_bin}/postinst ${_deb_bin}/postrm
  ${_deb_src}/triggers)
# Directories and the archive's members as Debian has them, whatever the
# builder's umask (the files get theirs from the install rules).
set(CPACK_PRE_BUILD_SCRIPTS ${_deb_src}/cpack-pre-build.cmake)
# packaging/cpack-post-build.cmake runs it on the .deb.
set(CPACK_TYPING_GAME_DEB_AR_MODES ${_deb_src}/ar-modes.py)
