#!/usr/bin/env bash
# Runs a command in a Debian root (tests/debian13/root.sh), Debian 13's or
# with --release unstable unstable's, made first if needed, as root, in the
# current folder (in the checkout, which the root sees at its own path); for
# one test under that release's Wine (docs/testing.md).
set -euo pipefail
usage() { echo 'usage: tests/debian13/in-root.sh [--release debian13|unstable] COMMAND [ARGUMENT...]' >&2; }
release=debian13
[ "${1:-}" != --release ] || {
  release=${2:-}
  shift 2 || shift
}
source "$(dirname "$0")/../../scripts/common.sh"
source "$TG_ROOT/tests/debian13/root.sh"
[ $# -gt 0 ] && droot_use "$release" || {
  usage
  exit 2
}
droot_lock
droot_make_root
tg_waited droot_run "$@"
