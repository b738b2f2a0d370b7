#!/usr/bin/env bash
# hold-desktop.sh start <desktop_holder.exe> <pid file>
# hold-desktop.sh stop <pid file>
# Starts the desktop holder in the Wine prefix of the environment, detached
# from the caller: its own session, and none of the caller's files (CTest's
# output pipes and log, the prefix's lock), which Wine's desktop process
# would inherit from it. Stops it again.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

usage() {
  echo "usage: $0 start <desktop_holder.exe> <pid file> | stop <pid file>" >&2
  exit 2
}

start() {
  local exe=$1 pidfile=$2 log=${2%.pid}.log ready pid line=
  exec {ready}< <(
    for fd in /proc/self/fd/*; do
      fd=${fd##*/}
      [ "$fd" -gt 2 ] && eval "exec $fd>&-"
    done
    exec setsid wine "$exe" </dev/null 2>"$log"
  )
  pid=$!
  read -r -t 150 -u "$ready" line || true
  exec {ready}<&-
  # The line comes through the C runtime's text mode, ended with CR LF.
  if [ "${line%$'\r'}" != ready ]; then
    kill "$pid" 2>/dev/null || true
    echo "the desktop holder did not get the desktop of $WINEPREFIX:" >&2
    cat "$log" >&2
    exit 1
  fi
  echo "$pid" >"$pidfile"
}

case "${1:-}" in
  start) [ $# -eq 3 ] || usage; start "$2" "$3" ;;
  stop) [ $# -eq 2 ] || usage; tg_end_pid_file "$2" 10 ;;
  *) usage ;;
esac
