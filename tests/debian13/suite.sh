#!/usr/bin/env bash
# The game under another Debian release's Wine, in a root of that release
# (root.sh), made first if needed. In the Debian 13 root (Wine 10): a lean
# set of end-to-end runs that covers each kind (both code pages, a window
# manager, an input method left on, the 64-bit program's drag, the first
# paint without fonts-wine, and a desktop at 200 %, where Wine 10 would
# stretch a window not aware of it), a prefix carried from Wine 8 to Wine 10
# and back, then the package test, tests/packaging/deb/deb_test.sh, on the
# package made on this machine (apt install in the root, the first start,
# the damage table, removal, and the release's lintian and appstreamcli).
# In the unstable root (--release unstable) the package test alone, and
# only where the mirror has unstable: where it has not, that is said and the
# run passes. Needs the win32 and win64 builds and the package (scripts/test
# makes them first; unstable, the package alone). Prints a line a run and,
# last, "Debian 13, WINE: N passed, N failed"; exits non-zero when any
# failed.
set -euo pipefail
usage() {
  echo 'usage: tests/debian13/suite.sh [--release debian13|unstable] WORK_DIR   (WORK_DIR, under the checkout, is emptied)'
}
release=debian13
[ "${1:-}" != --release ] || {
  release=${2:-}
  shift 2 || shift
}
source "$(dirname "$0")/../../scripts/common.sh"
source "$TG_ROOT/tests/debian13/root.sh"
[ $# -eq 1 ] && droot_use "$release" || {
  usage >&2
  exit 2
}
work=$(realpath -m -- "$1")
case "$work/" in
  "$TG_ROOT"/*) ;;
  *)
    echo "suite.sh: WORK_DIR must be under $TG_ROOT, which the root sees at its own path" >&2
    exit 2
    ;;
esac

b=$TG_ROOT/build
deb=$(ls "$b"/deb/typing-game_*_amd64.deb 2>/dev/null | head -n 1) || true
needs=("$b/deb/app/typing-game.exe" "$b/deb/host/bin/xdrive" "$deb")
[ -n "$DROOT_DEB_TEST_ONLY" ] ||
  needs+=("$b/win32/app/typing-game.exe" "$b/win64/app/typing-game.exe" "$b/win32/host/bin/e2e_test")
for f in "${needs[@]}"; do
  [ -n "$f" ] && [ -f "$f" ] || {
    echo "suite.sh: missing ${f:-the package build/deb/typing-game_*_amd64.deb}: build the win32, win64 and deb presets first" >&2
    exit 2
  }
done

start=$SECONDS
rc=0
droot_lock
droot_make_root || rc=$?
# Unstable is Debian's release in the making: on the days its archive cannot
# be reached, or cannot give a root its packages (debootstrap or apt fails,
# their log's end printed above), that is said and the run passes; the
# package's own install and test there still fail it.
if [ -n "$DROOT_DEB_TEST_ONLY" ]; then
  case $rc in
    3) echo "$DROOT_NAME: not run, its archive cannot be reached from $(droot_mirror)"; exit 0 ;;
    4) echo "$DROOT_NAME: not run, its archive at $(droot_mirror) could not make the root today"; exit 0 ;;
  esac
fi
[ $rc -eq 0 ] || {
  echo "$DROOT_NAME: the root could not be made: 0 passed, 1 failed"
  exit 1
}
made=$((SECONDS - start))
rm -rf "$work"
mkdir -p "$work"
# The runs' prefixes and the package test's player go with the run, however
# it ends (each run removes its own as it ends; this is for a run killed).
tg_at_exit "droot_kill; rm -rf '$work'/e2e/*/wine '$DROOT_ROOT'/var/tmp/typing-game-other.*"
# What a run killed outright (SIGKILL) left in the root, which is this
# suite's own: its player, and the package, which the package test would
# take for a player's copy and leave alone.
rm -rf "$DROOT_ROOT"/var/tmp/typing-game-other.*
droot_run sh -c '! dpkg-query -W -f="\${Status}" typing-game 2>/dev/null | grep -q "ok installed" ||
  dpkg --purge typing-game' >/dev/null 2>&1 || true
wine=$(droot_run wine --version 2>/dev/null) || wine='no Wine'
echo "$DROOT_NAME root: $wine, ready in $made s"
passed=0 failed=0

# The package test, on the package made on this machine.
package_test() {
  if droot_run env TYPING_GAME_DEB="$deb" bash "$TG_ROOT/tests/packaging/deb/deb_test.sh" \
    "$work/deb-test" >"$work/deb-test.log" 2>&1; then
    passed=$((passed + 1))
    echo "ok: the package test ($(tail -n 1 "$work/deb-test.log"))"
  else
    failed=$((failed + 1))
    echo "FAILED: the package test ($work/deb-test.log):" >&2
    grep -A 12 '^FAILED' "$work/deb-test.log" | head -n 60 | sed 's/^/    /' >&2
    tail -n 1 "$work/deb-test.log" >&2
  fi
}
summary() {
  echo "$DROOT_NAME, $wine: $passed passed, $failed failed ($((SECONDS - start)) s)"
  [ "$failed" -eq 0 ]
}
if [ -n "$DROOT_DEB_TEST_ONLY" ]; then
  package_test
  summary
  exit
fi

# The end-to-end runs: NAME|CODE PAGE|BITS|FILTER|SETTINGS (run.sh's
# variables, space-separated). "nofontswine" hides fonts-wine's faces.
im_on='Game.AnInputMethodLeftOn*'
runs=(
  "cp1252|1252|32|*|"
  "cp932|932|32|*|"
  "im_fcitx5_anthy_hiragana|932|32|$im_on|TYPING_GAME_E2E_WM=openbox TYPING_GAME_E2E_IM=fcitx5:anthy:hiragana"
  "drag_openbox|1252|64|Game.Dragging*:Game.NoPressOnTheSurface*|TYPING_GAME_E2E_WM=openbox"
  "nofontswine_cp932|932|32|Game.FirstPaint*:Game.EscAsks*|TYPING_GAME_NO_FONTS_WINE=1"
  "dpi192|1252|32|Game.AtTheDesktopsScale*:Game.During*:Game.Clicking*:Game.DraggingTheWindow*:Game.EscAsks*:Game.TheEndKey*|TYPING_GAME_E2E_DPI=192"
)
e2e_one() {
  local name codepage bits filter settings
  IFS='|' read -r name codepage bits filter settings <<<"$1"
  local hide=()
  case "$settings" in
    *TYPING_GAME_NO_FONTS_WINE=1*) hide=(/usr/share/wine/fonts) ;;
  esac
  # shellcheck disable=SC2086 # the settings, one word each
  DROOT_HIDE="${hide[*]}" droot_run env $settings bash "$TG_ROOT/tests/e2e/run.sh" "$codepage" \
    "$b/win$bits/app/typing-game.exe" "$b/win32/host/bin/e2e_test" "$work/e2e/$name" \
    --gtest_filter="$filter" >"$work/e2e-$name.log" 2>&1
}
# A prefix carried across Wines: the game's own prefix made by this
# machine's Wine 8 for the cp932 run, which Wine 10 must make anew (not
# update in place) and then play in; and one made by Wine 10, which Wine 8
# must make anew before drawing the first paint (the Japanese key labels
# came out as empty boxes in a Wine 10 prefix).
# The prefix $1, made by the Wine that the command $2... runs; one not made
# fails the checks below.
make_prefix() {
  local prefix=$1
  shift
  "$@" bash -c 'source "$1/scripts/player/all.sh" && tg_wine_env "$2" && tg_prepare_prefix' \
    sh "$TG_ROOT" "$prefix" >/dev/null 2>&1 || true
}
mkdir -p "$work/e2e/cp932" "$work/e2e/downgrade"
make_prefix "$work/e2e/cp932/wine" env
make_prefix "$work/e2e/downgrade/wine" droot_run
jobs=$(nproc)
[ "$jobs" -le 3 ] || jobs=3
pids=()
tg_at_exit 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait'
i=0
for run in "${runs[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  e2e_one "$run" &
  pids[i++]=$!
done
i=0
for run in "${runs[@]}"; do
  name=${run%%|*}
  if wait "${pids[i]}"; then
    passed=$((passed + 1))
    echo "ok: e2e $name ($(grep -E '^\[  PASSED  \]' "$work/e2e-$name.log" | sed 's/\[  PASSED  \] //'))"
  else
    failed=$((failed + 1))
    echo "FAILED: e2e $name ($work/e2e-$name.log):" >&2
    grep -E '^\[  FAILED  \]|Failure|run.sh:' "$work/e2e-$name.log" | head -n 20 | sed 's/^/    /' >&2
    tail -n 15 "$work/e2e-$name.log" | sed 's/^/    /' >&2
  fi
  i=$((i + 1))
done
pids=()

# Said in the run's locale: the 932 runs' is Japanese.
made_anew() {
  grep -qE "^(The game's Wine prefix|ゲームの Wine 環境) $work/e2e/$1/wine .*$2.*$3" \
    "$work/e2e-$1.log"
}
if made_anew cp932 wine-8 wine-10; then
  passed=$((passed + 1))
  echo "ok: a prefix made by Wine 8 is made anew under Wine 10 (and e2e cp932 plays in it)"
else
  failed=$((failed + 1))
  echo "FAILED: a prefix made by Wine 8 is not made anew under Wine 10 ($work/e2e-cp932.log)" >&2
fi
# Back on this machine's Wine 8.
if bash "$TG_ROOT/tests/e2e/run.sh" 932 "$b/win32/app/typing-game.exe" "$b/win32/host/bin/e2e_test" \
  "$work/e2e/downgrade" --gtest_filter='Game.FirstPaint*' >"$work/e2e-downgrade.log" 2>&1 &&
  made_anew downgrade wine-10 wine-8; then
  passed=$((passed + 1))
  echo "ok: a prefix made by Wine 10 is made anew under Wine 8, and its first paint has every key label"
else
  failed=$((failed + 1))
  echo "FAILED: a prefix made by Wine 10, under Wine 8 ($work/e2e-downgrade.log):" >&2
  tail -n 15 "$work/e2e-downgrade.log" | sed 's/^/    /' >&2
fi

package_test
summary
