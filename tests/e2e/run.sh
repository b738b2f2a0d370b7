#!/usr/bin/env bash
# Runs the end-to-end tests under one code page: a Wine prefix set up as
# scripts/play sets up the player's, a private virtual display, and the test
# program playing the game on it; with TYPING_GAME_E2E_WM set (a window
# manager's command), under that window manager. Wine's output and the
# screen at each failure are left in WORK_DIR.
# usage: run.sh 1252|932 GAME.exe E2E_TEST WORK_DIR [GoogleTest options]
set -euo pipefail
if [ $# -lt 4 ]; then
  sed -n 7p "$0" >&2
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
