#!/usr/bin/env bash
# The drag's lag, measured: the 32-bit game under each window manager given
# (default: openbox, and xfwm4 with its compositor), each on a private Xvfb
# of its own, its window dragged by the game's own move and by the window
# manager's move in turns (bench/driver/drag.h). Prints one table a window
# manager. A benchmark: it fails only when it cannot run.
# usage: bench/drag.sh [--motions N] [--smoke] [--win32-dir DIR] [--game EXE]
#                      [WM-COMMAND...]
#   --motions: pointer motions of each move (default 200)
#   --smoke:   20 motions, no target judged
#   --game:    this program instead of the build's (figures from before a change)
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
motions=200 smoke=() win32_dir=$TG_ROOT/build/win32 game='' wms=()
while [ $# -gt 0 ]; do
  case "$1" in
    --motions) motions=$2; shift 2 ;;
    --smoke) smoke=(--smoke) motions=20; shift ;;
    --win32-dir) win32_dir=$(realpath -m -- "$2"); shift 2 ;;
    --game) game=$(realpath -m -- "$2"); shift 2 ;;
    -*) sed -n 7,11p "$0" >&2; exit 2 ;;
    *) wms+=("$1"); shift ;;
  esac
done
[ ${#wms[@]} -gt 0 ] || wms=(openbox "xfwm4 --compositor=on")
game=${game:-$win32_dir/app/typing-game.exe}
cd "$TG_ROOT"
tg_install_missing "${TG_PACKAGES_BUILD32[@]}" "${TG_PACKAGES_WINE32[@]}" \
  "${TG_PACKAGES_DRIVE[@]}" "${TG_PACKAGES_WM[@]}"
[ -f "$win32_dir/CMakeCache.txt" ] || quietly cmake --preset win32
echo "Building the game and the driver in $win32_dir" >&2
quietly cmake --build "$win32_dir" --target typing-game host-tools -j"$(nproc)"
tg_wine_env "$TG_ROOT/build/bench/wine"
tg_prepare_prefix

work=$(mktemp -d /tmp/typing-game-drag.XXXXXX)
tg_at_exit "rm -rf '$work'"
for wm in "${wms[@]}"; do
  tg_start_display
  # The window manager in a session of its own, with its settings in $work;
  # it is up once it names itself on the root window.
  # shellcheck disable=SC2086 # the command and its options
  XDG_CONFIG_HOME=$work/config NO_AT_BRIDGE=1 setsid dbus-run-session -- \
    $wm >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  tg_start_wine
  status=0
  "$win32_dir/host/bin/bench-driver" --game "$game" \
    --drag "$motions" "${smoke[@]}" || status=$?
  tg_stop_wine
  kill -- -"$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
  tg_stop_display
  [ "$status" -eq 0 ] || { tail -n 20 "$work/wm.log" >&2; exit "$status"; }
done
