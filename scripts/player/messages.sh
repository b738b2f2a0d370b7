# shellcheck shell=bash
# What the player is told: in English or Japanese, on stderr and in a
# dialog when no terminal shows it; and the first start's notice.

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
# It says how long the setup takes, as measured (docs/performance.md): $1
# seconds, or TG_MAKE_SECONDS for a prefix made from nothing.
TG_NOTICE_PID=
TG_NOTICE_LEAD= TG_NOTICE_LEAD_JA=
TG_MAKE_SECONDS=10
tg_setup_notice() {
  local en ja s=${1:-$TG_MAKE_SECONDS}
  en="${TG_NOTICE_LEAD:+$TG_NOTICE_LEAD }Setting up the game, once: this takes about $s seconds (longer on a slow machine). The game then opens by itself."
  ja="${TG_NOTICE_LEAD_JA}初回だけゲームの準備をしています。$s 秒ほどかかります (遅いマシンではもっと)。終わるとゲームが自動で開きます。"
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
