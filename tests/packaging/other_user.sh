# shellcheck shell=bash
# Sourced by the packaging tests that run a step as another user. Run as
# root, they run it as nobody, and from a directory made for it here, never
# from the checkout or the test's work directory, which may be inside a
# directory only root may enter (as mktemp -d makes them, or /root). Run as
# anyone else, there is no other user: the step runs as that user, still
# from such a directory.

# Makes the directory, empty, mode 755 and root's, under /var/tmp (TMPDIR
# may be private too), and sets $other_place to it and the array other_user
# to what runs a command as the other user (empty when not root). The
# caller makes what the user may write its own, and removes the directory.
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
  chmod 755 "$other_place"
  "${other_user[@]}" test -r "$other_place" -a -x "$other_place" || {
    echo "$("${other_user[@]}" id -un) cannot reach $other_place" >&2
    return 1
  }
}
