# shellcheck shell=bash
# A Debian root for running the tests under the Wine that another Debian
# release's players have: Debian 13 (trixie, Wine 10), or unstable (sid),
# made with debootstrap from the machine's own Debian mirror under
# build/debian13/root or build/debian-unstable/root, once, and made anew
# only when its package list or mirror changes. Nothing is installed on the
# machine itself but debootstrap. Runs in it (droot_run) are in mount and
# PID namespaces of their own: whatever they mounted and started goes with
# them, even when the run is killed. Sourced after scripts/common.sh; then
# droot_use picks the release.

# What a Debian 13 root holds: the Wine and fonts that the package's players
# get (fonts-wine, which Debian's Wine recommends, as apt installs
# recommendations), the X libraries that Wine's X11 driver loads when they
# are there, as this machine has them, the display and the libraries of the
# host-built test programs (e2e_test, xdrive), openbox, fcitx5 with anthy,
# the locale sources, the package's own dependencies that the rest lacks
# (gxmessage: the root keeps no package lists for apt to find it), and the
# package test's tools (librsvg2-common for appstreamcli compose to read the
# SVG icon).
DROOT_PACKAGES_DEBIAN13=(wine wine64 wine32:i386 libxcursor1:i386 libxrender1:i386 fonts-wine
  fonts-ipafont-mincho fonts-ipafont-gothic fonts-droid-fallback
  libxrender1 libxi6 libxrandr2 libxcursor1 libxcomposite1 libxinerama1
  xvfb x11-utils x11-xkb-utils libx11-6 libxtst6 libxfixes3 libpng16-16t64
  openbox dbus-bin dbus-daemon fcitx5 fcitx5-anthy locales procps
  gxmessage python3 file lintian desktop-file-utils appstream appstream-compose librsvg2-common)
# An unstable root runs the package test alone: the same, less 32-bit Wine
# (the package asks for 64-bit Wine only), the window manager, the input
# method and the keyboard tools of the end-to-end runs, and gxmessage, which
# unstable no longer has: the package must do without it there.
DROOT_PACKAGES_UNSTABLE=(wine wine64 fonts-wine
  fonts-ipafont-mincho fonts-ipafont-gothic fonts-droid-fallback
  libxrender1 libxi6 libxrandr2 libxcursor1 libxcomposite1 libxinerama1
  xvfb x11-utils libx11-6 libxtst6 libxfixes3 libpng16-16t64 locales procps
  python3 file lintian desktop-file-utils appstream appstream-compose librsvg2-common)

# Picks the release $1, debian13 or unstable: its name in what is said
# (DROOT_NAME), its suite, its folder and root, its packages, and whether
# only the package test runs there (DROOT_DEB_TEST_ONLY). Fails on another.
droot_use() {
  case "$1" in
    debian13)
      DROOT_NAME='Debian 13' DROOT_SUITE=trixie DROOT_DIR=$TG_ROOT/build/debian13 DROOT_DEB_TEST_ONLY=
      DROOT_PACKAGES=("${DROOT_PACKAGES_DEBIAN13[@]}")
      ;;
    unstable)
      DROOT_NAME='Debian unstable' DROOT_SUITE=sid DROOT_DIR=$TG_ROOT/build/debian-unstable DROOT_DEB_TEST_ONLY=1
      DROOT_PACKAGES=("${DROOT_PACKAGES_UNSTABLE[@]}")
      ;;
    *) return 1 ;;
  esac
  DROOT_ROOT=$DROOT_DIR/root
}

# The machine's Debian mirror, as its apt sources name it.
droot_mirror() {
  local uri
  uri=$(awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i !~ /security/) { print $i; exit } }' \
    /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
  [ -n "$uri" ] || uri=$(awk '$1 == "deb" && $2 !~ /^\[/ && $2 !~ /security/ { print $2; exit }' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null)
  echo "${uri:-http://deb.debian.org/debian}"
}

# What the root is made from; a root made from anything else is made anew.
droot_recipe() {
  printf '%s\n' "suite $DROOT_SUITE" "mirror $(droot_mirror)" "${DROOT_PACKAGES[@]}"
}

# Runs "$@" in the root $1 as root, in the current folder when the root
# sees it (one in the checkout), with /proc, /dev, /sys, a /tmp of its
# own and the checkout at its own path, and the folders named in $DROOT_HIDE
# (space-separated, as the root sees them) shown empty. The mounts are
# private to the run's mount namespace and its processes to its PID
# namespace: both end with its first process, which the kernel takes every
# other one with. unshare ignores SIGINT and SIGTERM, and its first process
# goes only with unshare killed: a run cut short (Ctrl-C) kills it at the
# exit, which its wait, in the background, gives way to at once.
DROOT_PID='' DROOT_KILL_SET=''
droot_kill() {
  [ -z "$DROOT_PID" ] || { kill -KILL "$DROOT_PID" && wait "$DROOT_PID"; } 2>/dev/null
  DROOT_PID=
}
droot_run_in() {
  local root=$1 rc=0
  shift
  [ -n "$DROOT_KILL_SET" ] || {
    DROOT_KILL_SET=1
    tg_at_exit droot_kill
  }
  unshare --mount --pid --fork --kill-child --propagation private /bin/sh -ec '
    root=$1 tree=$2; shift 2
    # The root a mount point of its own, as / is: unshare -m in it can then
    # make its mounts private (the package test hides 32-bit Wine so).
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mkdir -p "$root$tree"
    mount --bind "$tree" "$root$tree"
    for hidden in ${DROOT_HIDE:-}; do
      [ ! -d "$root$hidden" ] || mount -t tmpfs -o ro tmpfs "$root$hidden"
    done
    exec chroot "$root" /usr/bin/env -i \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
      /bin/sh -c '\''cd "$1" 2>/dev/null || cd /; shift; exec "$@"'\'' sh "$PWD" "$@"' \
    sh "$root" "$TG_ROOT" "$@" <&0 &
  DROOT_PID=$!
  wait "$DROOT_PID" || rc=$?
  DROOT_PID=
  return $rc
}
droot_run() { droot_run_in "$DROOT_ROOT" "$@"; }

# Holds the root for this run, waiting, saying so, while another one holds
# it: each run has a /tmp of its own, where the package test's lock would
# be, and two would install and remove the package under each other.
droot_lock() {
  mkdir -p "$DROOT_DIR"
  exec {DROOT_LOCK}>>"$DROOT_DIR/run.lock"
  flock -n "$DROOT_LOCK" || {
    echo "Waiting for another run in the $DROOT_NAME root to end" >&2
    flock "$DROOT_LOCK"
  }
}

# Makes the root when it is missing or made from another recipe: into a
# folder beside it, renamed once complete, so that a make cut short is
# never taken for a root. Says how long it took. Returns 3, saying so, when
# the mirror has no release file for the suite (not there, or not
# reachable), 4 when debootstrap or apt fails on it. A release file past its Valid-Until (a mirror that is a
# snapshot, or no longer updated) is said and used all the same.
droot_make_root() {
  local new=$DROOT_DIR/root.new recipe start=$SECONDS mirror release valid apt_options=
  recipe=$(droot_recipe)
  [ "$(cat "$DROOT_ROOT/typing-game-recipe" 2>/dev/null)" = "$recipe" ] && return 0
  tg_install_missing "${TG_PACKAGES_DEBIAN13[@]}" || return 1
  mirror=$(droot_mirror)
  mkdir -p "$DROOT_DIR"
  release=$DROOT_DIR/Release
  wget -q -T 30 -t 2 -O "$release" "$mirror/dists/$DROOT_SUITE/Release" || {
    rm -f "$release"
    echo "$DROOT_NAME's archive cannot be reached: no $mirror/dists/$DROOT_SUITE/Release" >&2
    return 3
  }
  valid=$(sed -n 's/^Valid-Until: //p' "$release")
  if [ -n "$valid" ] && [ "$(date -d "$valid" +%s)" -lt "$(date +%s)" ]; then
    echo "$DROOT_NAME's Release is stale ($(sed -n 's/^Date: //p' "$release"), valid until $valid): made without apt's date check" >&2
    apt_options='-o Acquire::Check-Valid-Until=false'
  fi
  echo "Making the $DROOT_NAME root $DROOT_ROOT (debootstrap $DROOT_SUITE from $mirror)" >&2
  rm -rf "$new" "$DROOT_ROOT"
  mkdir -p "$new"
  tg_at_exit "rm -rf '$new'"
  # In a mount namespace of its own: debootstrap may leave /proc mounted.
  unshare --mount --propagation private \
    debootstrap --variant=minbase --arch=amd64 "$DROOT_SUITE" "$new" "$mirror" \
    >"$DROOT_DIR/debootstrap.log" 2>&1 || {
    tail -n 20 "$DROOT_DIR/debootstrap.log" >&2
    return 4
  }
  cp /etc/resolv.conf "$new/etc/resolv.conf"
  # No services started by the packages' scripts, no documentation.
  printf '#!/bin/sh\nexit 101\n' >"$new/usr/sbin/policy-rc.d"
  chmod 755 "$new/usr/sbin/policy-rc.d"
  printf '%s\n' 'path-exclude /usr/share/doc/*' 'path-include /usr/share/doc/*/copyright' \
    'path-exclude /usr/share/man/*' 'path-exclude /usr/share/locale/*' >"$new/etc/dpkg/dpkg.cfg.d/typing-game-lean"
  droot_run_in "$new" sh -ec '
    apt_options=$1
    shift
    ! printf "%s\n" "$@" | grep -q ":i386\$" || dpkg --add-architecture i386
    apt-get $apt_options update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"
    apt-get clean
    rm -rf /var/lib/apt/lists/*debian.org_*' sh "$apt_options" "${DROOT_PACKAGES[@]}" >"$DROOT_DIR/apt.log" 2>&1 || {
    tail -n 30 "$DROOT_DIR/apt.log" >&2
    return 4
  }
  printf '%s\n' "$recipe" >"$new/typing-game-recipe"
  mv "$new" "$DROOT_ROOT"
  echo "Made the $DROOT_NAME root in $((SECONDS - start)) s: $(du -xsh "$DROOT_ROOT" | cut -f1)" >&2
}
