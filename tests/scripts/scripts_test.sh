#!/usr/bin/env bash
# The project's scripts, run as a player or a developer runs them: two
# headless games at once in one player's prefix, and each script interrupted
# as Ctrl-C interrupts it (SIGINT to its whole process group) at the points
# where something is half-done. After every run: no process of it is left,
# no temporary file, and no prefix that claims to be made but is not. Also
# the steps the packaging tests run as another user, from a checkout only
# root may enter, and a release zip built on a machine without Wine.
# Needs what scripts/test installs, and a built build/win32; prints
# "N passed, N failed" and exits non-zero when any check fails.
set -uo pipefail
usage() {
  echo 'usage: tests/scripts/scripts_test.sh WORK_DIR   (WORK_DIR is emptied)'
}
[ $# -eq 1 ] || {
  usage >&2
  exit 2
}
source "$(dirname "$0")/../support/test-lib.sh"
root=$TG_ROOT
checks_in "$1"

# Every process a run starts inherits this mark, which finds what is left.
mark=TG_SCRIPTS_TEST_RUN
run_id=0

# Job control, as in a terminal: each script started below runs in a process
# group of its own (its pid), with SIGINT not ignored, which a plain
# background job of a script would be.
set -m

# Starts a script. Sets $pid and $log.
start() {
  run_id=$((run_id + 1))
  log=$work/run$run_id.log
  env "$mark=$work/$run_id" TMPDIR="$work/tmp" XDG_DATA_HOME="$work/data" \
    "$@" </dev/null >"$log" 2>&1 &
  pid=$!
}

# Ctrl-C: SIGINT to the whole group. Returns the script's exit code.
interrupt() {
  kill -INT -- "-$pid" 2>/dev/null
  wait "$pid"
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# The processes that carry the mark of run $1.
marked() {
  grep -lsaz "^$mark=$work/$1\$" /proc/[0-9]*/environ 2>/dev/null |
    sed 's,/proc/\([0-9]*\)/environ,\1,'
}
none_marked() { [ -z "$(marked "$1")" ]; }
# Whether the latest run has a process running the program $1.
running() {
  local p
  for p in $(marked "$run_id"); do
    grep -qa "$1" "/proc/$p/cmdline" 2>/dev/null && return 0
  done
  return 1
}

prefix=$work/data/typing-game/wine

# What the runs given (or the latest) leave once they have ended: none of
# their processes (given a few seconds to go), no temporary file, nothing
# half-written under build/.
left_clean() {
  local why= id
  for id in "${@:-$run_id}"; do
    wait_for 10 none_marked "$id" ||
      why="$why; processes left: $(marked "$id" | xargs -r ps -o pid=,args= -p)"
  done
  # Wine keeps a directory for each prefix's server socket (wine-*, named
  # for the prefix and used again by every run), as X keeps /tmp/.X11-unix.
  [ -z "$(ls -A "$work/tmp" 2>/dev/null | grep -v '^wine-')" ] ||
    why="$why; temporary files left: $(ls -A "$work/tmp")"
  [ -z "$(ls "$root/build" | grep '^quietly\.')" ] ||
    why="$why; build logs left: $(ls "$root/build" | grep '^quietly\.')"
  [ -z "$why" ] || {
    echo "$why" >&2
    return 1
  }
}

ready() { [ -f "$prefix/typing-game-ready" ]; }
making() { [ -f "$prefix/typing-game-making" ]; }

mkdir -p "$work/tmp"

# --- Ctrl-C during the prefix's first start -----------------------------------

interrupted_while_making() {
  start "$root/scripts/play" --headless "$work/cut.png"
  wait_for 300 making || return 1
  sleep 1  # inside wineboot
  interrupt
  local rc=$?
  [ "$rc" -ne 0 ] || {
    echo "exit code 0 after Ctrl-C" >&2
    return 1
  }
  left_clean || return 1
  ! ready || {
    echo "the prefix is marked as made" >&2
    return 1
  }
}
check "Ctrl-C during the first wineboot leaves no process, no file and an unmade prefix" \
  interrupted_while_making

# --- Two headless games at once, in one player's prefix -------------------------

two_at_once() {
  local a b rc_a rc_b log_a log_b
  start "$root/scripts/play" --headless "$work/a.png"
  a=$pid log_a=$log
  local first=$run_id
  start "$root/scripts/play" --headless "$work/b.png"
  b=$pid log_b=$log
  wait "$a"
  rc_a=$?
  wait "$b"
  rc_b=$?
  log=$log_a
  [ "$rc_a" -eq 0 ] && [ -s "$work/a.png" ] || {
    echo "the first run failed ($rc_a)" >&2
    return 1
  }
  log=$log_b
  [ "$rc_b" -eq 0 ] && [ -s "$work/b.png" ] || {
    echo "the second run failed ($rc_b)" >&2
    return 1
  }
  # The half-made prefix was made anew, and one run waited for the other.
  grep -q 'half-made' "$log_a" "$log_b" || {
    echo "the half-made prefix was not made anew" >&2
    return 1
  }
  grep -q "Waiting for another run to end: it uses the Wine prefix $prefix" "$log_a" "$log_b" || {
    echo "neither run waited for the other" >&2
    return 1
  }
  ready && ! making && left_clean "$first" "$run_id"
}
check "two headless games at once both play, one after the other" two_at_once

# --- Ctrl-C during a game ---------------------------------------------------------

interrupted_while_playing() {
  start "$root/scripts/play" --headless "$work/c.png"
  wait_for 120 running typing-game.exe || return 1
  sleep 1
  interrupt
  left_clean && ready
}
check "Ctrl-C during a headless game leaves no process and the prefix made" \
  interrupted_while_playing

# --- The desktop's scale ------------------------------------------------------

# The size of the game's window on the display $1, as WIDTHxHEIGHT; none
# before it shows.
game_geometry() {
  DISPLAY=$1 xwininfo -root -tree 2>/dev/null |
    awk '/"typing-game.exe"/ && /Window"/ { for (i = 1; i <= NF; i++)
           if ($i ~ /^[0-9]+x[0-9]+\+/) { sub(/\+.*/, "", $i); print $i; exit } }'
}
game_shown() { [ -n "$(game_geometry "$1")" ]; }

# A desktop at 200 %, Xft.dpi 192 in its X resources, on a display of its
# own: scripts/play starts the game at 1060 x 800 there.
at_desktop_scale() {
  local fd n= xvfb geometry=
  exec {fd}< <(exec Xvfb -displayfd 1 -screen 0 1600x1200x24 -nolisten tcp -noreset 2>/dev/null)
  xvfb=$!
  read -r -t 10 -u "$fd" n || true
  exec {fd}<&-
  [ -n "$n" ] || {
    echo "Xvfb did not start" >&2
    return 1
  }
  DISPLAY=:$n xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER \
    "$(printf 'Xft.antialias:\t1\nXft.dpi:\t192\n')"
  DISPLAY=:$n start "$root/scripts/play"
  wait_for 120 game_shown ":$n"
  geometry=$(game_geometry ":$n")
  interrupt
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  [ "$geometry" = 1060x800 ] || {
    echo "the game's window: ${geometry:-none}" >&2
    return 1
  }
  left_clean && ready
}
check "at a desktop's Xft.dpi 192 the game's window is 1060x800" at_desktop_scale

# --- Ctrl-C during the benchmark --------------------------------------------------

interrupted_while_measuring() {
  start "$root/scripts/bench" --smoke --work "$work/bench" --prefix "$prefix"
  wait_for 300 running typing-floor.exe || return 1
  sleep 1
  interrupt
  left_clean && ready
}
check "Ctrl-C during the benchmark leaves no process and no file" \
  interrupted_while_measuring

# --- The end-to-end runner, given a relative work directory -------------------

relative_e2e() {
  local exe=$root/build/win32/app/typing-game.exe
  local tests=$root/build/win32/host/bin/e2e_test
  run_id=$((run_id + 1))
  log=$work/run$run_id.log
  (cd "$work" && env "$mark=$work/$run_id" TMPDIR="$work/tmp" \
    bash "$root/tests/e2e/run.sh" 1252 "$exe" "$tests" e2e-relative \
    --gtest_filter='Game.FirstPaint*') </dev/null >"$log" 2>&1 &&
    [ -f "$work/e2e-relative/wine.log" ] && left_clean || return 1
  # Its prefix went with it.
  [ ! -e "$work/e2e-relative/wine" ] || {
    echo "the run's Wine prefix stayed" >&2
    return 1
  }
}
check "tests/e2e/run.sh takes a relative work directory and removes its prefix" relative_e2e

# --- A locale that cannot be had --------------------------------------------

# The run must stop and say so, not go on in the C locale.
missing_locale() {
  log=$work/locale.log
  ! (source "$root/scripts/common.sh" &&
    tg_use_locale xx_XX.UTF-8 "$work/locale" && echo "LC_ALL=$LC_ALL") \
    </dev/null >"$log" 2>&1 && grep -q "The locale xx_XX.UTF-8 does not exist" "$log"
}
check "a locale that does not exist and cannot be made stops the run" \
  missing_locale

# --- The other user's steps, from a checkout only its owner may enter --------

# Run as root, the packaging tests run steps as nobody: the second build of
# the reproducibility check and lintian. They must work from a clone (of
# the commit under test) inside a directory of mode 700, as mktemp -d makes
# it or /root is, and run there as nobody. The deb preset, which takes
# least time of the three, and lintian on the package it made.
other_users_steps() {
  local private clone debs rc=0
  private=$(mktemp -d "$work/private.XXXXXX") && chmod 700 "$private"
  clone=$private/typing-game
  log=$work/other-user.log
  {
    git clone -q "$root" "$clone" &&
      (cd "$clone" && tests/packaging/reproducible.sh deb "$private/a" "$private/b")
  } >"$log" 2>&1 || rc=1
  if [ $rc -eq 0 ] && [ "$(id -u)" -eq 0 ] && ! grep -q '^B was built as nobody in /var/tmp/' "$log"; then
    echo "the second build did not run as nobody" >&2
    rc=1
  fi
  debs=("$private"/a/typing-game/build/deb/typing-game_*.deb)
  if [ $rc -eq 0 ]; then
    (cd "$clone" && tests/packaging/deb/lint.sh "${debs[0]}") >>"$log" 2>&1 || {
      echo "lintian failed" >&2
      rc=1
    }
  fi
  rm -rf "$private"
  return $rc
}
check "the reproducibility check and lintian run their other user's steps from a checkout in a mode 700 directory" \
  other_users_steps

# --- A headless round from a tree configured without tests ---------------------

# As the release workflow and the Windows build configure it: the game's
# driver still comes from the tree's host sub-build. From a clone, whose
# build/ is its own; in the prefix made above.
headless_without_tests() {
  local clone=$work/no-tests
  git clone -q "$root" "$clone" &&
    (cd "$clone" && cmake --preset win32 -DBUILD_TESTING=OFF) >"$work/no-tests.log" 2>&1 || {
    cat "$work/no-tests.log" >&2
    return 1
  }
  start "$clone/scripts/play" --headless "$work/no-tests.png"
  wait "$pid" && [ -s "$work/no-tests.png" ] && left_clean && rm -rf "$clone"
}
check "scripts/play --headless plays from a tree configured without tests" \
  headless_without_tests

# --- A release zip, on a machine without Wine -----------------------------

# Wine hidden: /usr/bin/wine* gone from /usr/bin in a mount namespace of the
# run's own (find_program looks in /usr/bin whatever PATH says). The release
# zip configures, builds and packs; a tree with tests stops at configure
# time, naming the package.
# shellcheck disable=SC2016 # expanded by the namespace's shell
without_wine() {
  local ns=(unshare -m) names=() f
  [ "$(id -u)" -eq 0 ] || ns=(unshare -rm)
  for f in /usr/bin/wine*; do [ -e "$f" ] && names+=("${f##*/}"); done
  log=$work/no-wine.log
  mkdir -p "$work/no-wine/layer"
  "${ns[@]}" env -C "$root" B="$work/no-wine" \
    CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
    sh "$root/tests/support/hide-in-usr-bin.sh" "$work/no-wine/layer" "${names[@]}" -- sh -c '
    [ -z "$(ls /usr/bin | grep ^wine)" ] || { echo "Wine cannot be hidden here"; exit 1; }
    cmake --preset release-win32 -B "$B/release" && cmake --build "$B/release" &&
      cmake --build "$B/release" --target package && ls "$B"/release/typing-game-*-win32.zip || exit 1
    ! cmake --preset win32 -B "$B/tests" >"$B/tests.log" 2>&1 &&
      grep -q "wine not found: install the Debian package wine" "$B/tests.log" ||
      { cat "$B/tests.log"; echo "the tests configured without Wine, or said nothing of it"; exit 1; }
  ' </dev/null >"$log" 2>&1 && rm -rf "$work/no-wine"
}
check "without Wine a release zip builds, and a tree with tests stops at configure asking for it" \
  without_wine

checks_end
