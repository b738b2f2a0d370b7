#!/usr/bin/env bash
# Runs a command in the Debian 13 root (tests/debian13/root.sh), made first
# if needed, as root, in the current folder (in the checkout, which the root
# sees at its own path); for one test under Wine 10 (docs/testing.md).
set -euo pipefail
[ $# -gt 0 ] || {
  echo 'usage: tests/debian13/in-root.sh COMMAND [ARGUMENT...]' >&2
  exit 2
}
source "$(dirname "$0")/../../scripts/common.sh"
source "$TG_ROOT/tests/debian13/root.sh"
d13_make_root
tg_waited d13_run "$@"
