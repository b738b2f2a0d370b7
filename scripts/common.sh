# Shared by the project's scripts: installing what is missing, the Wine
# prefix with the players' fonts, a private virtual display, quiet build
# steps, and clean stops. Source it first thing: it also sets the traps that
# undo, on any exit, Ctrl-C or kill, whatever the script has started.

TG_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# --- Debian packages, by what needs them ------------------------------------

# The 32-bit program: what players build and play.
TG_PACKAGES_BUILD32=(cmake make g++-mingw-w64-i686-posix binutils-mingw-w64-i686)
# The 64-bit program.
TG_PACKAGES_BUILD64=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
# Wine for the 32-bit program, and the fonts the game is drawn in.
TG_PACKAGES_WINE32=(wine wine32:i386 fonts-ipafont-mincho fonts-ipafont-gothic)
# A private display (xdpyinfo tells when it is up) and the X driver that
# plays the game on it (tools/xdrive, built for the host).
TG_PACKAGES_DRIVE=(xvfb x11-utils g++ libx11-dev libxtst-dev libpng-dev)
# The tests: GoogleTest on the host, clang for the fuzzer, Wine for the
# 64-bit program, and a CJK fallback face that many desktops have (its
# Latin letters are all one empty box): the tests must pass beside it.
TG_PACKAGES_TEST=(libgtest-dev clang libclang-rt-14-dev wine64 fonts-droid-fallback)
# The release zips: Python takes the builder's uid and gid out of them
# (packaging/strip-zip-owner.py), unzip looks inside for their check.
TG_PACKAGES_RELEASE=(python3 unzip)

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

# --- Clean stops --------------------------------------------------------------

# Commands run, last registered first, when the script ends in any way.
TG_AT_EXIT=()
tg_at_exit() { TG_AT_EXIT+=("$1"); }
tg_run_at_exit() {
  local i
  for ((i = ${#TG_AT_EXIT[@]} - 1; i >= 0; i--)); do
    eval "${TG_AT_EXIT[i]}" || true
  done
  TG_AT_EXIT=()
}
trap tg_run_at_exit EXIT
# A bare trap on EXIT does not run for a signal; exiting from these does.
# (wineboot swallows Ctrl-C and returns 0: the script must stop on its own.)
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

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

# --- The Wine prefix -------------------------------------------------------------

tg_wine_env() {
  export WINEPREFIX="$1"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
}

# Face names the game asks for, and the one behind Wine's GUI fonts, mapped
# to the IPA fonts. Wine's Tahoma and System font have no Japanese glyphs
# and link to "MS UI Gothic" for them (a Japanese locale uses that face for
# dialogs outright), so naming it gives the dialog and the key labels their
# glyphs under any code page. Replacements rather than SystemLink values:
# Wine rewrites those whenever the locale's code page changes. Without them
# an unmapped face is whatever the machine has: with a CJK fallback face
# such as Droid Sans Fallback, every Latin letter is the same empty box.
TG_FONT_REPLACEMENTS=(
  "MS 明朝=IPAMincho"
  "ＭＳ 明朝=IPAMincho"
  "MS Mincho=IPAMincho"
  "MS UI Gothic=IPAGothic"
)

# Two runs in one prefix share one wineserver, and games on two displays
# that share one take each other's keyboard: a run holds the prefix's lock
# from here to its end, and a second one waits for it, saying why. Scripts
# started by a holder (scripts/test runs scripts/bench in its prefix) see
# TG_LOCKED_PREFIX and go on.
tg_lock_prefix() {
  [ "${TG_LOCKED_PREFIX:-}" = "$WINEPREFIX" ] && return 0
  local lock="${WINEPREFIX%/}.lock"
  mkdir -p "$(dirname "$lock")"
  exec {TG_LOCK_FD}>>"$lock"
  if ! flock -n "$TG_LOCK_FD"; then
    echo "Waiting for another run to end: it uses the Wine prefix $WINEPREFIX (two runs in one prefix share its wineserver and the keyboard)." >&2
    flock "$TG_LOCK_FD"
  fi
  export TG_LOCKED_PREFIX=$WINEPREFIX
}

# Runs Wine's first start in a new prefix. A prefix is marked as made
# ("typing-game-ready") only once it is complete, fonts included; one that
# this marks as being made but never ready was cut short, and is made anew.
tg_make_prefix() {
  local making="$WINEPREFIX/typing-game-making" log
  if [ -d "$WINEPREFIX" ] && [ -f "$making" ]; then
    echo "The Wine prefix $WINEPREFIX was left half-made: making it anew" >&2
    rm -rf "$WINEPREFIX"
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    : >"$making"
    log="$WINEPREFIX/wineboot.log"
    TG_WINE_STARTED=1
    if ! wineboot -i >"$log" 2>&1 || ! wineserver -w || [ ! -f "$WINEPREFIX/system.reg" ]; then
      echo "wineboot could not make the Wine prefix $WINEPREFIX:" >&2
      tail -n 20 "$log" >&2
      return 1
    fi
  fi
}

# Takes the prefix's lock, makes the prefix if needed and sets the players'
# fonts, each once. Call it before tg_start_wine: it waits for the
# wineserver to end.
tg_prepare_prefix() {
  tg_lock_prefix
  local ready="$WINEPREFIX/typing-game-ready" want entry
  want=$(printf '%s\n' "${TG_FONT_REPLACEMENTS[@]}")
  [ "$(cat "$ready" 2>/dev/null)" = "$want" ] && return 0
  tg_make_prefix || return 1
  # regedit reads non-ASCII names reliably only from UTF-16 with a BOM.
  {
    printf '\xff\xfe'
    {
      printf 'Windows Registry Editor Version 5.00\r\n\r\n'
      printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
      for entry in "${TG_FONT_REPLACEMENTS[@]}"; do
        printf '"%s"="%s"\r\n' "${entry%%=*}" "${entry#*=}"
      done
    } | iconv -f UTF-8 -t UTF-16LE
  } >"$WINEPREFIX/drive_c/typing-game-fonts.reg"
  TG_WINE_STARTED=1
  if ! wine regedit /S 'C:\typing-game-fonts.reg' </dev/null >/dev/null 2>&1; then
    echo "regedit could not set the fonts of the Wine prefix $WINEPREFIX" >&2
    return 1
  fi
  wineserver -w
  printf '%s\n' "$want" >"$ready"
  rm -f "$WINEPREFIX/typing-game-making"
}

# Keeps one wineserver for the whole run, with Wine's background services
# started now: started by a test, they would hold its output pipe open. A
# server that this script did not start is left to whoever did.
TG_WINE_STARTED=
tg_start_wine() {
  local rc=0
  wineserver -p || rc=$?
  [ "$rc" -eq 0 ] && TG_WINE_STARTED=1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
tg_stop_wine() {
  [ -n "$TG_WINE_STARTED" ] && [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  TG_WINE_STARTED=
}

# --- A private virtual display -------------------------------------------------

# Starts a private Xvfb and exports DISPLAY; it ends with the script.
# Xvfb picks a free display number itself (-displayfd), so that runs side
# by side never share one; the number comes back through a pipe.
TG_XVFB_PID=
tg_start_display() {
  local fd n= i
  exec {fd}< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
  TG_XVFB_PID=$!
  read -r -t 10 -u "$fd" n || true
  exec {fd}<&-
  if [ -n "$n" ]; then
    export DISPLAY=":$n"
    for i in $(seq 100); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
  fi
  echo "Xvfb did not start" >&2
  return 1
}
tg_stop_display() {
  [ -n "$TG_XVFB_PID" ] && kill "$TG_XVFB_PID" 2>/dev/null
  TG_XVFB_PID=
}

# Wine first, then its display.
tg_at_exit tg_stop_display
tg_at_exit tg_stop_wine
