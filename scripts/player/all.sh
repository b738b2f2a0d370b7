# shellcheck shell=bash source-path=SCRIPTDIR
# The player's side of the project's scripts, which the Debian package ships
# as this folder for its launcher (/usr/games/typing-game sources this file
# from /usr/share/typing-game/player) and scripts/common.sh sources for the
# developers': the Wine prefix with the players' fonts, the prefix's lock, a
# private virtual display, starting the game, and clean stops. Source it
# first thing: it also sets the traps that undo, on any exit, Ctrl-C or
# kill, whatever the script has started. Nothing here installs anything.
# One file a job, in the order they build on each other.

TG_PLAYER=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$TG_PLAYER/traps.sh"
source "$TG_PLAYER/wine.sh"
source "$TG_PLAYER/settings.sh"
source "$TG_PLAYER/lock.sh"
source "$TG_PLAYER/damage.sh"
source "$TG_PLAYER/prefix.sh"
source "$TG_PLAYER/template.sh"
source "$TG_PLAYER/display.sh"
source "$TG_PLAYER/messages.sh"
source "$TG_PLAYER/options.sh"
source "$TG_PLAYER/scale.sh"
source "$TG_PLAYER/play.sh"

# Wine first, then its display; the lock last.
tg_at_exit tg_unlock_prefix
tg_at_exit tg_stop_display
tg_at_exit tg_stop_wine
tg_at_exit tg_end_setup_notice
