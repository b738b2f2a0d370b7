# shellcheck shell=bash
# Clean stops: what a script has started is undone on any exit, Ctrl-C or
# kill. Sourcing this sets the traps. It needs nothing else, so that any
# script can source it alone.

# Commands run, last registered first, when the script ends in any way.
TG_AT_EXIT=()
tg_at_exit() { TG_AT_EXIT+=("$1"); }
tg_run_at_exit() {
  local i
  for ((i = ${#TG_AT_EXIT[@]} - 1; i >= 0; i--)); do
    eval "${TG_AT_EXIT[i]}" || true
  done
  TG_AT_EXIT=()
}
trap tg_run_at_exit EXIT
# A bare trap on EXIT does not run for a signal; exiting from these does.
# (wineboot swallows Ctrl-C and returns 0: the script must stop on its own.)
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# "PID START" of the live process $1 (its start in clock ticks since boot,
# so that a new process given the same id is another one); fails for one
# that is gone or a zombie. Read without a child process: it is polled.
tg_process_id() {
  local s f
  read -r s 2>/dev/null <"/proc/$1/stat" || return 1
  read -ra f <<<"${s##*) }"
  case "${f[0]}" in Z | X) return 1 ;; esac
  echo "$1 ${f[19]}"
}

# Ends the process $1 when this script ends, even killed: the notice, or a
# private display, goes with its launcher. Polls twice a second, holding no
# descriptor of the script's.
tg_end_with_me() {
  local me
  me=$(tg_process_id $$) || return 0
  (
    while [ "$(tg_process_id "${me%% *}")" = "$me" ] && kill -0 "$1" 2>/dev/null; do
      sleep 0.5
    done
    kill "$1" 2>/dev/null
  ) </dev/null >/dev/null 2>&1 &
}

# Runs a command in the background and waits for it. Wine's programs catch
# Ctrl-C and end as if nothing happened, and the shell then goes on; in the
# background they do not get it, and `wait` gives way to the trap at once.
tg_waited() {
  "$@" &
  wait $!
}
