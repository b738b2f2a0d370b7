# shellcheck shell=bash
# The check of a made prefix, at every start.

# What a made prefix must still hold, checked at each start in a few
# milliseconds: the registry, whole, the loader's DLLs, drive C:, the stamp
# that spares Wine's update of the prefix (without it Wine redoes the update
# on every start), and the fonts' replacements; and it must not come from a
# newer Wine than this one, whose registry an older Wine misreads (the
# game's fonts among it). Prints what is wrong, or nothing.
tg_prefix_damage() {
  local p=$WINEPREFIX f entry key
  for f in system.reg user.reg .update-timestamp drive_c/windows/system32/kernel32.dll \
    dosdevices/c:/windows; do
    [ -e "$p/$f" ] || {
      echo "$f is missing"
      return
    }
  done
  grep -q '^#arch=win64' "$p/system.reg" && [ ! -e "$p/drive_c/windows/syswow64/kernel32.dll" ] &&
    [ -e "$p/drive_c/windows/syswow64" ] && {
    echo "drive_c/windows/syswow64/kernel32.dll is missing"
    return
  }
  # Wine reads a registry file up to what it cannot parse and drops the
  # rest. One cut short ends inside a line, or before the System branch,
  # which system.reg holds last.
  for f in system.reg user.reg; do
    { [ -z "$(tail -c 1 "$p/$f")" ] &&
      ! LC_ALL=C grep -aqv '^\(WINE REGISTRY Version 2$\|\[\|"\|@\|#\|;;\|$\|  \)' "$p/$f"; } || {
      echo "$f is cut short or unreadable"
      return
    }
  done
  grep -q '^#arch=' "$p/system.reg" && grep -q '^\[System\\\\' "$p/system.reg" || {
    echo "system.reg is cut short or unreadable"
    return
  }
  for entry in "${TG_PREFIX_SETTINGS[@]}"; do
    key=${entry%%|*} entry=${entry#*|}
    tg_reg_values "$p/user.reg" "$key" |
      grep -qxF "\"$(tg_reg_escape "${entry%%=*}")\"=\"${entry#*=}\"" || {
      echo "the setting ${entry%%=*} of $key is missing"
      return
    }
  done
}
