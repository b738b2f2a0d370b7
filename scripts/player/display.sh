# shellcheck shell=bash
# A private virtual display, for the headless round and the tests.

# Starts a private Xvfb and exports DISPLAY; it ends with the script.
# Xvfb picks a free display number itself (-displayfd), so that runs side
# by side never share one; the number comes back through a pipe. What
# Xvfb says goes to $TG_XVFB_LOG when that is set (the tests keep it).
# -noreset: by default Xvfb starts afresh whenever its last client leaves,
# and a client that connects meanwhile is refused ("cannot open display"):
# the check below, or one program's end, would race the next one's start.
# Its screen is $TG_XVFB_SCREEN when set (WIDTHxHEIGHTxDEPTH), else 1024x768x24.
TG_XVFB_PID=
tg_start_display() {
  local fd n= i
  # Wine's desktop process, started with a new prefix, keeps the display it
  # was started with: the server this run started goes, and with it that.
  tg_stop_wine
  exec {fd}< <(exec Xvfb -displayfd 1 -screen 0 "${TG_XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
    2>"${TG_XVFB_LOG:-/dev/null}")
  TG_XVFB_PID=$!
  tg_end_with_me "$TG_XVFB_PID"
  read -r -t 10 -u "$fd" n || true
  exec {fd}<&-
  if [ -n "$n" ]; then
    export DISPLAY=":$n"
    for i in $(seq 100); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
  fi
  echo "Xvfb did not start" >&2
  return 1
}
# Whether the Xvfb started here still runs: one that has ended stays a
# zombie until the shell collects it.
tg_display_runs() {
  local state
  [ -n "$TG_XVFB_PID" ] &&
    read -r _ _ state _ 2>/dev/null <"/proc/$TG_XVFB_PID/stat" && [ "$state" != Z ]
}
# Waits for it to be gone, so that the next X server never starts beside
# one still ending.
tg_stop_display() {
  local i
  [ -n "$TG_XVFB_PID" ] || return 0
  kill "$TG_XVFB_PID" 2>/dev/null || true
  # shellcheck disable=SC2034 # a count of tries
  for i in $(seq 50); do
    tg_display_runs || break
    sleep 0.1
  done
  TG_XVFB_PID=
}
