# shellcheck shell=bash
# Playing, shared by scripts/play and the installed launcher
# (/usr/games/typing-game): a game on the player's display, or the
# headless round.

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
