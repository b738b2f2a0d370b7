#!/bin/sh
# usage: hide-in-usr-bin.sh LAYER NAME... -- COMMAND [ARG...]
# Runs COMMAND with the NAMEs gone from /usr/bin, as on a machine without
# them: an overlay on /usr/bin whose top layer, a tmpfs mounted on the
# empty folder LAYER, holds a whiteout for each. Run it in a mount
# namespace of its own (unshare -m, or unshare -rm as another user), which
# the overlay leaves with it.
set -e
layer=$1
shift
mount -t tmpfs tmpfs "$layer"
while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
  mknod "$layer/$1" c 0 0
  shift
done
[ "$#" -gt 1 ] || { echo "usage: hide-in-usr-bin.sh LAYER NAME... -- COMMAND [ARG...]" >&2; exit 2; }
shift
mount -t overlay overlay -o "lowerdir=$layer:/usr/bin" /usr/bin
exec "$@"
