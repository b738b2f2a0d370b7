#!/usr/bin/env bash
# Builds one release zip (or the Debian package: preset deb) twice, the way
# its README tells anyone to (cmake --workflow --preset <preset>), from two
# copies of the working tree that differ in everything a build should not
# depend on, and checks that the two programs and the two packages are the
# same to the byte, and that the package holds what it should.
#
#   tests/packaging/reproducible.sh <release preset or deb> <work dir A> <work dir B>
#
# A: a git repository whose one commit has the time of the real last commit,
#    UTC, umask 022, the C locale.
# B: a plain copy with no .git and SOURCE_DATE_EPOCH set instead (as a
#    source archive would be built), a longer path, Asia/Tokyo, umask 077, a
#    Japanese locale, seconds later, and as user nobody when run as root.
#    It is built in a directory of its own under /var/tmp that nobody owns
#    (other_user_place in tests/support/test-lib.sh), wherever the
#    checkout is, and removed at the end; its log goes in work dir B.
# Exits non-zero when anything differs or is missing.
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: $0 <release preset> <work dir A> <work dir B>" >&2; exit 2; }
preset=$1
source "$(dirname "$0")/../support/test-lib.sh"
root=$TG_ROOT
mkdir -p "$2" "$3"
dir_a=$(cd "$2" && pwd)
dir_b=$(cd "$3" && pwd)
other_user_place
src_a=$dir_a/typing-game
# B's path holds A's whole path, so it is the longer one wherever A is.
src_b=$other_place/a-longer-name-for-the-copy$dir_a/typing-game
epoch=$(git -C "$root" log -1 --format=%ct)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
unset SOURCE_DATE_EPOCH

# The working tree as git sees it: tracked and untracked files, not ignored.
copy_tree() {
  rm -rf "$1" && mkdir -p "$1"
  git -C "$root" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$root/$f" ] && printf '%s\0' "$f"; done |
    tar -C "$root" --null -T - -cf - | tar -C "$1" -xf -
}

copy_tree "$src_a"
git -C "$src_a" init -q
git -C "$src_a" add -A
GIT_COMMITTER_DATE="@$epoch +0000" git -C "$src_a" -c user.name=check \
  -c user.email=check@invalid commit -q -m "the tree as built"
copy_tree "$src_b"

build_a() {
  (cd "$src_a" && umask 022 && TZ=UTC LC_ALL=C cmake --workflow --preset "$preset")
}
build_b() {
  [ ${#other_user[@]} -eq 0 ] || chown -R nobody: "$other_place"
  (cd "$src_b" && umask 077 &&
    "${other_user[@]}" env HOME="$other_place" TZ=Asia/Tokyo LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 \
      SOURCE_DATE_EPOCH="$epoch" cmake --workflow --preset "$preset")
}
build_a >"$dir_a/build.log" 2>&1 || { tail -n 30 "$dir_a/build.log"; exit 1; }
sleep 2  # a zip's times are counted in steps of two seconds
build_b >"$dir_b/build.log" 2>&1 || { tail -n 30 "$dir_b/build.log"; exit 1; }
echo "B was built as $("${other_user[@]}" id -un) in $src_b"


# SHA256SUMS beside the package: the same from both builds, naming the
# package alone, and sha256sum -c passes on it.
check_sums() {
  local dir_a dir_b
  dir_a=$(dirname "$1") dir_b=$(dirname "$2")
  cmp -s "$dir_a/SHA256SUMS" "$dir_b/SHA256SUMS" || fail "the two SHA256SUMS differ or are missing"
  [ "$(sed 's/^[0-9a-f]\{64\}  //' "$dir_a/SHA256SUMS" 2>/dev/null)" = "$(basename "$1")" ] ||
    fail "SHA256SUMS does not list $(basename "$1") alone: $(cat "$dir_a/SHA256SUMS" 2>/dev/null)"
  (cd "$dir_a" && sha256sum --quiet --strict -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS fails"
}

exe_a=$src_a/build/$preset/app/typing-game.exe
exe_b=$src_b/build/$preset/app/typing-game.exe
# The Debian package (the deb preset): the same bytes, the program as
# built, every entry dated by the last commit.
deb_a=$(ls "$src_a/build/$preset"/typing-game_*.deb 2>/dev/null || true)
if [ -n "$deb_a" ]; then
  deb_b=$(ls "$src_b/build/$preset"/typing-game_*.deb)
  sha256sum "$exe_a" "$exe_b" "$deb_a" "$deb_b" | sed "s|  $root/|  |"
  cmp -s "$exe_a" "$exe_b" || fail "the two programs differ"
  if ! cmp -s "$deb_a" "$deb_b"; then
    fail "the two Debian packages differ:"
    diff <(dpkg-deb -I "$deb_a"; dpkg-deb -c "$deb_a") <(dpkg-deb -I "$deb_b"; dpkg-deb -c "$deb_b") |
      head -n 20 || true
  fi
  [ "$(dpkg-deb --fsys-tarfile "$deb_a" | tar -xOf - ./usr/lib/typing-game/typing-game.exe |
    sha256sum)" = "$(sha256sum <"$exe_a")" ] || fail "the package's program is not the one built"
  when=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M')
  dpkg-deb -c "$deb_a" | grep -vq " $when " &&
    fail "the package's entries are not dated $when (the last commit, UTC)"
  check_sums "$deb_a" "$deb_b"
  [ "$failed" -eq 0 ] || exit 1
  echo "$preset: the same program and Debian package from both builds"
  exit 0
fi

zip_a=$(ls "$src_a/build/$preset"/typing-game-*.zip)
zip_b=$(ls "$src_b/build/$preset"/typing-game-*.zip)
sha256sum "$exe_a" "$exe_b" "$zip_a" "$zip_b" | sed "s|  $root/|  |"
if ! cmp -s "$exe_a" "$exe_b"; then
  fail "the two programs differ ($(cmp -l "$exe_a" "$exe_b" | wc -l) bytes; first offsets:" \
    "$(cmp -l "$exe_a" "$exe_b" | head -n 8 | awk '{printf "0x%x ", $1 - 1}'))"
fi
if ! cmp -s "$zip_a" "$zip_b"; then
  fail "the two zips differ:"
  diff <(zipinfo -v "$zip_a" | sed 1d) <(zipinfo -v "$zip_b" | sed 1d) | head -n 20 || true
fi

# What the zip holds: the program as built, and the texts in CRLF.
unzip -tq "$zip_a" >/dev/null || fail "the zip does not test clean"
want=$'LICENSE.txt\nREADME.txt\nTHIRD-PARTY-NOTICES.txt\ntyping-game.exe'
got=$(unzip -Z1 "$zip_a" | LC_ALL=C sort)
[ "$got" = "$want" ] || fail "the zip holds: $(echo $got)"
[ "$(unzip -p "$zip_a" typing-game.exe | sha256sum)" = "$(sha256sum <"$exe_a")" ] ||
  fail "the zip's program is not the one built"
for text in README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  # Every line, the last one included, ends in CR LF.
  if unzip -p "$zip_a" "$text" 2>/dev/null | grep -qv $'\r$'; then fail "$text has lines not ending in CRLF"; fi
done
# The README: a UTF-8 byte order mark, then text (valid UTF-8, no control
# characters but CR and LF) that names the version and the zip and says how
# to check it on Windows and rebuild it from the release's tag.
readme=$dir_a/README.txt
unzip -p "$zip_a" README.txt >"$readme"
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt does not start with a UTF-8 BOM"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1 || fail "README.txt is not valid UTF-8"
if tr -d '\r\n' <"$readme" | LC_ALL=C grep -q '[[:cntrl:]]'; then
  fail "README.txt holds control characters"
fi
file -b "$readme" | grep -q 'UTF-8 (with BOM) text, with CRLF line terminators' ||
  fail "README.txt is not UTF-8 text with a BOM and CRLF: $(file -b "$readme")"
version=$(sed -n 's/^project(typing-game VERSION \([^ ]*\) .*/\1/p' "$src_a/CMakeLists.txt")
zip_name=$(basename "$zip_a")
for want in "Typing game $version" "certutil -hashfile $zip_name SHA256" \
  "Get-FileHash $zip_name -Algorithm SHA256" "git checkout v$version" \
  "cmake --workflow --preset $preset"; do
  tr -d '\r' <"$readme" | grep -qF -- "$want" || fail "README.txt does not say: $want"
done
check_sums "$zip_a" "$zip_b"
if zipinfo -v "$zip_a" | grep -q 'Unix UID/GID'; then fail "the zip names its builder's uid and gid"; fi
when=$(TZ=UTC date -d "@$epoch" '+%Y %b %-d %H:%M')
zipinfo -v "$zip_a" | grep 'DOS date/time' | grep -vq "$when" &&
  fail "the zip's entries are not dated $when (the last commit, UTC)"

[ "$failed" -eq 0 ] || exit 1
echo "$preset: the same program and zip from both builds"
