#!/usr/bin/env bash
# wine-session.sh start <state dir> <Wine prefix>
# wine-session.sh stop <state dir>
# wine-session.sh run <state dir> <command> [<argument>...]
# The Windows tests' session, a CTest fixture: start makes or checks the
# tests' Wine prefix as the player's is made (the players' fonts, at 96
# DPI), starts a private display and one wineserver for the run, and holds
# the prefix's lock until stop, or until the ctest that started it is gone;
# run starts a test in it, with Wine's environment and the display. All of
# it is the launcher's own (scripts/common.sh), done by a keeper detached
# from CTest: its own session, and none of CTest's files, which Wine's
# services would inherit and hold open.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

usage() {
  echo "usage: $0 start <state dir> <Wine prefix> | stop <state dir> | run <state dir> <command>..." >&2
  exit 2
}

# The keeper: everything it started goes with it (common.sh's traps).
keep() {
  local state=$1 prefix=$2 ctest=$3
  tg_wine_env "$prefix"
  # The display first, so that a prefix made now is made on it, never on
  # the developer's own; room for the window at 200 % (dpi_test), 1060 x
  # 800 at 480,240.
  TG_XVFB_SCREEN=1600x1200x24 TG_XVFB_LOG=$state/xvfb.log tg_start_display
  tg_prepare_prefix
  # dpi_test sets others only while its runs last; one cut short left its own.
  tg_set_log_pixels 96
  tg_start_wine
  echo "$prefix" >"$state/prefix"
  echo "$DISPLAY" >"$state/display.new"
  mv "$state/display.new" "$state/display"
  while [ "$(tg_process_id "${ctest%% *}")" = "$ctest" ]; do
    sleep 0.5
  done
}

start() {
  local state=$1 prefix=$2 ctest pid _
  mkdir -p "$state"
  stop "$state"
  rm -f "$state/display" "$state/prefix"
  # The ctest that runs this setup: its process, which the keeper outlives
  # by half a second at most should the cleanup never come (Ctrl-C).
  ctest=$(tg_process_id "$PPID")
  (
    for fd in /proc/self/fd/*; do
      fd=${fd##*/}
      [ "$fd" -gt 2 ] && eval "exec $fd>&-"
    done
    exec setsid bash "$0" keep "$state" "$prefix" "$ctest" </dev/null >"$state/session.log" 2>&1
  ) &
  pid=$!
  echo "$pid" >"$state/keeper.pid"
  # A new prefix takes some 10 s, longer on a loaded machine; another run
  # of the prefix is waited for.
  for _ in $(seq 8400); do
    [ -s "$state/display" ] && {
      echo "Wine prefix $prefix, display $(cat "$state/display")"
      return 0
    }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "the tests' Wine session did not start:" >&2
  cat "$state/session.log" >&2
  stop "$state"
  exit 1
}

# Waits for the keeper to be gone: its wineserver writes the registry as it
# ends, and the display goes after it.
stop() {
  rm -f "$1/display"
  tg_end_pid_file "$1/keeper.pid" 60
}

run() {
  local state=$1 display prefix
  shift
  display=$(cat "$state/display" 2>/dev/null) && prefix=$(cat "$state/prefix") || {
    echo "no Wine session in $state: ctest starts it (the fixture wine_session)" >&2
    exit 1
  }
  tg_wine_env "$prefix"
  export DISPLAY=$display
  exec "$@"
}

case "${1:-}" in
  start) [ $# -eq 3 ] || usage; start "$2" "$3" ;;
  stop) [ $# -eq 2 ] || usage; stop "$2" ;;
  run) [ $# -ge 3 ] || usage; shift; run "$@" ;;
  keep) [ $# -eq 4 ] || usage; keep "$2" "$3" "$4" ;;
  *) usage ;;
esac
