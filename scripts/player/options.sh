# shellcheck shell=bash disable=SC2034 # globals that the other files read
# The command line of scripts/play and of the installed launcher.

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
