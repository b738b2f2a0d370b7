# shellcheck shell=bash disable=SC2034 # globals that the other files read
# The desktop's scale, given to the prefix as its DPI.

# The desktop's scale as the DPI a Windows desktop would have, printed:
# Xft.dpi from the X resources (the desktops set it, for X and Xwayland
# programs alike), else GDK_SCALE times 96, else 96; never the X screen's
# size in millimetres, which Xvfb and many drivers report wrong. Rounded to
# the nearest of Windows' 96, 120, 144 and 192 (100 to 200 %). The resources
# are read off the root window (RESOURCE_MANAGER, what xrdb -query shows)
# with xprop, from x11-utils.
tg_desktop_dpi() {
  local dpi
  dpi=$(xprop -root RESOURCE_MANAGER 2>/dev/null |
    awk '{ n = split($0, r, /\\n|"/); for (i = 1; i <= n; i++)
           if (r[i] ~ /^Xft\.dpi:/) { sub(/^Xft\.dpi:(\\t| )*/, "", r[i]); print r[i]; exit } }' ||
    true)
  [[ "$dpi" =~ ^[0-9]+(\.[0-9]+)?$ ]] || dpi=
  [ -n "$dpi" ] || ! [[ "${GDK_SCALE:-}" =~ ^[0-9]+$ ]] || dpi=$((GDK_SCALE * 96))
  awk -v d="${dpi:-96}" 'BEGIN { print d < 108 ? 96 : d < 132 ? 120 : d < 168 ? 144 : 192 }'
}

# Sets the prefix's DPI to $1 when it is not that already: LogPixels in the
# user's Control Panel\Desktop, which Wine reads as a program starts, for its
# scale and its fonts', and else the machine's (96 in a new prefix). Read
# from the registry as the last wineserver left it, so that a reg.exe run,
# about a second, is spared at most starts, a new prefix's at 96 too.
tg_set_log_pixels() {
  local now
  now=$(tg_reg_dword "$WINEPREFIX/user.reg" 'Control Panel\\\\Desktop' LogPixels)
  [ -n "$now" ] || now=$(tg_reg_dword "$WINEPREFIX/system.reg" \
    'System\\\\CurrentControlSet\\\\Hardware Profiles\\\\Current\\\\Software\\\\Fonts' LogPixels)
  [ "${now:-96}" != "$1" ] || return 0
  TG_WINE_STARTED=1
  tg_waited wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$1" /f </dev/null >/dev/null 2>&1 || {
    tg_tell "Could not set the game's scale in its Wine prefix $WINEPREFIX"
    return 1
  }
  # Wine 10 keeps the scale that the prefix's running processes (the
  # desktop's, Wine's services) started with: on the first start, after the
  # prefix was made, the game came up at 96 on a desktop at 200 %. They are
  # ended; the next Wine process starts them anew at the new scale.
  tg_stop_wine
}
