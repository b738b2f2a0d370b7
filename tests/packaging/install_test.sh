#!/usr/bin/env bash
# cmake --install of a built tree, as a packager runs it: into a DESTDIR,
# under a prefix other than the default, the tree checked file by file. A
# tree for the Debian package installs what the package holds, with the
# launcher finding the rest from where it lies; any other Windows tree the
# program in bin and its papers in share/doc/typing-game; none leaves the
# zip's loose files in the prefix.
set -euo pipefail
usage() {
  echo 'usage: tests/packaging/install_test.sh BUILD_TREE WORK_DIR   (WORK_DIR is emptied)'
}
[ $# -eq 2 ] || {
  usage >&2
  exit 2
}
source "$(dirname "$0")/../support/test-lib.sh"
tree=$(realpath -- "$1")
work=$(realpath -m -- "$2")
rm -rf "$work" && mkdir -p "$work"
listing() { (cd "$1" && find . -mindepth 1 \( -type f -o -type l \) | LC_ALL=C sort); }

prefix=/opt/typing-game
DESTDIR=$work/root cmake --install "$tree" --prefix "$prefix" >"$work/install.log"
root=$work/root$prefix
[ -z "$(ls -A "$work/root" | grep -vx opt)" ] || fail "installed outside the prefix: $(ls -A "$work/root")"
got=$(listing "$root")

if grep -q '^TYPING_GAME_DEB:BOOL=ON$' "$tree/CMakeCache.txt"; then
  deb=$(ls "$tree"/typing-game_*_amd64.deb)
  want=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/|./|' | LC_ALL=C sort)
  [ "$got" = "$want" ] || fail "the install is not what the package holds:
$(diff <(echo "$want") <(echo "$got"))"
  # The launcher's paths to the rest hold in the installed tree.
  launcher=$root/games/typing-game
  for f in $(sed -n 's|.*"\$here/\([^"]*\)".*|\1|p' "$launcher"); do
    [ -e "$root/games/$f" ] || fail "the launcher looks for games/$f, which is not installed"
  done
  [ -x "$launcher" ] && [ -x "$root/libexec/typing-game/game-driver" ] || fail "the launcher or game-driver is not executable"
else
  want=$'./bin/typing-game.exe\n./share/doc/typing-game/LICENSE.txt\n./share/doc/typing-game/README.txt\n./share/doc/typing-game/THIRD-PARTY-NOTICES.txt'
  [ "$got" = "$want" ] || fail "the install holds:
$(diff <(echo "$want") <(echo "$got"))"
  cmp -s "$root/bin/typing-game.exe" "$tree/app/typing-game.exe" || fail "the installed program is not the one built"
fi

# The zip's own layout is still there for the zip, and only for it.
DESTDIR=$work/zip cmake --install "$tree" --prefix / --component zip >/dev/null
[ "$(listing "$work/zip")" = $'./LICENSE.txt\n./README.txt\n./THIRD-PARTY-NOTICES.txt\n./typing-game.exe' ] ||
  fail "the component zip holds: $(listing "$work/zip" | tr '\n' ' ')"

[ "$failed" -eq 0 ] || exit 1
echo "$(basename "$tree"): cmake --install gives the layout it should under $prefix"
