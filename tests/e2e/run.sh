#!/usr/bin/env bash
# Runs the end-to-end tests under one code page: a Wine prefix set up as
# scripts/play sets up the player's, a private display, and the test program
# playing the game on it; with TYPING_GAME_E2E_WM set (a window manager's
# command) under that window manager, with TYPING_GAME_E2E_COMPOSITOR=mutter
# or kwin under that Wayland compositor nested in a window on the display,
# with TYPING_GAME_E2E_IM=FRAMEWORK:ENGINE:MODE (932 only) with that input
# method left on (start_im), with TYPING_GAME_E2E_KEYBOARD=jp106 on a
# Japanese keyboard, with TYPING_GAME_E2E_PLAIN_WINE=1 in a prefix without the
# game's settings, with TYPING_GAME_E2E_DPI set (120, 144 or 192) on a
# desktop of that scale, as the launcher starts the game there. Wine's
# output and failure screens: WORK_DIR; the run's prefix there goes at its end.
set -euo pipefail
usage() {
  echo 'usage: run.sh 1252|932 GAME.exe E2E_TEST WORK_DIR [GoogleTest options]'
}
if [ $# -lt 4 ]; then
  usage >&2
  exit 2
fi
source "$(dirname "$0")/../support/test-lib.sh"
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

# The nested Wayland compositor $1 (mutter or kwin). Its screen is a window
# on the private display, which stays the seat: the test program sends the
# pointer and keys there and reads the pixels there, as the player's are
# (TYPING_GAME_E2E_SEAT=DISPLAY+X+Y, where that window is). The game is a
# client of its Xwayland, which becomes DISPLAY. It runs with a session bus,
# a runtime dir and settings of its own, and no system bus.
start_compositor() {
  local name=$1 seat=$DISPLAY dir=$work/$1 runtime pid cmd=() j
  local xwayland='' args=() n='' auth='' at=''
  rm -rf "$dir"
  mkdir -p "$dir/config/glib-2.0/settings" "$dir/data" "$dir/cache" \
    "$dir/state" "$dir/home"
  # Not in WORK_DIR: a socket's path must be short.
  runtime=$(mktemp -d /tmp/typing-game-e2e.XXXXXX)
  tg_at_exit "rm -rf '$runtime'"
  case "$name" in
    mutter)
      # Its output as large as the display; windows shown without animation,
      # the bell without sound. Settings are read from a file here, not from
      # dconf.
      printf '%s\n' '[org/gnome/desktop/interface]' 'enable-animations=false' \
        "cursor-theme='typing-game-empty'" \
        '[org/gnome/desktop/wm/preferences]' 'audible-bell=false' \
        >"$dir/config/glib-2.0/settings/keyfile"
      # It draws the pointer into its output, where the test program reads
      # the pixels, so that the pointer would show in them wherever it
      # rests: it is drawn as nothing, as an X server's own pointer is left
      # out of the pixels read.
      empty_cursor_theme "$dir/icons/typing-game-empty"
      export XCURSOR_PATH=$dir/icons XCURSOR_THEME=typing-game-empty
      cmd=(env MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 mutter --wayland --nested)
      ;;
    kwin)
      # The installed program carries a file capability (CAP_SYS_RESOURCE),
      # which a container may refuse to execute; a copy without it runs.
      cp /usr/bin/kwin_wayland "$dir/kwin_wayland"
      cmd=("$dir/kwin_wayland" --xwayland --x11-display "$seat"
        --width 1024 --height 768 --no-lockscreen)
      ;;
    *)
      echo "run.sh: compositor mutter or kwin, not $name" >&2
      exit 2
      ;;
  esac
  env -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" HOME="$dir/home" \
    XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
    XDG_CACHE_HOME="$dir/cache" XDG_STATE_HOME="$dir/state" \
    GSETTINGS_BACKEND=keyfile \
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$runtime/no-system-bus" NO_AT_BRIDGE=1 \
    setsid dbus-run-session -- "${cmd[@]}" >"$work/compositor.log" 2>&1 &
  pid=$!
  tg_at_exit "stop_compositor $pid"
  # Wine, a client of its Xwayland, ends first.
  tg_at_exit tg_stop_wine

  # Its Xwayland names the display and the authority file on its command
  # line; the display is up when it answers.
  for _ in $(seq 600); do
    xwayland=$(pgrep -s "$pid" -x Xwayland || true)
    if [ -n "$xwayland" ]; then
      mapfile -d '' -t args <"/proc/$xwayland/cmdline" || true
      n=${args[1]:-} auth=''
      for j in "${!args[@]}"; do
        if [ "${args[j]}" = -auth ]; then auth=${args[j + 1]}; fi
      done
      if [ "${n:0:1}" = : ] &&
        DISPLAY=$n XAUTHORITY=$auth xdpyinfo >/dev/null 2>&1; then
        break
      fi
    fi
    n=
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$n" ]; then
    echo "run.sh: $name did not start its Xwayland:" >&2
    tail -n 20 "$work/compositor.log" >&2
    exit 1
  fi
  # Where its screen's window stands on the display: the display's child
  # as large as Xwayland's screen, as "+X+Y".
  at=$(xwininfo -display "$seat" -root -children |
    awk 'NF > 1 && $(NF - 1) ~ /^1024x768[+-]/ { print $NF; exit }')
  if [ -z "$at" ]; then
    echo "run.sh: no window of $name's on $seat" >&2
    exit 1
  fi
  export DISPLAY=$n TYPING_GAME_E2E_SEAT=$seat$at
  if [ -n "$auth" ]; then export XAUTHORITY=$auth; else unset XAUTHORITY; fi
}

# A cursor theme in $1 whose cursors, under the names that mutter and Wine
# ask for, are one clear pixel: an Xcursor file with one 1x1 image.
empty_cursor_theme() {
  local name
  mkdir -p "$1/cursors"
  {
    printf 'Xcur\x10\0\0\0\0\0\1\0\1\0\0\0'
    printf '\2\0\xfd\xff\x18\0\0\0\x1c\0\0\0'
    printf '\x24\0\0\0\2\0\xfd\xff\x18\0\0\0\1\0\0\0\1\0\0\0\1\0\0\0'
    printf '\0\0\0\0%.0s' 1 2 3 4
  } >"$1/cursors/default"
  for name in left_ptr arrow top_left_arrow left_ptr_watch progress watch \
    wait xterm text pointer hand2 hand1 fleur move grabbing; do
    ln -sf default "$1/cursors/$name"
  done
}

# Ends the compositor's session; when it could not clean up, removes the
# display lock files and sockets that it left, which name its processes.
stop_compositor() {
  local pid=$1 pids lock n
  pids=" $(pgrep -d ' ' -s "$pid" || true) "
  kill -- -"$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 -- -"$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL -- -"$pid" 2>/dev/null || true
  for lock in /tmp/.X*-lock; do
    [ -f "$lock" ] || continue
    case "$pids" in
      *" $(tr -d ' \n' <"$lock" 2>/dev/null) "*)
        n=${lock#/tmp/.X}
        rm -f "$lock" "/tmp/.X11-unix/X${n%-lock}"
        ;;
    esac
  done
}

# Waits up to half a minute, while the process $3 runs, for the root
# window's property $1 to show $2. A program may hold the server grabbed
# while it sets its property (fcitx5 does); Xvfb may leave a request that
# came during the grab unanswered until some other client wakes it, so each
# look is bounded and the next one connects anew.
root_shows() {
  local property=$1 pattern=$2 pid=$3
  for _ in $(seq 300); do
    if timeout 2 xprop -root "$property" 2>/dev/null | grep -q -- "$pattern"; then
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The window manager in a session of its own, with a private session bus for
# those that keep their settings on one, and its settings in WORK_DIR. It is
# up once it names itself on the root window.
start_wm() {
  # shellcheck disable=SC2086 # the command and its options
  XDG_CONFIG_HOME=$work/config NO_AT_BRIDGE=1 setsid dbus-run-session -- \
    $TYPING_GAME_E2E_WM >"$work/wm.log" 2>&1 &
  wm=$!
  tg_at_exit "kill -- -$wm 2>/dev/null"
  root_shows _NET_SUPPORTING_WM_CHECK 'window id' "$wm"
}
# Why the window manager is not up, in its words and the display's.
wm_not_up() {
  local wm_state=ended xvfb_state=ended
  kill -0 "$wm" 2>/dev/null && wm_state=runs
  tg_display_runs && xvfb_state=runs
  echo "run.sh: $TYPING_GAME_E2E_WM did not come up on $DISPLAY (it $wm_state, the display's Xvfb $xvfb_state):" >&2
  tail -n 20 "$work/wm.log" "$TG_XVFB_LOG" >&2 || true
}

# The input method $1, FRAMEWORK:ENGINE:MODE, as a Japanese desktop runs
# it, left on: fcitx5 or ibus, with anthy or mozc, in hiragana, full-width
# alphanumeric ("wide") or half-width ("latin") mode, reaching Wine over XIM;
# fcitx5 with anthy "off" as well, until Ctrl+Space turns it on in hiragana. It runs as
# a player does, as an ordinary user (nobody, when run as root: mozc's
# server refuses root), in a D-Bus session of its own, with its home,
# settings and runtime folder in a folder of its own, removed at the end.
start_im() {
  local framework engine mode home cmd=() server layout=${keyboard_layout:-us}
  IFS=: read -r framework engine mode <<<"$1"
  case "$framework:$engine:$mode" in
    fcitx5:anthy:hiragana | fcitx5:anthy:wide | fcitx5:anthy:latin | fcitx5:anthy:off | \
      fcitx5:mozc:hiragana | ibus:anthy:hiragana | ibus:anthy:wide | ibus:anthy:latin) ;;
    *)
      echo "run.sh: no input method $1 (fcitx5 or ibus : anthy or mozc : hiragana, wide, latin or off)" >&2
      exit 2
      ;;
  esac
  other_user_place || exit 1
  im=$other_place
  home=$im/home
  mkdir -p "$home/.config" "$home/.local/share" "$home/.cache"
  mkdir -m 700 "$im/runtime"
  case "$framework" in
    fcitx5)
      # On in every new window (but "off"), with the keyboard's layout;
      # anthy's mode as it was left.
      mkdir -p "$home/.config/fcitx5/conf"
      printf '%s\n' '[Groups/0]' 'Name=Default' "Default Layout=$layout" \
        "DefaultIM=$engine" '[Groups/0/Items/0]' "Name=keyboard-$layout" \
        '[Groups/0/Items/1]' "Name=$engine" '[GroupOrder]' '0=Default' \
        >"$home/.config/fcitx5/profile"
      [ "$mode" = off ] ||
        printf '%s\n' '[Behavior]' 'ActiveByDefault=True' >"$home/.config/fcitx5/config"
      case "$mode" in
        wide) printf '%s\n' '[General]' 'InputMode=Wide latin' ;;
        latin) printf '%s\n' '[General]' 'InputMode=Latin' ;;
      esac >"$home/.config/fcitx5/conf/anthy.conf"
      cmd=(fcitx5 --disable=all "--enable=dbus,xcb,xim,keyboard,$engine")
      server=fcitx
      ;;
    ibus)
      # Its settings from a file, not dconf; anthy set as the engine of
      # every window once the daemon is up.
      mkdir -p "$home/.config/glib-2.0/settings"
      printf '%s\n' '[org/freedesktop/ibus/engine/anthy/common]' \
        "input-mode=$(case "$mode" in hiragana) echo 0 ;; latin) echo 3 ;; wide) echo 4 ;; esac)" \
        >"$home/.config/glib-2.0/settings/keyfile"
      cmd=(sh -c 'ibus-daemon --xim --panel=disable --emoji-extension=disable \
        --config=/usr/libexec/ibus-memconf & d=$!
        for _ in $(seq 100); do ibus engine anthy 2>/dev/null && break; sleep 0.1; done
        wait $d')
      server=ibus
      ;;
  esac
  [ ${#other_user[@]} -eq 0 ] || chown -R nobody: "$im"
  setsid "${other_user[@]}" env -u DBUS_SESSION_BUS_ADDRESS HOME="$home" \
    XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$im/runtime" \
    GSETTINGS_BACKEND=keyfile NO_AT_BRIDGE=1 DISPLAY="$DISPLAY" \
    dbus-run-session -- "${cmd[@]}" >"$work/im.log" 2>&1 &
  im_pid=$!
  tg_at_exit "kill -- -$im_pid 2>/dev/null; wait $im_pid 2>/dev/null"
  if ! root_shows XIM_SERVERS "@server=$server" "$im_pid"; then
    echo "run.sh: $framework did not come up on $DISPLAY:" >&2
    tail -n 20 "$work/im.log" >&2
    exit 1
  fi
  export XMODIFIERS=@im=$server
  echo "input method: $framework with $engine in $mode mode, over XIM"
}

mkdir -p "$work"
tg_use_locale "$locale" "$work/locale"
rm -f "$work"/*.png "$work"/wine.log
tg_wine_env "$work/wine"
tg_prepare_prefix
# The game under a plain Wine, as one starts it in a prefix of one's own
# (TYPING_GAME_E2E_PLAIN_WINE=1): without the prefix's settings for the game.
if [ -n "${TYPING_GAME_E2E_PLAIN_WINE:-}" ]; then
  wine reg delete 'HKCU\Software\Wine\AppDefaults\typing-game.exe' /f </dev/null >/dev/null 2>&1 || {
    echo "run.sh: the game's settings are not in the prefix $WINEPREFIX" >&2
    exit 1
  }
  echo "Wine: plain, without the game's settings"
fi
# A prefix takes a gigabyte: it goes with the run, once Wine has ended.
tg_at_exit "tg_stop_wine; rm -rf '$work/wine'"
TG_XVFB_LOG=$work/xvfb.log
dpi=${TYPING_GAME_E2E_DPI:-}
# Room for the window at 200 %, 1060 x 800 at 480,240.
# shellcheck disable=SC2034 # tg_start_display's screen
[ -z "$dpi" ] || TG_XVFB_SCREEN=1600x1200x24
tg_start_display
# A Japanese keyboard (TYPING_GAME_E2E_KEYBOARD=jp106), with its keys for
# the input method: 半角/全角, 変換, 無変換, カタカナ/ひらがな, 英数.
case "${TYPING_GAME_E2E_KEYBOARD:-}" in
  '') ;;
  jp106)
    setxkbmap -model jp106 -layout jp
    keyboard_layout=jp
    echo "keyboard: jp106"
    ;;
  *)
    echo "run.sh: the keyboard is jp106, not $TYPING_GAME_E2E_KEYBOARD" >&2
    exit 2
    ;;
esac
# The desktop's scale, in its X resources as desktops set it; the prefix
# takes it from there as the launcher's start gives it.
if [ -n "$dpi" ]; then
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$dpi")"
  tg_set_log_pixels "$(tg_desktop_dpi)"
  echo "desktop scale: Xft.dpi $dpi, LogPixels $(tg_desktop_dpi)"
  export TYPING_GAME_DPI=$dpi
fi
if [ -n "${TYPING_GAME_E2E_WM:-}" ]; then
  start_wm || { wm_not_up; exit 1; }
  echo "window manager: $TYPING_GAME_E2E_WM"
fi
if [ -n "${TYPING_GAME_E2E_COMPOSITOR:-}" ]; then
  start_compositor "$TYPING_GAME_E2E_COMPOSITOR"
  echo "compositor: $TYPING_GAME_E2E_COMPOSITOR, Xwayland $DISPLAY, seat $TYPING_GAME_E2E_SEAT"
fi
if [ -n "${TYPING_GAME_E2E_IM:-}" ]; then
  [ "$locale" = ja_JP.UTF-8 ] || {
    echo "run.sh: an input method runs under code page 932 only" >&2
    exit 2
  }
  start_im "$TYPING_GAME_E2E_IM"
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
