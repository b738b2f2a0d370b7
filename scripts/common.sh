# Shared by the project's scripts: installing what is missing, a private
# virtual display, and the Wine environment. Source it; it sets nothing else.

TG_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages the build, the tests and the game need.
TG_PACKAGES=(
  cmake make g++ libgtest-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine wine64 wine32:i386
  xvfb xdotool x11-utils imagemagick
  fonts-ipafont-mincho
  clang libclang-rt-14-dev
)

tg_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs, quietly, whichever of the packages given is not installed yet.
tg_install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  if printf '%s\n' "${missing[@]}" | grep -q ':i386$' &&
     ! dpkg --print-foreign-architectures | grep -qx i386; then
    tg_as_root dpkg --add-architecture i386
  fi
  tg_as_root apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive tg_as_root apt-get install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null
}

tg_wine_env() {
  export WINEPREFIX="$1"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
}

# Makes the prefix once; no Mono or Gecko prompts thanks to the overrides.
tg_make_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
}

# Keeps one wineserver for the whole run, with Wine's background services
# started now: started by a test, they would hold its output pipe open.
tg_start_wine() {
  wineserver -p
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

# Starts a private Xvfb and exports DISPLAY; tg_stop_display ends it.
tg_start_display() {
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  TG_XVFB_PID=$!
  export DISPLAY=":$n"
  local i
  for i in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start" >&2
  return 1
}

tg_stop_display() {
  [ -n "${TG_XVFB_PID:-}" ] && kill "$TG_XVFB_PID" 2>/dev/null
  TG_XVFB_PID=
}
