# Shared by the project's scripts, for the developers: installing what is
# missing, quiet build steps and the locales, over the player's side
# (player/: the Wine prefix with the players' fonts, the lock, a private
# virtual display, starting the game, clean stops), which the Debian
# package ships alone. Source it first thing: it sets the traps that undo,
# on any exit, Ctrl-C or kill, whatever the script has started.

TG_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$TG_ROOT/scripts/player/all.sh"

# --- Debian packages, by what needs them ------------------------------------

# The 32-bit program: what players build and play.
TG_PACKAGES_BUILD32=(cmake make g++-mingw-w64-i686-posix binutils-mingw-w64-i686)
# The 64-bit program.
TG_PACKAGES_BUILD64=(cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
# Wine for the 32-bit program, and the fonts the game is drawn in.
# libxcursor1:i386 lets the 32-bit Wine show the desktop's cursor.
TG_PACKAGES_WINE32=(wine wine32:i386 libxcursor1:i386 fonts-ipafont-mincho fonts-ipafont-gothic)
# A private display (xdpyinfo tells when it is up) and the game's driver
# that plays it there (tools/game-driver on tools/xdrive, built for the host
# in the host sub-build, which with the tests builds the e2e program too:
# GoogleTest).
TG_PACKAGES_DRIVE=(xvfb x11-utils g++ libx11-dev libxtst-dev libxfixes-dev libpng-dev libgtest-dev)
# The Windows tests: GoogleTest (the cross builds compile its sources), Wine
# for the 64-bit program, and a CJK fallback face that many desktops have
# (its Latin letters are all one empty box): the tests must pass beside it.
TG_PACKAGES_TEST=(libgtest-dev wine64 fonts-droid-fallback)
# The host tests and tools, built with the host's compiler (the tools' X
# libraries: TG_PACKAGES_DRIVE); Python for the facts' reader.
TG_PACKAGES_HOST=(cmake make g++ libgtest-dev python3)
# The fuzzer: clang with libFuzzer and the sanitizers' runtime.
TG_PACKAGES_FUZZ=(cmake make clang libclang-rt-14-dev)
# Window managers for the end-to-end runs, one compositing (xfwm4 keeps its
# settings on a session bus, which dbus-run-session starts dbus-daemon for),
# each with a move code of its own.
TG_PACKAGES_WM=(openbox xfwm4 metacity dbus-bin dbus-daemon)
# Wayland compositors, each run nested on the private display with its
# Xwayland for Wine: GNOME's and KDE's (mutter does not pull in Xwayland;
# run.sh finds it with pgrep).
TG_PACKAGES_WAYLAND=(mutter kwin-wayland xwayland procps)
# A Japanese desktop's input methods for their end-to-end runs, which reach
# Wine over XIM, each set up from files alone: fcitx5 (its own XIM module)
# with anthy and with mozc, and ibus (its ibus-x11) with anthy; setxkbmap
# for the Japanese keyboard.
TG_PACKAGES_IM=(fcitx5 fcitx5-anthy fcitx5-mozc ibus ibus-anthy x11-xkb-utils)
# Locale sources, from which the scripts make the Japanese desktop's
# ja_JP.UTF-8 where the machine lacks it (tg_use_locale).
TG_PACKAGES_LOCALE=(locales)
# The release zips: Python takes the builder's uid and gid out of them
# (packaging/strip-zip-owner.py), unzip looks inside for their check and
# file tells how the README reads.
TG_PACKAGES_RELEASE=(python3 unzip file)
# The Debian package (scripts/deb), besides the 64-bit compilers: wine,
# which the cross build's toolchain file asks for; the host compiler and X
# libraries for the game-driver it ships, Python for its icons,
# dpkg-shlibdeps for game-driver's dependencies. lintian, desktop-file-validate and appstreamcli
# (validate, and compose from appstream-compose) check it in the tests.
TG_PACKAGES_DEB=(cmake make wine wine64 g++ libx11-dev libxtst-dev libxfixes-dev libpng-dev python3 dpkg-dev)
TG_PACKAGES_DEB_TEST=(lintian desktop-file-utils appstream appstream-compose)
# The Debian 13 root that the tests also run in (tests/debian13), made from
# the machine's Debian mirror: all else is installed in the root.
TG_PACKAGES_DEBIAN13=(debootstrap)

tg_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whichever of the packages given is not installed yet, saying first
# what it will do; on failure it says what is missing and how to install it
# by hand, and takes back the i386 architecture if it added it.
tg_install_missing() {
  local missing=() pkg add_i386= how=
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if printf '%s\n' "${missing[@]}" | grep -q ':i386$' &&
    ! dpkg --print-foreign-architectures | grep -qx i386; then
    add_i386=1
  fi
  [ "$(id -u)" -eq 0 ] || how=" through sudo"
  echo "Installing Debian packages$how${add_i386:+, adding the i386 architecture for 32-bit Wine}: ${missing[*]}" >&2
  if {
    { [ -z "$add_i386" ] || tg_as_root dpkg --add-architecture i386; } &&
      tg_as_root apt-get update -qq >/dev/null &&
      tg_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}" >/dev/null
  }; then
    return 0
  fi
  if [ -n "$add_i386" ] && [ -z "$(dpkg-query -W -f='${Package}:${Architecture}\n' 2>/dev/null | grep ':i386$')" ]; then
    tg_as_root dpkg --remove-architecture i386 2>/dev/null || true
  fi
  echo "Could not install: ${missing[*]}" >&2
  echo "To install them by hand:${add_i386:+ sudo dpkg --add-architecture i386 &&} sudo apt-get update && sudo apt-get install --no-install-recommends ${missing[*]}" >&2
  return 1
}

# Ends the process whose id the file $1 holds, and removes the file: asked
# to end, it has $2 seconds before it is killed.
tg_end_pid_file() {
  local pid _
  pid=$(cat "$1" 2>/dev/null) || return 0
  rm -f "$1"
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq $(($2 * 10))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}

# Runs a quiet build step; shows its log only when it fails. The log is kept
# under build/, never left behind.
quietly() {
  local log
  mkdir -p "$TG_ROOT/build"
  log=$(mktemp "$TG_ROOT/build/quietly.XXXXXX")
  tg_at_exit "rm -f '$log'"
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}

# --- The locale -----------------------------------------------------------------

# Sets LANG and LC_ALL to the UTF-8 locale $1 (C.UTF-8, ja_JP.UTF-8...). One
# the machine lacks is made with localedef from Debian's sources into the
# folder $2 and found there through LOCPATH: the machine's locales stay as
# they are, no root is needed, and it goes with the folder. Fails, saying
# so, when the locale still does not exist: glibc, and Wine and the input
# methods with it, would run in the C locale without a word.
tg_has_locale() { [ "$(LC_ALL=$1 locale charmap 2>/dev/null)" = UTF-8 ]; }
tg_use_locale() {
  local locale=$1 dir=$2
  if ! tg_has_locale "$locale"; then
    mkdir -p "$dir"
    export LOCPATH=$dir
    [ -f "$dir/$locale/LC_CTYPE" ] ||
      localedef -i "${locale%.UTF-8}" -f UTF-8 "$dir/$locale" >"$dir/localedef.log" 2>&1 || true
    if ! tg_has_locale "$locale"; then
      echo "The locale $locale does not exist, and localedef could not make it in $dir (Debian package: ${TG_PACKAGES_LOCALE[*]}):" >&2
      tail -n 5 "$dir/localedef.log" >&2 2>/dev/null || true
      return 1
    fi
  fi
  export LANG=$locale LC_ALL=$locale
}
