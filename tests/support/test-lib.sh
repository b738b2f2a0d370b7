# shellcheck shell=bash
# The shell tests' library: source it first thing. It brings the project's
# scripts (scripts/common.sh: $TG_ROOT, the display, locales, and the clean
# stops, tg_at_exit, which run on any exit, Ctrl-C or kill) and adds:
#
#   checks_in DIR         empties DIR and makes it the checks' $work
#   check NAME CMD...     runs one check: "ok: NAME", or "FAILED: NAME" and
#                         what it printed; returns its status
#   fail WHY              a failure found by a script's own checks
#   note TEXT             a finding that is no check
#   checks_end            "N passed, N failed"; exits, 1 if any failed
#   other_user_place      a directory another user can reach (below)
#   quit_game [SECONDS]   Esc on the game's window, then Yes
#
# Each test that sources it still runs by itself, given its work directory.

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"

passed=0 failed=0
work=

checks_in() {
  work=$(realpath -m -- "$1")
  rm -rf "$work"
  mkdir -p "$work"
}

# A check's output goes to a file and shows only when it fails, followed by
# $log when the check pointed it at the log of what it ran.
check() {
  local name=$1 rc
  shift
  log=
  "$@" >"$work/check.log" 2>&1
  rc=$?
  if [ $rc -eq 0 ]; then
    passed=$((passed + 1))
    echo "ok: $name"
  else
    failed=$((failed + 1))
    echo "FAILED: $name" >&2
    sed 's/^/    /' "$work/check.log" >&2
    [ -z "$log" ] || [ ! -f "$log" ] || sed 's/^/    /' "$log" >&2
  fi
  return $rc
}

fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}

note() { echo "note: $*"; }

checks_end() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ] || exit 1
  exit 0
}

# --- Another user ------------------------------------------------------------------

# Steps run as another user: as root, as nobody, and from a directory made
# for it here, never from the checkout or the test's work directory, which
# may be inside a directory only root may enter (as mktemp -d makes them, or
# /root). Run as anyone else, there is no other user: the step runs as that
# user, still from such a directory.
#
# Makes the directory, empty, mode 755 and root's, under /var/tmp (TMPDIR
# may be private too), removed when the script ends, and sets $other_place
# to it and the array other_user to what runs a command as the other user
# (empty when not root). The caller makes what the user may write its own.
# Fails, saying why, when root cannot be nobody or nobody cannot reach it:
# a step run as root instead would pass where it should not.
other_user_place() {
  other_user=() other_place=
  if [ "$(id -u)" -eq 0 ]; then
    id nobody >/dev/null 2>&1 || {
      echo "run as root, but there is no user nobody to run the other user's steps as" >&2
      return 1
    }
    command -v runuser >/dev/null || {
      echo "run as root, but runuser (util-linux) is missing to run the other user's steps as nobody" >&2
      return 1
    }
    other_user=(runuser -u nobody --)
  fi
  other_place=$(mktemp -d /var/tmp/typing-game-other.XXXXXX) || return 1
  tg_at_exit "rm -rf '$other_place'"
  chmod 755 "$other_place"
  "${other_user[@]}" test -r "$other_place" -a -x "$other_place" || {
    echo "$("${other_user[@]}" id -un) cannot reach $other_place" >&2
    return 1
  }
}

# --- The game ------------------------------------------------------------------------

# The game on $DISPLAY quit as a player quits it; the game-driver is the one
# built with the package unless $game_driver names another.
quit_game() {
  "${game_driver:-$TG_ROOT/build/deb/host/bin/game-driver}" quit "${1:-30}"
}
