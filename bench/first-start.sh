#!/usr/bin/env bash
# The player's first start, measured: the installed launcher started on a
# private Xvfb with a fresh prefix (64-bit Wine alone when run as root: the
# 32-bit loader is hidden in a mount namespace), the screen's top-level
# windows listed every 0.1 s, with the machine's prefix that the package's
# install makes (made first, as the install makes it); beside it, in turn
# in each run, a bare `wineboot -i` of the same Wine on a fresh prefix, in
# the same environment, which is the time Wine itself takes to make one,
# and the launcher's first start without the machine's prefix. Prints, for
# each run, the seconds of that wineboot, to the game's window, the longest
# stretch with nothing on the screen (Wine's own box counts as something),
# the second start's seconds to the window and the first start's without
# the machine's prefix; last the means and the first start's share of the
# wineboot's time.
# A benchmark: it fails only when it cannot run.
# usage: bench/first-start.sh [--runs N] [--rev GIT_REV] [--work DIR]
#   --rev: the launcher and its shell of that commit, with this package's
#          program (for figures from before a change). Needs scripts/deb.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
runs=3 rev= work=$TG_ROOT/build/first-start
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --rev) rev=$2; shift 2 ;;
    --work) work=$(realpath -m -- "$2"); shift 2 ;;
    *) sed -n 9,11p "$0" >&2; exit 2 ;;
  esac
done
deb=$(ls "$TG_ROOT"/build/deb/typing-game_*_amd64.deb 2>/dev/null) || {
  echo "no package: run scripts/deb first" >&2
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
tg_at_exit "rm -rf '$work'"
tree=$work/tree
dpkg-deb -x "$deb" "$tree"
if [ -n "$rev" ]; then
  # The launcher's shell was common.sh before player.sh, player.sh before
  # the folder player/, and its driver xdrive before game-driver.
  rm -rf "$tree/usr/share/typing-game/player"
  for f in player.sh common.sh; do
    git -C "$TG_ROOT" show "$rev:scripts/$f" >"$tree/usr/share/typing-game/$f" 2>/dev/null ||
      rm -f "$tree/usr/share/typing-game/$f"
  done
  if git -C "$TG_ROOT" cat-file -e "$rev:scripts/player" 2>/dev/null; then
    git -C "$TG_ROOT" archive "$rev" scripts/player |
      tar -x -C "$tree/usr/share/typing-game" --strip-components=1
  fi
  git -C "$TG_ROOT" show "$rev:packaging/deb/typing-game" >"$tree/usr/games/typing-game"
  cp "$TG_ROOT/build/deb/host/bin/xdrive" "$tree/usr/libexec/typing-game/xdrive"
fi
# The machine's prefix, made as the package's install makes it, for the
# unpacked launcher (one of before it has none to use).
template=$work/template/wine
sed -i "s|^TG_TEMPLATE=.*|TG_TEMPLATE=$template|" "$tree/usr/games/typing-game"
t0=$(date +%s.%N)
bash -c 'source "$1/usr/share/typing-game/player/all.sh" && tg_make_template "$2"' sh "$tree" "$template" \
  >"$work/template.log" 2>&1 || echo "note: the machine's prefix could not be made" >&2
template_seconds=$(echo "$(date +%s.%N) - $t0" | bc)
# The benchmark's own X driver and the game's, built with the package.
xd=$TG_ROOT/build/deb/host/bin/xdrive
gd=$TG_ROOT/build/deb/host/bin/game-driver
title=$(python3 "$TG_ROOT/tools/facts/game_facts.py" kTitle)
alone=()
if [ "$(id -u)" -eq 0 ] && [ -x /usr/lib/wine/wine ] && unshare -m true 2>/dev/null; then
  alone=(unshare -m sh -c 'mount --bind /dev/null /usr/lib/wine/wine &&
    { [ ! -e /usr/lib/wine/wineserver32 ] || mount --bind /dev/null /usr/lib/wine/wineserver32; } &&
    exec "$@"' sh)
else
  echo "note: 32-bit Wine is not hidden" >&2
fi
tg_start_display

now() { date +%s.%N; }
# Starts the launcher and watches the screen until the game's window shows;
# writes "seconds-to-window longest-blank" to $work/figures. Leaves the game running
# ($launcher_pid).
watch_start() {
  local t0 t last_seen blank=0 list
  t0=$(now)
  "${alone[@]}" env XDG_DATA_HOME="$work/data" DISPLAY="$DISPLAY" "$tree/usr/games/typing-game" \
    </dev/null >>"$work/launcher.log" 2>&1 &
  launcher_pid=$!
  last_seen=$t0
  while :; do
    list=$("$xd" windows 2>/dev/null || true)
    t=$(now)
    if [ -n "$list" ]; then
      blank=$(echo "if ($t - $last_seen > $blank) $t - $last_seen else $blank" | bc)
      last_seen=$t
    fi
    case "$list" in *"$title"*) break ;; esac
    if (( $(echo "$t - $t0 > 120" | bc) )); then
      echo "no window after 120 s" >&2
      return 1
    fi
    sleep 0.1
  done
  printf '%.2f %.2f\n' "$(echo "$t - $t0" | bc)" "$blank" >"$work/figures"
}
quit_game() {
  "$gd" quit 30
  wait "$launcher_pid" || true
}

# A bare wineboot -i on a fresh prefix, with the launcher's environment
# for Wine and on the same display; writes its seconds to $work/figures.
bare_wineboot() {
  local t0 t
  rm -rf "$work/bare"
  t0=$(now)
  "${alone[@]}" env DISPLAY="$DISPLAY" wine wineboot -i </dev/null >>"$work/wineboot.log" 2>&1 || true
  t=$(now)
  printf '%.2f\n' "$(echo "$t - $t0" | bc)" >"$work/figures"
  # Its server and services go before the next measure starts.
  tg_wineserver -w 2>/dev/null || true
  rm -rf "$work/bare"
}
tg_wine_env "$work/bare"

echo "First start of ${rev:-this tree}'s launcher, $runs runs, beside a bare wineboot -i (seconds; Wine $(wine --version))"
printf 'The machine'"'"'s prefix, made once as the install makes it: %.2f\n' "$template_seconds"
printf '%-4s %-12s %-14s %-14s %-13s %-13s %s\n' run "wineboot -i" "to the window" "longest blank" \
  "second start" "from nothing" "to the window / wineboot"
sum_boot=0 sum_first=0 sum_second=0 sum_none=0
for i in $(seq "$runs"); do
  bare_wineboot
  read -r boot <"$work/figures"
  rm -rf "$work/data"
  watch_start
  read -r first blank <"$work/figures"
  quit_game
  watch_start
  read -r second _ <"$work/figures"
  quit_game
  rm -rf "$work/data"
  mv "$template" "$template.aside"
  watch_start
  read -r none _ <"$work/figures"
  quit_game
  mv "$template.aside" "$template"
  printf '%-4s %-12s %-14s %-14s %-13s %-13s %.2f\n' "$i" "$boot" "$first" "$blank" "$second" "$none" \
    "$(echo "$first / $boot" | bc -l)"
  sum_boot=$(echo "$sum_boot + $boot" | bc) sum_first=$(echo "$sum_first + $first" | bc)
  sum_second=$(echo "$sum_second + $second" | bc) sum_none=$(echo "$sum_none + $none" | bc)
done
printf '%-4s %-12.2f %-14.2f %-14s %-13.2f %-13.2f %.2f\n' mean "$(echo "$sum_boot / $runs" | bc -l)" \
  "$(echo "$sum_first / $runs" | bc -l)" "" "$(echo "$sum_second / $runs" | bc -l)" \
  "$(echo "$sum_none / $runs" | bc -l)" "$(echo "$sum_first / $sum_boot" | bc -l)"
