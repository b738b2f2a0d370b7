#!/usr/bin/env bash
# lintian on a Debian package, failing on an error or a warning, with the
# informational tags shown. lintian advises against running as root (its
# findings are the same), so as root it runs as nobody, on a copy of the
# package in a directory of its own that nobody can reach
# (other_user_place): the package and the working directory may be where
# only root may enter. Prints lintian's output; exits with its code.
set -euo pipefail
usage() { echo "usage: tests/packaging/deb/lint.sh PACKAGE.deb" >&2; }
[ $# -eq 1 ] && [ -f "$1" ] || {
  usage
  exit 2
}
# shellcheck source=tests/support/test-lib.sh
source "$(dirname "$0")/../../support/test-lib.sh"
other_user_place
cp "$1" "$other_place/lint.deb"
chmod 644 "$other_place/lint.deb"
cd "$other_place"
# Debian 13's lintian fails the package on any AppStream warning, and
# AppStream 1.0 warns on an id that is no reverse domain name: the game has
# no domain of its own. The package test checks the metainfo against the
# exact list of what the validator may say, so lintian's all-or-nothing
# tag is left out where lintian has it.
suppress=()
lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1 &&
  suppress=(--suppress-tags appstream-metadata-validation-failed)
set +e
"${other_user[@]}" lintian --fail-on error,warning --display-info "${suppress[@]}" lint.deb 2>&1 |
  grep -v 'running with root privileges'
exit "${PIPESTATUS[0]}"
