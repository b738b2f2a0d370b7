# shellcheck shell=bash
# Wine's environment for the game's prefix, and its wineserver: found as
# Wine finds it, kept for a whole run and waited for at the end.

# No Mono or Gecko installer prompts; and no winemenubuilder, which would
# write Wine's menu folders and file types into the player's desktop.
tg_wine_env() {
  export WINEPREFIX="$1"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # Debian 13's wineserver (Wine 10) aborts at its start whenever TMPDIR is
  # set, to any folder or none, as libpam-tmpdir sets it for each login:
  # Wine runs without it, and keeps its temporary folder in /tmp.
  unset TMPDIR
}

# Runs the wineserver of the `wine` on PATH. Debian's Wine 10 has no
# /usr/bin/wineserver: it is in Wine's library folder, where its loader
# finds it too. Looked for as Wine looks: $WINESERVER, beside wine (an
# upstream build's bin/, or where its link leads), then PATH, then the
# library folders.
TG_WINESERVER=
tg_wineserver() {
  if [ -z "$TG_WINESERVER" ]; then
    local wine c
    wine=$(command -v wine) || {
      echo "No wine command: Wine is not installed" >&2
      return 127
    }
    for c in "${WINESERVER:-}" "$(dirname "$wine")/wineserver" \
      "$(dirname "$(readlink -f "$wine")")/wineserver" "$(command -v wineserver)" \
      /usr/lib/x86_64-linux-gnu/wine/wineserver /usr/lib/wine/wineserver \
      /usr/lib/i386-linux-gnu/wine/wineserver /usr/lib64/wine/wineserver \
      /usr/libexec/wine/wineserver; do
      [ -n "$c" ] && [ -f "$c" ] && [ -x "$c" ] && TG_WINESERVER=$c && break
    done
    [ -n "$TG_WINESERVER" ] || {
      echo "No wineserver found for $wine (not on PATH, nor in Wine's library folder)" >&2
      return 127
    }
  fi
  "$TG_WINESERVER" "$@"
}

# Keeps one wineserver for the whole run, with Wine's background services
# started now: started by a test, they would hold its output pipe open. A
# server that this script did not start is left to whoever did.
TG_WINE_STARTED=
tg_start_wine() {
  local rc=0
  tg_wineserver -p || rc=$?
  [ "$rc" -eq 0 ] && TG_WINE_STARTED=1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
# Waits for the server to be gone: it writes the registry as it ends, and
# the next run, free to start once this one has ended, reads it.
tg_stop_wine() {
  [ -n "$TG_WINE_STARTED" ] && [ -n "${WINEPREFIX:-}" ] &&
    { tg_wineserver -k 2>/dev/null; tg_wineserver -w 2>/dev/null; }
  TG_WINE_STARTED=
}
