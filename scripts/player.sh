# The player's side of the project's scripts, which the Debian package ships
# for its launcher (/usr/games/typing-game sources it from
# /usr/share/typing-game) and scripts/common.sh sources for the developers':
# the Wine prefix with the players' fonts, the prefix's lock, a private
# virtual display, starting the game, and clean stops. Source it first
# thing: it also sets the traps that undo, on any exit, Ctrl-C or kill,
# whatever the script has started. Nothing here installs anything.

# --- Clean stops --------------------------------------------------------------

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

# --- The Wine prefix -------------------------------------------------------------

# No Mono or Gecko installer prompts; and no winemenubuilder, which would
# write Wine's menu folders and file types into the player's desktop.
tg_wine_env() {
  export WINEPREFIX="$1"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # Debian 13's wineserver (Wine 10) aborts at its start whenever TMPDIR is
  # set, to any folder or none, as libpam-tmpdir sets it for each login:
  # Wine runs without it, and keeps its temporary folder in /tmp.
  unset TMPDIR
}

# Runs the wineserver of the `wine` on PATH. Debian's Wine 10 has no
# /usr/bin/wineserver: it is in Wine's library folder, where its loader
# finds it too. Looked for as Wine looks: $WINESERVER, beside wine (an
# upstream build's bin/, or where its link leads), then PATH, then the
# library folders.
TG_WINESERVER=
tg_wineserver() {
  if [ -z "$TG_WINESERVER" ]; then
    local wine c
    wine=$(command -v wine) || {
      echo "No wine command: Wine is not installed" >&2
      return 127
    }
    for c in "${WINESERVER:-}" "$(dirname "$wine")/wineserver" \
      "$(dirname "$(readlink -f "$wine")")/wineserver" "$(command -v wineserver)" \
      /usr/lib/x86_64-linux-gnu/wine/wineserver /usr/lib/wine/wineserver \
      /usr/lib/i386-linux-gnu/wine/wineserver /usr/lib64/wine/wineserver \
      /usr/libexec/wine/wineserver; do
      [ -n "$c" ] && [ -f "$c" ] && [ -x "$c" ] && TG_WINESERVER=$c && break
    done
    [ -n "$TG_WINESERVER" ] || {
      echo "No wineserver found for $wine (not on PATH, nor in Wine's library folder)" >&2
      return 127
    }
  fi
  "$TG_WINESERVER" "$@"
}

# Face names the game asks for, and the one behind Wine's GUI fonts, mapped
# to the IPA fonts. Wine's Tahoma and System font have no Japanese glyphs
# and link to "MS UI Gothic" for them (a Japanese locale uses that face for
# dialogs outright), so naming it gives the dialog and the key labels their
# glyphs under any code page. Replacements rather than SystemLink values:
# Wine rewrites those whenever the locale's code page changes. Without them
# an unmapped face is whatever the machine has: with a CJK fallback face
# such as Droid Sans Fallback, every Latin letter is the same empty box.
TG_FONT_REPLACEMENTS=(
  "MS 明朝=IPAMincho"
  "ＭＳ 明朝=IPAMincho"
  "MS Mincho=IPAMincho"
  "MS UI Gothic=IPAGothic"
)

# What the game's prefix must hold, as values under HKEY_CURRENT_USER, each
# "KEY|NAME=VALUE": the fonts above, and for the game's program alone no X
# input method. Wine's X11 driver hands every key to the desktop's input
# method whatever the program asks, so a Japanese player's method left on
# would turn the game's letters into kana or full-width letters, and Space
# and Enter into its own commands; without it the keys reach the game as
# the keyboard layout's characters, as they do on Windows, where the game
# shuts the input methods out itself (app/input_methods.cpp).
TG_PREFIX_SETTINGS=("${TG_FONT_REPLACEMENTS[@]/#/Software\\Wine\\Fonts\\Replacements|}"
  'Software\Wine\AppDefaults\typing-game.exe\X11 Driver|UseXIM=N')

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

# A name as Wine writes it in a .reg file: ASCII as it is, other characters
# as \x and four hex digits of UTF-16.
tg_reg_escape() {
  local hex out= i u
  hex=$(printf '%s' "$1" | iconv -f UTF-8 -t UTF-16BE | od -An -tx1 -v | tr -d ' \n')
  for ((i = 0; i < ${#hex}; i += 4)); do
    u=${hex:i:4}
    case "$u" in
      0022 | 005c) out+="\\$(printf "\\x${u:2}")" ;;
      00[2-7][0-9a-f]) out+=$(printf "\\x${u:2}") ;;
      *) out+="\\x$u" ;;
    esac
  done
  printf '%s' "$out"
}

# What a made prefix must still hold, checked at each start in a few
# milliseconds: the registry, whole, the loader's DLLs, drive C:, the stamp
# that spares Wine's update of the prefix (without it Wine redoes the update
# on every start), and the fonts' replacements; and it must not come from a
# newer Wine than this one, whose registry an older Wine misreads (the
# game's fonts among it). Prints what is wrong, or nothing.
tg_prefix_damage() {
  local p=$WINEPREFIX f entry key
  for f in system.reg user.reg .update-timestamp drive_c/windows/system32/kernel32.dll \
    dosdevices/c:/windows; do
    [ -e "$p/$f" ] || {
      echo "$f is missing"
      return
    }
  done
  grep -q '^#arch=win64' "$p/system.reg" && [ ! -e "$p/drive_c/windows/syswow64/kernel32.dll" ] &&
    [ -e "$p/drive_c/windows/syswow64" ] && {
    echo "drive_c/windows/syswow64/kernel32.dll is missing"
    return
  }
  # Wine reads a registry file up to what it cannot parse and drops the
  # rest. One cut short ends inside a line, or before the System branch,
  # which system.reg holds last.
  for f in system.reg user.reg; do
    { [ -z "$(tail -c 1 "$p/$f")" ] &&
      ! LC_ALL=C grep -aqv '^\(WINE REGISTRY Version 2$\|\[\|"\|@\|#\|;;\|$\|  \)' "$p/$f"; } || {
      echo "$f is cut short or unreadable"
      return
    }
  done
  grep -q '^#arch=' "$p/system.reg" && grep -q '^\[System\\\\' "$p/system.reg" || {
    echo "system.reg is cut short or unreadable"
    return
  }
  for entry in "${TG_PREFIX_SETTINGS[@]}"; do
    key=${entry%%|*} entry=${entry#*|}
    tg_reg_values "$p/user.reg" "$key" |
      grep -qxF "\"$(tg_reg_escape "${entry%%=*}")\"=\"${entry#*=}\"" || {
      echo "the setting ${entry%%=*} of $key is missing"
      return
    }
  done
}

# The values of the key $2 in the registry file $1, as Wine writes them.
tg_reg_values() {
  TG_REG_HEAD="[${2//\\/\\\\}]" awk \
    'index($0, ENVIRON["TG_REG_HEAD"]) == 1 { on = 1; next } on && /^$/ { exit } on' "$1"
}

# Runs a command in the background and waits for it. Wine's programs catch
# Ctrl-C and end as if nothing happened, and the shell then goes on; in the
# background they do not get it, and `wait` gives way to the trap at once.
tg_waited() {
  "$@" &
  wait $!
}

# Runs Wine's first start in a new prefix, on a wineserver kept for the
# whole run: the next steps use it at once, with no wait for it to end (the
# registry reaches the disk when it ends). A prefix is marked as made
# ("typing-game-ready") only once it is complete, fonts included; one that
# this marks as being made but never ready was cut short, and is made anew.
tg_make_prefix() {
  local making="$WINEPREFIX/typing-game-making" log
  if [ -d "$WINEPREFIX" ] && [ -f "$making" ]; then
    echo "The Wine prefix $WINEPREFIX was left half-made: making it anew" >&2
    rm -rf "$WINEPREFIX"
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    tg_lock_state setup
    if [ "$(tg_free_mb)" -lt "$TG_PREFIX_MB" ]; then
      tg_no_space
      return 1
    fi
    log="$WINEPREFIX/wineboot.log"
    if ! mkdir -p "$WINEPREFIX" 2>"$WINEPREFIX.error" || ! : >"$making"; then
      local why
      why=$(cat "$WINEPREFIX.error" 2>/dev/null)
      tg_tell "Could not make the game's Wine prefix $WINEPREFIX: $why. Remove what is in its place, or start the game with XDG_DATA_HOME set to another folder of yours." \
        "ゲームの Wine 環境 $WINEPREFIX を作れませんでした: $why。そこにあるものを削除するか、XDG_DATA_HOME に別の自分のフォルダーを指定してゲームを起動してください。"
      rm -f "$WINEPREFIX.error"
      return 1
    fi
    rm -f "$WINEPREFIX.error"
    tg_setup_notice
    TG_WINE_STARTED=1
    tg_waited tg_wineserver -p 2>/dev/null || true
    if ! tg_waited wine wineboot -i >"$log" 2>&1 || [ ! -d "$WINEPREFIX/drive_c/windows/system32" ]; then
      if [ "$(tg_free_mb)" -lt 50 ]; then
        rm -rf "$WINEPREFIX"
        tg_no_space
      else
        tg_tell "Wine could not make the game's Wine prefix $WINEPREFIX: $(tail -n 5 "$log")" \
          "Wine がゲームの Wine 環境 $WINEPREFIX を作れませんでした: $(tail -n 5 "$log")"
      fi
      return 1
    fi
  fi
}

# What a new prefix takes on the disk, with room to spare, in MB; and what
# is free where it is made.
TG_PREFIX_MB=1400
tg_free_mb() {
  local d=$WINEPREFIX
  until [ -e "$d" ]; do d=$(dirname "$d"); done
  df -Pm "$d" 2>/dev/null | awk 'NR == 2 { print $4 + 0; f = 1 } END { if (!f) print 1e9 }'
}
tg_no_space() {
  local dir
  dir=$(dirname "$WINEPREFIX")
  tg_tell "Not enough space to set up the game: its Wine prefix needs about $TG_PREFIX_MB MB in $dir, and $(tg_free_mb) MB are free there. Free some space on that disk (df -h $(printf %q "$dir") shows it), or start the game with XDG_DATA_HOME set to a folder on another disk." \
    "ゲームの準備に必要な空き容量がありません: Wine 環境には $dir に約 $TG_PREFIX_MB MB が必要ですが、空きは $(tg_free_mb) MB です。そのディスクの空きを増やすか (df -h $(printf %q "$dir") で確かめられます)、XDG_DATA_HOME に別のディスクのフォルダーを指定してゲームを起動してください。"
}

# Takes the prefix's lock, makes the prefix if needed and sets the players'
# fonts, each once; a made prefix found damaged, or made by another Wine, is
# made anew (the game keeps nothing in it). Leaves the wineserver running
# for tg_start_wine.
tg_prepare_prefix() {
  local ready="$WINEPREFIX/typing-game-ready" want entry key= damage= inherited=
  local wine_now made_by
  # A holder that started this script has checked the prefix, and its
  # registry may not be on disk yet.
  [ "${TG_LOCKED_PREFIX:-}" = "$WINEPREFIX" ] && inherited=1
  # Wine runs only in a prefix of one's own, and this one cannot be removed.
  if [ -e "$WINEPREFIX" ] && [ ! -O "$WINEPREFIX" ]; then
    tg_tell "The game's Wine prefix $WINEPREFIX belongs to the user $(stat -c %U "$WINEPREFIX"), not to you ($(id -un)), and Wine runs only in a prefix of one's own. Have it removed (sudo rm -rf $(printf %q "$WINEPREFIX")), or start the game with XDG_DATA_HOME set to a folder of yours." \
      "ゲームの Wine 環境 $WINEPREFIX はユーザー $(stat -c %U "$WINEPREFIX") のもので、あなた ($(id -un)) のものではありません。Wine は自分の環境でしか動きません。削除してもらうか (sudo rm -rf $(printf %q "$WINEPREFIX"))、XDG_DATA_HOME に自分のフォルダーを指定してゲームを起動してください。"
    return 1
  fi
  tg_lock_prefix || return $?
  # The Wine that made the prefix: one carried to a newer Wine (Debian 12 to
  # 13) would be updated in place behind Wine's own box, and one carried back
  # to an older Wine draws the Japanese key labels as empty boxes.
  wine_now=$(wine --version 2>/dev/null) || wine_now=
  want=$(printf '%s\n' "${TG_PREFIX_SETTINGS[@]}" "made by $wine_now")
  made_by=$(sed -n 's/^made by //p' "$ready" 2>/dev/null) || made_by=
  if [ "$(cat "$ready" 2>/dev/null)" = "$want" ]; then
    [ -n "$inherited" ] || damage=$(tg_prefix_damage)
    [ -n "$damage" ] || return 0
    # Said with the setup's notice, which does not wait for an answer.
    TG_NOTICE_LEAD="The game's Wine prefix $WINEPREFIX was damaged ($damage): it is made anew."
    TG_NOTICE_LEAD_JA="ゲームの Wine 環境 $WINEPREFIX が壊れていたので ($damage)、作り直します。"
    tg_wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  elif [ -n "$made_by" ] && [ "$made_by" != "$wine_now" ]; then
    TG_NOTICE_LEAD="The game's Wine prefix $WINEPREFIX was made by $made_by: it is made anew for $wine_now."
    TG_NOTICE_LEAD_JA="ゲームの Wine 環境 $WINEPREFIX は別の Wine ($made_by) で作られたので、$wine_now 用に作り直します。"
    tg_wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  fi
  tg_make_prefix || return 1
  # regedit reads non-ASCII names reliably only from UTF-16 with a BOM.
  {
    printf '\xff\xfe'
    {
      printf 'Windows Registry Editor Version 5.00\r\n'
      for entry in "${TG_PREFIX_SETTINGS[@]}"; do
        [ "${entry%%|*}" = "${key:-}" ] ||
          printf '\r\n[HKEY_CURRENT_USER\\%s]\r\n' "${entry%%|*}"
        key=${entry%%|*} entry=${entry#*|}
        printf '"%s"="%s"\r\n' "${entry%%=*}" "${entry#*=}"
      done
    } | iconv -f UTF-8 -t UTF-16LE
  } >"$WINEPREFIX/drive_c/typing-game-settings.reg"
  TG_WINE_STARTED=1
  if ! tg_waited wine regedit /S 'C:\typing-game-settings.reg' </dev/null >/dev/null 2>&1; then
    tg_tell "regedit could not set the fonts and settings of the game's Wine prefix $WINEPREFIX: start the game again." \
      "regedit がゲームの Wine 環境 $WINEPREFIX のフォントと設定を書き込めませんでした。ゲームをもう一度起動してください。"
    return 1
  fi
  printf '%s\n' "$want" >"$ready"
  rm -f "$WINEPREFIX/typing-game-making"
}
# Keeps one wineserver for the whole run, with Wine's background services
# started now: started by a test, they would hold its output pipe open. A
# server that this script did not start is left to whoever did.
TG_WINE_STARTED=
tg_start_wine() {
  local rc=0
  tg_wineserver -p || rc=$?
  [ "$rc" -eq 0 ] && TG_WINE_STARTED=1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
# Waits for the server to be gone: it writes the registry as it ends, and
# the next run, free to start once this one has ended, reads it.
tg_stop_wine() {
  [ -n "$TG_WINE_STARTED" ] && [ -n "${WINEPREFIX:-}" ] &&
    { tg_wineserver -k 2>/dev/null; tg_wineserver -w 2>/dev/null; }
  TG_WINE_STARTED=
}

# --- A private virtual display -------------------------------------------------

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
  for i in $(seq 50); do
    tg_display_runs || break
    sleep 0.1
  done
  TG_XVFB_PID=
}

# --- Playing ---------------------------------------------------------------------

# Shared by scripts/play and the installed launcher (/usr/games/typing-game),
# which sources this file from /usr/share/typing-game.

# Set for a game played on the player's display: the first start's notice
# shows there, and so do the messages below when no terminal shows them.
TG_ON_SCREEN=
TG_DIALOG_TITLE="Typing Game"

# The player's language: Japanese in a Japanese locale, English elsewhere.
# Prints $2, the Japanese text, or $1, the English one.
tg_text() {
  case "${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}" in
    ja*) [ -z "${2:-}" ] || {
      printf '%s' "$2"
      return
    } ;;
  esac
  printf '%s' "$1"
}

# A message the player must read, $1 in English and $2 in Japanese: on
# stderr, and, when that is no terminal (a start from the desktop's menu),
# in a small dialog too, which waits for OK.
tg_tell() {
  local text
  text=$(tg_text "$@")
  tg_end_setup_notice
  echo "$text" >&2
  [ -n "$TG_ON_SCREEN" ] && [ ! -t 2 ] || return 0
  tg_dialog "$1" "$text" -center -buttons OK:0 -default OK
  [ ${#TG_DIALOG[@]} -eq 0 ] || "${TG_DIALOG[@]}" </dev/null >/dev/null 2>&1 || true
}
# Sets TG_DIALOG to the command of a dialog with the text $2 (options
# $3...: xmessage's; first --notice for a notice, kept above Wine's box
# without taking the focus), or to none without a display. gxmessage, which the
# package depends on, draws any UTF-8 text in the desktop's fonts and wraps
# it inside the window, on X or on Wayland; a desktop's notifier would need
# a notification service, and its bubbles go away by themselves. Without
# it, xmessage (x11-utils), which draws no Japanese, shows the English $1.
TG_DIALOG=()
tg_dialog() {
  local en=$1 text=$2 chars bytes wide notice=()
  shift 2
  [ "${1:-}" != --notice ] || {
    notice=(-ontop -nofocus)
    shift
  }
  TG_DIALOG=()
  if command -v gxmessage >/dev/null && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    # Tall enough for the wrapped lines: a Japanese character is some 14
    # pixels wide, another one 8 to 9 (Debian 13's GTK draws them wider than
    # Debian 12's), in 500 a line, with a line to spare for where the words
    # break.
    chars=$(printf '%s' "$text" | wc -m) bytes=$(printf '%s' "$text" | wc -c)
    wide=$(((bytes - chars) / 2))
    TG_DIALOG=(gxmessage -title "$TG_DIALOG_TITLE" -encoding UTF-8 -wrap
      -geometry "560x$((((wide * 14 + (chars - wide) * 9) / 500 + 2) * 22 + 90))" "${notice[@]}" "$@" "$text")
  elif command -v xmessage >/dev/null && [ -n "${DISPLAY:-}" ]; then
    TG_DIALOG=(xmessage -title "$TG_DIALOG_TITLE" "$@" "$(fold -s -w 72 <<<"$en")")
  fi
}

# The first start's notice, from before Wine's own box until the game's
# window shows (tg_end_setup_notice): the screen is never blank meanwhile.
TG_NOTICE_PID=
TG_NOTICE_LEAD= TG_NOTICE_LEAD_JA=
tg_setup_notice() {
  local en ja
  en="${TG_NOTICE_LEAD:+$TG_NOTICE_LEAD }Setting up the game, once: this takes about 10 seconds (longer on a slow machine). The game then opens by itself."
  ja="${TG_NOTICE_LEAD_JA}初回だけゲームの準備をしています。10 秒ほどかかります (遅いマシンではもっと)。終わるとゲームが自動で開きます。"
  local text
  text=$(tg_text "$en" "$ja")
  echo "$text" >&2
  [ -n "$TG_ON_SCREEN" ] || return 0
  tg_dialog "$en" "$text" --notice -buttons ""
  [ ${#TG_DIALOG[@]} -gt 0 ] || return 0
  "${TG_DIALOG[@]}" </dev/null >/dev/null 2>&1 &
  TG_NOTICE_PID=$!
  tg_end_with_me "$TG_NOTICE_PID"
}
tg_end_setup_notice() {
  [ -n "$TG_NOTICE_PID" ] && kill "$TG_NOTICE_PID" 2>/dev/null
  TG_NOTICE_PID=
}

# The player's options: sets TG_SHOT to the screenshot's path for
# --headless, or leaves it empty to play on the display. $1 names the command
# in messages; $2 is the function that prints its usage. Exits for --help, a
# wrong option, and when there is neither a display nor --headless.
tg_play_options() {
  TG_PLAY_NAME=$1
  local usage=$2
  shift 2
  TG_SHOT=
  while [ $# -gt 0 ]; do
    case "$1" in
      --help | -h) "$usage"; exit 0 ;;
      --headless)
        [ $# -ge 2 ] || { "$usage" >&2; exit 2; }
        TG_SHOT=$2
        shift 2
        ;;
      *) "$usage" >&2; exit 2 ;;
    esac
  done
  if [ -z "$TG_SHOT" ] && [ -z "${DISPLAY:-}" ]; then
    # A Wayland session without Xwayland: Wine has no display, but a
    # dialog can still say so.
    [ -z "${WAYLAND_DISPLAY:-}" ] || TG_ON_SCREEN=1
    tg_tell "No display to play on; for a screenshot without one: $TG_PLAY_NAME --headless FILE.png${WAYLAND_DISPLAY:+. Wine plays on an X display: in this Wayland session, turn on Xwayland (DISPLAY is not set).}" \
      "ゲームを表示するディスプレイがありません。画面なしでスクリーンショットを撮るには: $TG_PLAY_NAME --headless FILE.png${WAYLAND_DISPLAY:+。Wine は X のディスプレイで動きます。この Wayland のセッションで Xwayland を有効にしてください (DISPLAY が設定されていません)。}"
    exit 2
  fi
  [ -z "$TG_SHOT" ] || TG_SHOT=$(realpath -m -- "$TG_SHOT")
  [ -n "$TG_SHOT" ] || TG_ON_SCREEN=1
}

# The desktop's scale as the DPI a Windows desktop would have, printed:
# Xft.dpi from the X resources (the desktops set it, for X and Xwayland
# programs alike), else GDK_SCALE times 96, else 96; never the X screen's
# size in millimetres, which Xvfb and many drivers report wrong. Rounded to
# the nearest of Windows' 96, 120, 144 and 192 (100 to 200 %). The resources
# are read off the root window (RESOURCE_MANAGER, what xrdb -query shows)
# with xprop, from x11-utils.
tg_desktop_dpi() {
  local dpi
  dpi=$(xprop -root RESOURCE_MANAGER 2>/dev/null |
    awk '{ n = split($0, r, /\\n|"/); for (i = 1; i <= n; i++)
           if (r[i] ~ /^Xft\.dpi:/) { sub(/^Xft\.dpi:(\\t| )*/, "", r[i]); print r[i]; exit } }' ||
    true)
  [[ "$dpi" =~ ^[0-9]+(\.[0-9]+)?$ ]] || dpi=
  [ -n "$dpi" ] || ! [[ "${GDK_SCALE:-}" =~ ^[0-9]+$ ]] || dpi=$((GDK_SCALE * 96))
  awk -v d="${dpi:-96}" 'BEGIN { print d < 108 ? 96 : d < 132 ? 120 : d < 168 ? 144 : 192 }'
}

# The DWORD value $3 of the key $2 in the registry file $1, in decimal;
# nothing when the file lacks it. $2 is a sed pattern of the key's name as
# the file writes it, with its backslashes doubled.
tg_reg_dword() {
  local hex
  hex=$(sed -n "/^\[$2\]/,/^\$/p" "$1" 2>/dev/null |
    sed -n "s/^\"$3\"=dword:\([0-9a-f]\{8\}\)\$/\1/p" | head -n 1)
  [ -z "$hex" ] || echo $((16#$hex))
}

# Sets the prefix's DPI to $1 when it is not that already: LogPixels in the
# user's Control Panel\Desktop, which Wine reads as a program starts, for its
# scale and its fonts', and else the machine's (96 in a new prefix). Read
# from the registry as the last wineserver left it, so that a reg.exe run,
# about a second, is spared at most starts, a new prefix's at 96 too.
tg_set_log_pixels() {
  local now
  now=$(tg_reg_dword "$WINEPREFIX/user.reg" 'Control Panel\\\\Desktop' LogPixels)
  [ -n "$now" ] || now=$(tg_reg_dword "$WINEPREFIX/system.reg" \
    'System\\\\CurrentControlSet\\\\Hardware Profiles\\\\Current\\\\Software\\\\Fonts' LogPixels)
  [ "${now:-96}" != "$1" ] || return 0
  TG_WINE_STARTED=1
  tg_waited wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$1" /f </dev/null >/dev/null 2>&1 || {
    tg_tell "Could not set the game's scale in its Wine prefix $WINEPREFIX"
    return 1
  }
}

# The player's own Wine prefix.
tg_player_prefix() {
  echo "${XDG_DATA_HOME:-$HOME/.local/share}/typing-game/wine"
}

# Plays the program $1 in the player's prefix, on the display or, for
# --headless, a scripted round played by the game's driver $2; exits with
# the game's exit code (1 after quitting with Yes), or 0 once the round's
# screenshot is written. Headless rounds wait for each other; a game started
# while another runs in the prefix does not start a second one.
tg_play() {
  local exe=$1 gd=$2 game rc=0
  tg_wine_env "$(tg_player_prefix)"
  if [ -n "$TG_SHOT" ]; then
    tg_prepare_prefix || exit 1
    tg_lock_state round
    # The round's display is a private one, of no scale.
    tg_set_log_pixels 96 || exit 1
    tg_play_round "$exe" "$gd" "$TG_SHOT"
    exit 0
  fi
  TG_LOCK_NO_WAIT=1 tg_prepare_prefix || rc=$?
  if [ "$rc" -eq 3 ]; then
    tg_running_already "$gd"
    rc=0
    tg_prepare_prefix || rc=$?
  fi
  [ "$rc" -eq 0 ] || exit 1
  tg_lock_state game "$DISPLAY"
  # At the desktop's scale as it is now: a change takes effect at the next
  # start.
  tg_set_log_pixels "$(tg_desktop_dpi)" || exit 1
  tg_start_wine
  set +e
  wine "$exe" &
  game=$!
  if [ -n "$TG_NOTICE_PID" ]; then
    if [ -x "$gd" ]; then
      "$gd" wait-shown 30 >/dev/null 2>&1
    else
      sleep 1
    fi
    tg_end_setup_notice
  fi
  wait "$game"
  rc=$?
  # Quit: a start from now on waits for the little that is left.
  tg_lock_state ending
  exit "$rc"
}

# Another run holds the player's prefix: a game on this display is brought
# to the front, one being set up opens by itself; anything else is said.
# Exits, but for a game that is ending: then the caller waits for it.
tg_running_already() {
  local gd=$1 state
  read -r _ _ state 2>/dev/null <"${WINEPREFIX%/}.lock" || true
  case "$state" in
    ending) return 0 ;;
    setup)
      echo "The game is being set up, and opens by itself when it is ready." >&2
      exit 0
      ;;
    "game $DISPLAY")
      if [ -x "$gd" ] && "$gd" raise 30 >/dev/null 2>&1; then
        echo "The game is running already: its window is brought to the front." >&2
        exit 0
      fi
      ;;
  esac
  local where= where_ja=
  case "$state" in
    round) where=" (a headless round)" where_ja=" (画面なしの一回)" ;;
    game*) [ "$state" = "game $DISPLAY" ] ||
      where=" (on the display ${state#game })" where_ja=" (ディスプレイ ${state#game } で)" ;;
  esac
  tg_tell "The game is running already$where: it is not started twice. Quit that game first, then start it again." \
    "ゲームはもう動いています$where_ja。二つは起動しません。そのゲームを終わらせてから、もう一度起動してください。"
  exit 1
}

# The scripted round, played by the game's driver $2 (game-driver round) on
# a private display: Space, one word typed and taken, and half of the next
# one typed when the screenshot $3 is taken; then End and Yes, and the game
# must end with exit code 1.
tg_play_round() {
  local exe=$1 gd=$2 shot=$3
  tg_start_display
  tg_start_wine
  tg_waited "$gd" --as "$TG_PLAY_NAME --headless" round "$exe" "$shot" </dev/null ||
    exit 1
}

# Wine first, then its display; the lock last.
tg_at_exit tg_unlock_prefix
tg_at_exit tg_stop_display
tg_at_exit tg_stop_wine
tg_at_exit tg_end_setup_notice
