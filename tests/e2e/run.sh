#!/usr/bin/env bash
# Runs the end-to-end tests under one code page: a Wine prefix set up as
# scripts/play sets up the player's, a private display, and the test program
# playing the game on it; with TYPING_GAME_E2E_WM set (a window manager's
# command) under that window manager, with TYPING_GAME_E2E_IM=fcitx5 (932
# only) with that input method. Wine's output and failure screens: WORK_DIR;
# the run's Wine prefix there is removed at its end.
# usage: run.sh 1252|932 GAME.exe E2E_TEST WORK_DIR [GoogleTest options]
set -euo pipefail
if [ $# -lt 4 ]; then
  sed -n 8p "$0" >&2
  exit 2
fi
source "$(dirname "$0")/../../scripts/common.sh"
# Wine takes only absolute paths for its prefix.
codepage=$1 exe=$2 tests=$3 work=$(realpath -m -- "$4")
shift 4

# Wine takes its ANSI code page from the locale, and an input method reaches
# it only in a locale that exists: 932 is a Japanese desktop's, made in
# WORK_DIR when the machine lacks it.
case "$codepage" in
  1252) locale=C.UTF-8 ;;
  932) locale=ja_JP.UTF-8 ;;
  *)
    echo "run.sh: code page 1252 or 932, not $codepage" >&2
    exit 2
    ;;
esac

mkdir -p "$work"
tg_use_locale "$locale" "$work/locale"
rm -f "$work"/*.png "$work"/wine.log
tg_wine_env "$work/wine"
tg_prepare_prefix
# A prefix takes a gigabyte: it goes with the run, once Wine has ended.
tg_at_exit "tg_stop_wine; rm -rf '$work/wine'"
tg_start_display
# The window manager in a session of its own, with a private session bus for
# those that keep their settings on one, and its settings in WORK_DIR.
if [ -n "${TYPING_GAME_E2E_WM:-}" ]; then
  # shellcheck disable=SC2086 # the command and its options
  XDG_CONFIG_HOME=$work/config NO_AT_BRIDGE=1 setsid dbus-run-session -- \
    $TYPING_GAME_E2E_WM >"$work/wm.log" 2>&1 &
  tg_at_exit "kill -- -$! 2>/dev/null"
  echo "window manager: $TYPING_GAME_E2E_WM"
fi
# The input method, as a Japanese desktop runs it: fcitx5 with anthy, the
# game reaching it over XIM. It starts off (direct typing) and Ctrl+Space
# turns it on, in hiragana mode. It runs in a D-Bus session of its own, with
# its home, settings and runtime folder in WORK_DIR, removed at the end.
if [ -n "${TYPING_GAME_E2E_IM:-}" ]; then
  if [ "$TYPING_GAME_E2E_IM" != fcitx5 ] || [ "$locale" != ja_JP.UTF-8 ]; then
    echo "run.sh: the input method is fcitx5, under code page 932" >&2
    exit 2
  fi
  im=$work/im
  rm -rf "$im"
  mkdir -p "$im/home" "$im/config/fcitx5" "$im/data" "$im/cache"
  mkdir -m 700 "$im/runtime"
  printf '%s\n' '[Groups/0]' 'Name=Default' 'Default Layout=us' 'DefaultIM=anthy' \
    '[Groups/0/Items/0]' 'Name=keyboard-us' '[Groups/0/Items/1]' 'Name=anthy' \
    '[GroupOrder]' '0=Default' >"$im/config/fcitx5/profile"
  HOME=$im/home XDG_CONFIG_HOME=$im/config XDG_DATA_HOME=$im/data \
    XDG_CACHE_HOME=$im/cache XDG_RUNTIME_DIR=$im/runtime setsid \
    dbus-run-session -- fcitx5 --disable=all --enable=dbus,xcb,xim,keyboard,anthy \
    >"$work/im.log" 2>&1 &
  tg_at_exit "kill -- -$! 2>/dev/null; wait $! 2>/dev/null; rm -rf '$im'"
  for _ in $(seq 100); do
    xprop -root XIM_SERVERS 2>/dev/null | grep -q '@server=fcitx' && break
    sleep 0.1
  done
  if ! xprop -root XIM_SERVERS 2>/dev/null | grep -q '@server=fcitx'; then
    echo "run.sh: fcitx5 did not come up on $DISPLAY:" >&2
    tail -n 20 "$work/im.log" >&2
    exit 1
  fi
  export XMODIFIERS=@im=fcitx
  echo "input method: fcitx5 with anthy, over XIM"
fi
tg_start_wine

# The code page Wine has taken, as it records it on starting.
active=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' \
  /v ACP </dev/null 2>/dev/null | tr -d '\r' | awk '$1 == "ACP" { print $3 }')
if [ "$active" != "$codepage" ]; then
  echo "run.sh: Wine runs code page ${active:-?}, not $codepage" >&2
  exit 1
fi
echo "code page $codepage (LC_ALL=$locale${LOCPATH:+, LOCPATH=$LOCPATH}), display $DISPLAY"
TYPING_GAME_EXE=$exe TYPING_GAME_E2E_DIR=$work "$tests" "$@"
