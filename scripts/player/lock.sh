# shellcheck shell=bash
# The prefix's lock: one run at a time in a prefix, and what the holder does.

# Two runs in one prefix share one wineserver, and games on two displays
# that share one take each other's keyboard: a run holds the prefix's lock
# from here to its end, and a second one waits for it, saying why; with
# TG_LOCK_NO_WAIT set it returns 3 instead. The lock is a record, the
# holder's process id and start time in the lock file, and no descriptor:
# every child inherits a descriptor, and the notice, the wineserver and
# Wine's services outlive a launcher that is killed, so that a held file
# would stay locked for good. A holder that is gone, however it went, is
# seen gone; the processes it left in the prefix are ended. The holder also
# says there what it does (tg_lock_state), for a second start to tell the
# player. Scripts started by a holder (scripts/test runs scripts/bench in
# its prefix) see TG_LOCKED_PREFIX and go on.
TG_LOCK_MINE=
tg_lock_prefix() {
  [ "${TG_LOCKED_PREFIX:-}" = "$WINEPREFIX" ] && return 0
  local lock="${WINEPREFIX%/}.lock" rc
  tg_writable_folder "$(dirname "$lock")" || return 1
  TG_LOCK_ID=$(tg_process_id $$)
  while :; do
    rc=0
    tg_take_lock "$lock" || rc=$?
    case $rc in
      0) break ;;
      4)
        echo "A run that was stopped left the Wine prefix $WINEPREFIX in use: its Wine processes are ended." >&2
        tg_wineserver -k 2>/dev/null || true
        tg_wineserver -w 2>/dev/null || true
        break
        ;;
      3)
        [ -z "${TG_LOCK_NO_WAIT:-}" ] || return 3
        [ -n "${TG_LOCK_SAID:-}" ] ||
          echo "Waiting for another run to end: it uses the Wine prefix $WINEPREFIX (two runs in one prefix share its wineserver and the keyboard)." >&2
        TG_LOCK_SAID=1
        sleep 0.2
        ;;
      *)
        tg_tell "Could not lock the game's Wine prefix $WINEPREFIX ($lock): start the game again." \
          "ゲームの Wine 環境 $WINEPREFIX をロックできませんでした ($lock)。ゲームをもう一度起動してください。"
        return 1
        ;;
    esac
  done
  export TG_LOCKED_PREFIX=$WINEPREFIX TG_LOCK_ID
  TG_LOCK_MINE=1
  tg_lock_state run
}
# Makes the folder $1 where it is missing; when it cannot be made or
# written, says so in a dialog, with the folder and what to do.
tg_writable_folder() {
  local err
  err=$(mkdir -p -- "$1" 2>&1) && [ -w "$1" ] && [ -x "$1" ] && return 0
  tg_tell "The game cannot write in the folder $1 (${err:-it is not writable by you}), where it keeps its Wine prefix. Make that folder yours and writable (chmod u+rwx), or start the game with XDG_DATA_HOME set to a folder of yours." \
    "ゲームが Wine 環境を置くフォルダー $1 に書き込めません (${err:-書き込みの権限がありません})。そのフォルダーを自分のもので書き込めるようにするか (chmod u+rwx)、XDG_DATA_HOME に自分のフォルダーを指定してゲームを起動してください。"
  return 1
}

# Takes the lock file $1 when no live run holds it: 0, or 4 when the one
# that held it is gone; 3 when a live one holds it. The check and the
# record are made under a short lock of the folder, which no child holds.
tg_take_lock() {
  local fd pid= start= rc=0
  exec {fd}<"$(dirname "$1")" || return 1
  flock -w 10 "$fd" || {
    exec {fd}<&-
    return 1
  }
  read -r pid start _ 2>/dev/null <"$1" || true
  if [ -n "$pid" ] && [ "$(tg_process_id "$pid")" = "$pid $start" ]; then
    rc=3
  else
    [ -s "$1" ] && rc=4
    printf '%s run\n' "$TG_LOCK_ID" >"$1" || rc=1
  fi
  exec {fd}<&-
  return $rc
}
# What the holder of the lock does: "run", "setup", "round" (headless),
# "game DISPLAY" or "ending".
tg_lock_state() {
  [ "${TG_LOCKED_PREFIX:-}" = "$WINEPREFIX" ] &&
    printf '%s %s\n' "$TG_LOCK_ID" "$*" >"${WINEPREFIX%/}.lock"
  return 0
}
# The record goes at the end of the run that made it, once Wine has ended.
tg_unlock_prefix() {
  [ -n "$TG_LOCK_MINE" ] && rm -f "${WINEPREFIX%/}.lock"
  TG_LOCK_MINE=
}
