#!/usr/bin/env bash
# The Debian package, made and used as a player makes and uses it: made by
# scripts/deb, checked by lintian and desktop-file-validate, installed (or,
# where this machine does not allow it, unpacked with dpkg-deb -x into a
# temporary root), played headless by the launcher as a user other than root
# with a fresh XDG_DATA_HOME and 64-bit Wine alone, the screenshot checked
# (tests/packaging/deb/shot_check.py), and uninstalled.
# Needs what scripts/test installs; prints "N passed, N failed" and exits
# non-zero when any check fails.
set -uo pipefail
usage() {
  echo 'usage: tests/packaging/deb/deb_test.sh WORK_DIR   (WORK_DIR is emptied)'
}
[ $# -eq 1 ] || {
  usage >&2
  exit 2
}
source "$(dirname "$0")/../../support/test-lib.sh"
checks_in "$1"

# --- Made and linted ------------------------------------------------------------

make_deb() { "$TG_ROOT/scripts/deb" && deb=$(ls "$TG_ROOT"/build/deb/typing-game_*_amd64.deb); }
deb=
# TYPING_GAME_DEB: a package made before, tested where it cannot be made
# (the Debian 13 root, which has no cross compilers).
if [ -n "${TYPING_GAME_DEB:-}" ]; then
  deb=$TYPING_GAME_DEB
  note "the package made before: $deb"
else
  check "scripts/deb makes the package" make_deb
fi
[ -n "$deb" ] || checks_end
note "$(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"

lint() {
  "$TG_ROOT/tests/packaging/deb/lint.sh" "$deb" | tee "$work/lintian.log"
  return "${PIPESTATUS[0]}"
}
check "lintian finds no error and no warning" lint
[ -s "$work/lintian.log" ] && sed 's/^/    lintian: /' "$work/lintian.log"

# The unpacked package and the player's home: in a directory that the
# player (nobody, when run as root) can reach, wherever the checkout and
# $work are, removed at the end.
check "a directory the player can reach is made for the unpacked package and the player's home" \
  other_user_place || checks_end
tree=$other_place/unpacked
dpkg-deb -x "$deb" "$tree"
check "desktop-file-validate passes on the desktop entry" \
  desktop-file-validate "$tree/usr/share/applications/typing-game.desktop"
desktop-file-validate "$tree/usr/share/applications/typing-game.desktop" 2>&1 |
  sed 's/^/    desktop-file-validate: /'

# The catalogue entry: it validates, pedantically, but for its id, which is
# the package's name and not a reverse domain name (the game has no domain
# of its own), and for the homepage, which the game does not have yet
# (appstreamcli 1.0 and later warn of it); before 1.0 appstreamcli does not
# know the developer tag of 1.0's form either. And composing a catalogue
# from the unpacked package gives this one component, with its version, its
# launcher and its icons.
metainfo=$tree/usr/share/metainfo/typing-game.metainfo.xml
allowed_hints=(cid-desktopapp-is-not-rdns cid-contains-hyphen url-homepage-missing)
[ "$(printf '%s\n' "$(appstreamcli --version | awk '{ print $NF }')" 1.0 | sort -V | head -n 1)" = 1.0 ] ||
  allowed_hints+=(unknown-tag)
validates() {
  appstreamcli validate --pedantic --no-net --no-color "$metainfo" >"$work/validate.log" 2>&1
  cat "$work/validate.log"
  # each hint as "tag argument", from lines "W: typing-game:LINE: tag argument"
  local hints allowed="cid-desktopapp-is-not-rdns typing-game|cid-contains-hyphen typing-game|url-homepage-missing"
  [[ " ${allowed_hints[*]} " == *" unknown-tag "* ]] && allowed+="|unknown-tag developer"
  hints=$(sed -nE 's/^[EWIP]: typing-game(:[^:]*)?: //p' "$work/validate.log")
  grep -qx 'cid-desktopapp-is-not-rdns typing-game' <<<"$hints" &&
    [ -z "$(grep -vE "^($allowed)( |\$)" <<<"$hints")" ]
}
check "appstreamcli validate --pedantic finds nothing but the id that is not a domain name and the missing homepage" \
  validates
composes() {
  local out=$work/compose xml
  appstreamcli compose --no-net --no-color --print-report=full --origin typing-game \
    --result-root="$out" "$tree" >"$work/compose.log" 2>&1 || { cat "$work/compose.log"; return 1; }
  # its hints, less the validator's that are allowed
  local hints
  hints=$(sed 's/\x1b\[[0-9;]*m//g' "$work/compose.log" | sed -n 's/^ *[EWI]: \([a-z0-9-]*\)$/\1/p' |
    grep -vxF "$(printf 'asv-%s\n' "${allowed_hints[@]}")")
  [ -z "$hints" ] || {
    cat "$work/compose.log"
    return 1
  }
  xml=$(zcat "$out"/usr/share/swcatalog/xml/typing-game.xml.gz) || return 1
  echo "$xml"
  # the cached icon a PNG, or from AppStream 1.2 on a JPEG XL
  local icon=typing-game.png
  grep -q '<icon type="cached" width="128" height="128">typing-game.jxl</icon>' <<<"$xml" &&
    icon=typing-game.jxl
  [ "$(grep -c '<component ' <<<"$xml")" -eq 1 ] &&
    grep -q '<id>typing-game</id>' <<<"$xml" &&
    grep -q '<launchable type="desktop-id">typing-game.desktop</launchable>' <<<"$xml" &&
    grep -q "<release type=\"stable\" version=\"$(dpkg-deb -f "$deb" Version)\"" <<<"$xml" &&
    grep -q "<icon type=\"cached\" width=\"128\" height=\"128\">$icon</icon>" <<<"$xml" &&
    [ -s "$out/usr/share/swcatalog/icons/typing-game/128x128/$icon" ]
}
check "appstreamcli compose makes one component with its icons from the unpacked package" composes

holds_what_it_should() {
  local f s
  cmp "$tree/usr/lib/typing-game/typing-game.exe" "$TG_ROOT/build/deb/app/typing-game.exe" ||
    return 1
  [ "$(head -c 2 "$tree/usr/lib/typing-game/typing-game.exe")" = MZ ] || return 1
  file -b "$tree/usr/lib/typing-game/typing-game.exe" | grep -q 'x86-64' || {
    echo "the program is not the 64-bit one"
    return 1
  }
  # The player's side of the scripts, and none of the developers' (which
  # install Debian packages through sudo).
  diff -r "$tree/usr/share/typing-game/player" "$TG_ROOT/scripts/player" || return 1
  [ ! -e "$tree/usr/share/typing-game/common.sh" ] &&
    ! grep -rqs 'tg_install_missing\|apt-get' "$tree/usr/share/typing-game" "$tree/usr/games" || {
    echo "the package holds the developers' scripts"
    return 1
  }
  [ -x "$tree/usr/libexec/typing-game/game-driver" ] || return 1
  for s in 16 24 32 48 64 128 256; do
    f=$tree/usr/share/icons/hicolor/${s}x$s/apps/typing-game.png
    file -b "$f" | grep -q "PNG image data, $s x $s, 8-bit/color RGBA" || {
      echo "no $s px icon: $(file -b "$f")"
      return 1
    }
  done
  # the larger ones as the artwork generator drew them, not enlarged
  cmp "$tree/usr/share/icons/hicolor/128x128/apps/typing-game.png" "$TG_ROOT/res/typing-game-128.png" &&
    cmp "$tree/usr/share/icons/hicolor/256x256/apps/typing-game.png" "$TG_ROOT/res/typing-game-256.png" &&
    cmp "$tree/usr/share/icons/hicolor/scalable/apps/typing-game.svg" "$TG_ROOT/res/typing-game.svg" ||
    return 1
  for f in copyright LICENSE README.md.gz THIRD-PARTY-NOTICES.txt.gz changelog.gz; do
    [ -s "$tree/usr/share/doc/typing-game/$f" ] || {
      echo "no /usr/share/doc/typing-game/$f"
      return 1
    }
  done
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$tree/usr/share/doc/typing-game/copyright"
  zcat "$tree/usr/share/man/man6/typing-game.6.gz" | grep -q '^\.TH TYPING-GAME 6 "[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]" "typing-game [0-9.]*" '
}
check "it holds the 64-bit program, the player's scripts and game-driver, the icons, the manual page and the papers" \
  holds_what_it_should

# --- Installed ---------------------------------------------------------------------

# Installing needs root, a machine where the package is not installed
# already (a player's own copy is left alone), and one run at a time: two
# checkouts testing at once would remove it under each other.
installed=
exec {install_lock}>>/tmp/typing-game-deb-test.lock
flock "$install_lock"
if [ "$(id -u)" -ne 0 ]; then
  note "not root: the package is unpacked with dpkg-deb -x, not installed"
elif dpkg-query -W -f='${Status}' typing-game 2>/dev/null | grep -q 'ok installed'; then
  note "typing-game is installed on this machine already: left alone; the package is unpacked with dpkg-deb -x instead"
else
  install_it() {
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      -o DPkg::Lock::Timeout=600 "$deb" >"$work/apt-install.log" 2>&1 || {
      tail -n 20 "$work/apt-install.log"
      return 1
    }
    dpkg-query -W -f='${Status}' typing-game | grep -q 'ok installed'
  }
  check "apt-get installs it with its dependencies" install_it &&
    installed=1 &&
    tg_at_exit 'dpkg-query -W -f="\${Status}" typing-game 2>/dev/null | grep -q "ok installed" && dpkg -r typing-game >/dev/null 2>&1'
fi
if [ -n "$installed" ]; then
  launcher=/usr/games/typing-game
else
  launcher=$tree/usr/games/typing-game
fi

# The prefix that the install makes for each player's first start to copy:
# made by this Wine with the game's settings, whole, root's and no one
# else's to change, and without the socket's record of the server that
# made it.
template=$(sed -n 's/^TG_TEMPLATE=//p' "$tree/usr/games/typing-game")
template_made() {
  local p=$1
  [ -f "$p/typing-game-ready" ] && [ ! -e "$p/wineserver" ] &&
    grep -qxF "made by $(wine --version)" "$p/typing-game-ready" &&
    grep -q '^#arch=win64' "$p/system.reg" || {
    echo "not made, or not by $(wine --version): $(ls -A "$p" 2>&1)"
    return 1
  }
  [ -z "$(find "$p" ! -user root -o -perm /022 ! -type l | head -n 3)" ] || {
    echo "not root's alone: $(find "$p" ! -user root -o -perm /022 ! -type l | head -n 3)"
    return 1
  }
  (source "$TG_ROOT/scripts/player/all.sh" && WINEPREFIX=$p && [ -z "$(tg_prefix_damage)" ])
}
if [ -n "$installed" ]; then
  check "the install makes the prefix that each player's first start copies, in $template" \
    template_made "$template"
  # Wine upgraded: its files change, and the trigger makes the prefix anew.
  remade_for_a_new_wine() {
    sed -i 's/^made by .*/made by wine-0.1/' "$template/typing-game-ready" &&
      dpkg-trigger --no-await /usr/share/wine && dpkg --triggers-only typing-game >"$work/trigger.log" 2>&1
    local rc=$?
    cat "$work/trigger.log"
    [ $rc -eq 0 ] && template_made "$template"
  }
  check "a change of Wine's files makes it anew, for the Wine installed" remade_for_a_new_wine
fi

# --- Played --------------------------------------------------------------------------

# The player: nobody when run as root, with a home of its own, a fresh
# XDG_DATA_HOME, and no display.
home=$other_place/home
mkdir -m 755 "$home"
as=("${other_user[@]}")
[ ${#as[@]} -eq 0 ] || chown nobody: "$home"
mkdir_as() { "${as[@]}" mkdir -p "$@"; }
player_env=(env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME="$home"
  XDG_DATA_HOME="$home/data" TMPDIR="$home/tmp" LANG=C.UTF-8)
mkdir_as "$home/tmp"

# 64-bit Wine alone: as root, the 32-bit loader and wineserver are hidden
# behind /dev/null in a mount namespace of the run's own. And wineserver off
# PATH, as Debian's Wine 10 has it (in Wine's library folder only): its two
# names hidden from /usr/bin.
wine64_alone=()
hide_32='mount --bind /dev/null /usr/lib/wine/wine &&
  { [ ! -e /usr/lib/wine/wineserver32 ] || mount --bind /dev/null /usr/lib/wine/wineserver32; }'
mkdir -p "$work/hide"
if [ "$(id -u)" -eq 0 ] && [ -x /usr/lib/wine/wine ] &&
  unshare -m true 2>/dev/null; then
  wine64_alone=(unshare -m sh -c "$hide_32"' && exec "$@"' sh
    sh "$TG_ROOT/tests/support/hide-in-usr-bin.sh" "$work/hide" wineserver wineserver-stable --)
  if "${wine64_alone[@]}" sh -c '! command -v wineserver' >/dev/null 2>&1; then
    note "32-bit Wine is hidden from the game's runs, and wineserver from PATH: they have 64-bit Wine alone, as Debian 13 has it"
  else
    wine64_alone=(unshare -m sh -c "$hide_32"' && exec "$@"' sh)
    note "32-bit Wine is hidden from the game's runs; no overlay mount here, so wineserver stays on PATH"
  fi
elif [ -x /usr/lib/wine/wine ]; then
  note "32-bit Wine is on this machine and cannot be hidden here: the game runs beside it"
fi
[ ${#as[@]} -gt 0 ] || note "not root: the game is played as $(id -un)"

play() { "${wine64_alone[@]}" "${as[@]}" "${player_env[@]}" "$launcher" "$@"; }

no_display() {
  play >"$work/no-display.log" 2>&1
  local rc=$?
  cat "$work/no-display.log"
  [ $rc -eq 2 ] && grep -q 'No display to play on; for a screenshot without one: typing-game --headless FILE.png' \
    "$work/no-display.log"
}
check "without a display it says how to play headless, and exits 2" no_display
help_usage() { play --help | grep -q '^usage: typing-game \[--headless FILE.png\] \[--version\] \[--help\]$'; }
check "--help shows the usage" help_usage
version() { [ "$(play --version)" = "typing-game $(dpkg-deb -f "$deb" Version)" ]; }
check "--version prints the version" version

headless() {
  play --headless "$home/shot.png" || return 1
  python3 "$TG_ROOT/tests/packaging/deb/shot_check.py" "$home/shot.png" \
    "$(dpkg -L fonts-ipafont-mincho | grep '/ipam\.ttf$')"
}
check "typing-game --headless plays a round as $(${as[@]} id -un) and the shot shows the words in IPA Mincho" \
  headless
cp "$home/shot.png" "$work/shot.png" 2>/dev/null || true

# A prefix that 32-bit Wine alone made (scripts/play without wine64) cannot
# run the 64-bit game: the launcher says so instead of failing in Wine.
thirty_two_bit_prefix() {
  local data=$home/data32
  "${as[@]}" mkdir -p "$data/typing-game/wine" &&
    echo '#arch=win32' | "${as[@]}" tee "$data/typing-game/wine/system.reg" >/dev/null
  "${wine64_alone[@]}" "${as[@]}" "${player_env[@]}" XDG_DATA_HOME="$data" "$launcher" \
    --headless "$home/shot32.png" >"$work/32.log" 2>&1
  local rc=$?
  cat "$work/32.log"
  [ $rc -eq 1 ] && [ ! -e "$home/shot32.png" ] &&
    grep -q 'is a 32-bit one, which cannot run the installed 64-bit game' "$work/32.log"
}
check "a 32-bit prefix is refused with a message" thirty_two_bit_prefix

prefix=$home/data/typing-game/wine
made_for_the_player() {
  [ -f "$prefix/typing-game-ready" ] && [ ! -e "$prefix/typing-game-making" ] &&
    [ "$(stat -c %U "$prefix")" = "$(${as[@]} id -un)" ] &&
    grep -q '^#arch=win64' "$prefix/system.reg" || return 1
  # Nothing else: no menu folders or file types of Wine's.
  [ "$(ls -A "$home/data")" = typing-game ] || {
    echo "in \$XDG_DATA_HOME: $(ls -A "$home/data")"
    return 1
  }
}
check "the player's own 64-bit prefix is made in \$XDG_DATA_HOME/typing-game/wine, and nothing else there" \
  made_for_the_player
# The files of a copy keep their times.
copied_for_the_player() {
  local f=drive_c/windows/system32/kernel32.dll
  [ "$(stat -c %Y "$prefix/$f")" = "$(stat -c %Y "$template/$f")" ] || {
    echo "$f is not the machine's prefix's: $(stat -c %y "$prefix/$f" "$template/$f")"
    return 1
  }
}
[ -z "$installed" ] ||
  check "the first start copies the prefix that the install made" copied_for_the_player

# --- A prefix that mends itself ------------------------------------------------------

# Each damage, then a start: it says the prefix is made anew, and the round
# plays with the designed fonts (the words in IPA Mincho).
damages=(
  "kernel32.dll deleted|rm -f drive_c/windows/system32/kernel32.dll"
  "drive C: deleted|rm -f dosdevices/c:"
  "system.reg deleted|rm -f system.reg"
  "user.reg emptied|: >user.reg"
  "a font replacement taken out of user.reg|sed -i '/^\"MS UI Gothic\"=/d' user.reg"
  "the game's setting against the X input method taken out of user.reg|sed -i '/^\"UseXIM\"=/d' user.reg"
  "Wine's update stamp deleted|rm -f .update-timestamp"
  "system.reg cut in half|truncate -s \$((\$(stat -c %s system.reg) / 2)) system.reg"
  "system.reg cut after its middle line|head -n \$((\$(wc -l <system.reg) / 2)) system.reg >r && mv r system.reg"
  "NUL bytes at the end of user.reg, as a crash leaves them|head -c 4096 /dev/zero >>user.reg"
  "the record of another Wine that made it (a newer one, say)|sed -i 's/^made by .*/made by wine-99.0/' typing-game-ready"
)
mended() {
  "${as[@]}" sh -c "cd '$prefix' && $1" || return 1
  rm -f "$home/mended.png"
  play --headless "$home/mended.png" >"$work/mended.log" 2>&1
  local rc=$?
  cat "$work/mended.log"
  [ $rc -eq 0 ] && grep -qE "^The game's Wine prefix $prefix was (damaged \(.*\)|made by .*): it is made anew" \
    "$work/mended.log" || return 1
  python3 "$TG_ROOT/tests/packaging/deb/shot_check.py" "$home/mended.png" \
    "$(dpkg -L fonts-ipafont-mincho | grep '/ipam\.ttf$')"
}
if [ -f "$prefix/typing-game-ready" ]; then
  for d in "${damages[@]}"; do
    check "a prefix with ${d%%|*} is made anew, and the game plays in its fonts" mended "${d#*|}"
  done
fi

# --- Started from the desktop: a display, no terminal ----------------------------------

tg_start_display
# The tests' own X driver, built with the package, and the game's title.
xd=$TG_ROOT/build/deb/host/bin/xdrive
title=$(python3 "$TG_ROOT/tools/facts/game_facts.py" kTitle)
on_display=("${player_env[@]}" DISPLAY="$DISPLAY")
# The launcher started as from a menu: in a session of its own, no
# terminal, stderr to a file. Sets $desk_pid.
desk_start() {
  setsid "${wine64_alone[@]}" "${as[@]}" "${on_display[@]}" "$@" "$launcher" \
    </dev/null >"$work/desk.log" 2>&1 &
  desk_pid=$!
}
# The dialog of the launcher, a window of its title: shot into $work/dialog.png,
# and checked by dialog_check.py with the options $@ ("-" for none), then
# answered with Return.
dialog_shows() {
  local x y w h shown=0
  read -r x y w h < <("$xd" wait-window "Typing Game" 10) || {
    echo "no dialog; windows: $("$xd" windows)"
    return 1
  }
  # drawn once it has stood still for a moment
  sleep 0.5
  "$xd" shot "$x" "$y" "$w" "$h" "$work/dialog.png" || return 1
  [ "${1:-}" = - ] || python3 "$TG_ROOT/tests/packaging/deb/dialog_check.py" "$work/dialog.png" "$@" ||
    shown=1
  "$xd" move $((x + w / 2)) $((y + h / 2)) && "$xd" key Return
  return $shown
}
# The launcher started so ($3...) shows the message $1 on stderr and a
# dialog that passes dialog_check.py $2 ("-": no check, "text": a text
# wrapped, "japanese": a Japanese one), and exits 1 once it is answered.
in_a_dialog() {
  local text=$1 how=$2 rc
  shift 2
  [ -n "$gxmessage" ] || how=-
  desk_start "$@"
  case "$how" in
    -) dialog_shows - ;;
    text) dialog_shows ;;
    japanese) dialog_shows --japanese ;;
  esac
  local seen=$?
  wait "$desk_pid"
  rc=$?
  cat "$work/desk.log"
  [ $seen -eq 0 ] && [ $rc -eq 1 ] && tr '\n' ' ' <"$work/desk.log" | grep -qF "$text" &&
    [ -z "$("$xd" windows)" ]
}
# A PATH with all of /usr/bin but Wine.
mkdir -p "$home/no-wine"
for f in /usr/bin/*; do
  case "${f##*/}" in wine*) ;; *) ln -s "$f" "$home/no-wine/" ;; esac
done
"${as[@]}" mkdir -p "$home/blocked/typing-game" && "${as[@]}" touch "$home/blocked/typing-game/wine"
# The lock of a run that goes on: a live process's id and start time.
"${as[@]}" mkdir -p "$home/busy/typing-game"
# (the sleep without the install lock's descriptor, and ended with the test)
sleep 600 {install_lock}>&- &
busy=$!
tg_at_exit "kill $busy 2>/dev/null"
echo "$busy $(awk '{ print $22 }' "/proc/$busy/stat") run" |
  "${as[@]}" tee "$home/busy/typing-game/wine.lock" >/dev/null
# Japanese, as a locale of its own where the machine lacks it.
ja=(LANG=ja_JP.UTF-8)
if (tg_use_locale ja_JP.UTF-8 "$other_place/locale") >/dev/null 2>&1; then
  [ ! -d "$other_place/locale" ] || ja+=(LOCPATH="$other_place/locale")
else
  note "no ja_JP.UTF-8 locale could be made: the Japanese dialogs run without one"
fi
# The dialogs' checks are of gxmessage's: where the package got xmessage in
# its place (Debian unstable has no gxmessage), its dialog, in English and
# laid out by xmessage, is only looked for.
gxmessage=1
command -v gxmessage >/dev/null || {
  gxmessage=
  note "no gxmessage here: the dialogs are xmessage's, in English in a Japanese locale too, and only looked for"
}
# Each: what, the words said, what the dialog must pass (see in_a_dialog),
# the settings.
dialogs=(
  "Wine missing|sudo apt install wine|-|PATH=$home/no-wine"
  "Wine missing, in Japanese|wine コマンドがありません: sudo apt install wine|-|PATH=$home/no-wine ${ja[*]}"
  "a prefix that cannot be made|Could not make the game's Wine prefix $home/blocked/typing-game/wine|text|XDG_DATA_HOME=$home/blocked"
  "a 32-bit prefix|is a 32-bit one, which cannot run the installed 64-bit game|text|XDG_DATA_HOME=$home/data32"
  "another game running|The game is running already: it is not started twice|text|XDG_DATA_HOME=$home/busy"
  "another game running, in Japanese|ゲームはもう動いています。二つは起動しません|japanese|XDG_DATA_HOME=$home/busy ${ja[*]}"
)
# A folder and a prefix of root's, which the player cannot write or use,
# and a disk too small for a prefix.
if [ ${#as[@]} -gt 0 ]; then
  mkdir -p "$home/theirs/typing-game/wine" "$home/read-only" "$home/small"
  dialogs+=("another user's prefix|belongs to the user root, not to you (nobody)|text|XDG_DATA_HOME=$home/theirs"
    "another user's prefix, in Japanese|はユーザー root のもので、あなた (nobody) のものではありません|japanese|XDG_DATA_HOME=$home/theirs ${ja[*]}"
    "a folder the player cannot write|cannot write in the folder $home/read-only/typing-game|text|XDG_DATA_HOME=$home/read-only")
  if mount -t tmpfs -o size=64m,mode=1777 tmpfs "$home/small" 2>/dev/null; then
    tg_at_exit "umount '$home/small'"
    dialogs+=("too little space for the prefix|its Wine prefix needs about 1400 MB in $home/small/typing-game|text|XDG_DATA_HOME=$home/small"
      "too little space for the prefix, in Japanese|Wine 環境には $home/small/typing-game に約 1400 MB が必要です|japanese|XDG_DATA_HOME=$home/small ${ja[*]}")
  else
    note "no tmpfs can be mounted here: a disk too small for the prefix is not tried"
  fi
fi
for d in "${dialogs[@]}"; do
  IFS='|' read -r name text how setting <<<"$d"
  read -ra setting <<<"$setting"
  check "started without a terminal, $name is said in a dialog and on stderr" \
    in_a_dialog "$text" "$how" "${setting[@]}"
done
kill "$busy"

# --- A second start while a game runs -------------------------------------------------

# The game on the display, covered by another window; a second start brings
# it to the front and exits 0, and the first game plays on.
second_start() {
  desk_start
  local first=$desk_pid rc
  "$xd" wait-window "$title" 60 >/dev/null || return 1
  xmessage -geometry 600x500+200+100 -title cover cover &
  local cover=$!
  "$xd" wait-window cover 10 >/dev/null
  "$xd" windows | tail -n 1 | grep -q ' cover$' || return 1
  "${wine64_alone[@]}" "${as[@]}" "${on_display[@]}" "$launcher" </dev/null >"$work/second.log" 2>&1
  rc=$?
  cat "$work/second.log"
  local top
  top=$("$xd" windows | tail -n 1)
  kill "$cover"
  wait "$cover" 2>/dev/null
  [ $rc -eq 0 ] && grep -q 'running already: its window is brought to the front' "$work/second.log" &&
    [[ $top == *" $title" ]] || {
    echo "on top: $top"
    kill "$first"
    return 1
  }
  # Quit: the first game ends as quit, 1.
  quit_game || return 1
  wait "$first"
  rc=$?
  [ $rc -eq 1 ] || {
    echo "the first game ended with $rc"
    return 1
  }
}
check "a second start while the game runs brings it to the front and exits 0" second_start

# --- On a desktop at 200 % -----------------------------------------------------------

# A first start, the prefix made then, on a desktop whose X resources say
# Xft.dpi 192, on a display of its own with room for the window: the game
# shows at 1060 x 800 (Wine 10 kept the scale its services had started
# with while the prefix was made, and showed it at 530 x 400).
first_start_at_200() {
  local fd n= xvfb game rc title caption x y w h size= data=$home/data-200
  title=$(python3 "$TG_ROOT/tools/facts/game_facts.py" kTitle)
  caption=$(python3 "$TG_ROOT/tools/facts/game_facts.py" kQuitCaption)
  exec {fd}< <(exec Xvfb -displayfd 1 -screen 0 1600x1200x24 -nolisten tcp -noreset 2>/dev/null)
  xvfb=$!
  read -r -t 10 -u "$fd" n || true
  exec {fd}<&-
  [ -n "$n" ] || {
    echo "Xvfb did not start"
    return 1
  }
  DISPLAY=:$n xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192\n')"
  setsid timeout 300 "${wine64_alone[@]}" "${as[@]}" "${player_env[@]}" DISPLAY=":$n" XDG_DATA_HOME="$data" \
    "$launcher" </dev/null >"$work/at-200.log" 2>&1 &
  game=$!
  if read -r x y w h < <(DISPLAY=:$n "$xd" wait-window "$title" 120); then
    size=${w}x$h
    # Esc, then Yes.
    DISPLAY=:$n "$xd" move $((x + w / 2)) $((y + h / 2)) && DISPLAY=:$n "$xd" key Escape
    read -r x y w h < <(DISPLAY=:$n "$xd" wait-window "$caption" 30) &&
      DISPLAY=:$n "$xd" move $((x + w / 2)) $((y + h / 2)) && DISPLAY=:$n "$xd" key y
  else
    kill "$game"
  fi
  wait "$game"
  rc=$?
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  "${as[@]}" rm -rf "$data"
  [ "$size" = 1060x800 ] && [ "$rc" -eq 1 ] || {
    cat "$work/at-200.log"
    echo "the window was ${size:-not shown}; the launcher ended with $rc"
    return 1
  }
}
check "a first start on a desktop at 200 % (Xft.dpi 192) shows the game at 1060x800" first_start_at_200

# --- A launcher killed -------------------------------------------------------------

# A first start from the menu killed with SIGKILL at each stage, as a crashed
# session kills it: its notice goes with it, and the next start plays, the
# shot showing the words in IPA Mincho. In the game's stage the player then
# quits the game, which runs on.
killed_at() {
  local data=$home/killed-$1 stage=$2 p holder= i rc
  p=$data/typing-game/wine
  desk_start XDG_DATA_HOME="$data"
  for i in $(seq 1200); do
    eval "$stage" && break
    sleep 0.1
  done
  read -r holder _ <"$p.lock" || return 1
  kill -9 "$holder" || return 1
  wait "$desk_pid"
  echo "killed in the stage: $stage"
  if [ "$1" = game ]; then
    quit_game || return 1
  fi
  # the notice, or any window of the launcher's
  "$xd" wait-gone "Typing Game" 3 || {
    echo "left on the screen: $("$xd" windows)"
    return 1
  }
  timeout 600 "${wine64_alone[@]}" "${as[@]}" "${player_env[@]}" XDG_DATA_HOME="$data" \
    "$launcher" --headless "$home/killed.png" >"$work/killed.log" 2>&1
  rc=$?
  cat "$work/killed.log"
  [ $rc -eq 0 ] && python3 "$TG_ROOT/tests/packaging/deb/shot_check.py" "$home/killed.png" \
    "$(dpkg -L fonts-ipafont-mincho | grep '/ipam\.ttf$')" || return 1
  "${as[@]}" rm -rf "$data"
}
kills=(
  'it makes the prefix|setup|[ -e "$p/drive_c/windows/system32/kernel32.dll" ]'
  'regedit writes its settings|settings|[ -e "$p/drive_c/typing-game-settings.reg" ]'
  'the game runs|game|"$xd" windows | grep -qF " $title"'
)
# A prefix made from nothing, as where the install made none: the
# machine's prefix is put aside meanwhile.
[ -z "$installed" ] || mv "$template" "$template.aside"
for k in "${kills[@]}"; do
  IFS='|' read -r name tag stage <<<"$k"
  check "a launcher killed while $name leaves nothing that stops the next start, which plays" \
    killed_at "$tag" "$stage"
done
[ -z "$installed" ] || mv "$template.aside" "$template"
tg_stop_display

# --- Uninstalled ------------------------------------------------------------------------

if [ -n "$installed" ]; then
  removed_clean() {
    dpkg -r typing-game >/dev/null || return 1
    dpkg-query -W -f='${Status}' typing-game 2>/dev/null | grep -q 'ok installed' && return 1
    local left
    left=$(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | while read -r f; do
      case "$f" in
        */typing-game* | */typing-game/) [ -e "$f" ] && echo "$f" ;;
      esac
    done)
    [ -z "$left" ] || {
      echo "left behind: $left"
      return 1
    }
    [ ! -e "$(dirname "$template")" ] || {
      echo "left behind: $(dirname "$template")"
      return 1
    }
    [ -f "$prefix/typing-game-ready" ] || {
      echo "the player's prefix went with it"
      return 1
    }
  }
  check "dpkg -r leaves nothing of the package, nor the prefix that its install made, and the player's prefix stays" \
    removed_clean
else
  note "not installed, so not uninstalled: the unpacked root goes at the end"
fi
exec {install_lock}>&-

checks_end
