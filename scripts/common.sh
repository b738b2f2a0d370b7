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
  libx11-dev libxtst-dev libpng-dev
  fonts-ipafont-mincho fonts-ipafont-gothic
  clang libclang-rt-14-dev
  python3 unzip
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

# Face names the game asks for, and the one behind Wine's GUI fonts, mapped
# to the IPA fonts. Wine's Tahoma and System font have no Japanese glyphs
# and link to "MS UI Gothic" for them (a Japanese locale uses that face for
# dialogs outright), so naming it gives the dialog and the key labels their
# glyphs under any code page. Replacements rather than SystemLink values:
# Wine rewrites those whenever the locale's code page changes.
TG_FONT_REPLACEMENTS=(
  "MS 明朝=IPAMincho"
  "ＭＳ 明朝=IPAMincho"
  "MS Mincho=IPAMincho"
  "MS UI Gothic=IPAGothic"
)

# Makes the prefix and sets its fonts, each once; call it before
# tg_start_wine (it waits for the wineserver to end).
tg_prepare_prefix() {
  tg_make_prefix
  local stamp="$WINEPREFIX/typing-game-fonts" want entry
  want=$(printf '%s\n' "${TG_FONT_REPLACEMENTS[@]}")
  [ "$(cat "$stamp" 2>/dev/null)" = "$want" ] && return 0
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
  wine regedit /S 'C:\typing-game-fonts.reg' </dev/null >/dev/null 2>&1
  wineserver -w
  printf '%s\n' "$want" >"$stamp"
}

# Keeps one wineserver for the whole run, with Wine's background services
# started now: started by a test, they would hold its output pipe open.
tg_start_wine() {
  wineserver -p
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

# Starts a private Xvfb and exports DISPLAY; tg_stop_display ends it.
# Xvfb picks a free display number itself (-displayfd), so that runs side
# by side never share one.
tg_start_display() {
  local out n= i
  out=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out" >/dev/null 2>&1 &
  TG_XVFB_PID=$!
  for i in $(seq 100); do
    n=$(cat "$out")
    [ -n "$n" ] && break
    sleep 0.1
  done
  rm -f "$out"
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
  [ -n "${TG_XVFB_PID:-}" ] && kill "$TG_XVFB_PID" 2>/dev/null
  TG_XVFB_PID=
}
