# shellcheck shell=bash disable=SC2034 # globals that the other files read
# Making the game's prefix, and preparing it at every start: locked,
# checked, made anew when damaged or made by another Wine, its settings set.

# Runs Wine's first start in a new prefix, on a wineserver kept for the
# whole run: the next steps use it at once, with no wait for it to end (the
# registry reaches the disk when it ends); or copies the machine's prefix
# when it fits the record $1 that the prefix is to have (template.sh). A
# prefix is marked as made ("typing-game-ready") only once it is complete,
# fonts included; one that this marks as being made but never ready was cut
# short, and is made anew.
tg_make_prefix() {
  local making="$WINEPREFIX/typing-game-making" log copy=
  if [ -d "$WINEPREFIX" ] && [ -f "$making" ]; then
    echo "The Wine prefix $WINEPREFIX was left half-made: making it anew" >&2
    rm -rf "$WINEPREFIX"
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    tg_lock_state setup
    if [ "$(tg_free_mb)" -lt "$TG_PREFIX_MB" ]; then
      tg_no_space
      return 1
    fi
    log="$WINEPREFIX/wineboot.log"
    if ! mkdir -p "$WINEPREFIX" 2>"$WINEPREFIX.error" || ! : >"$making"; then
      local why
      why=$(cat "$WINEPREFIX.error" 2>/dev/null)
      tg_tell "Could not make the game's Wine prefix $WINEPREFIX: $why. Remove what is in its place, or start the game with XDG_DATA_HOME set to another folder of yours." \
        "ゲームの Wine 環境 $WINEPREFIX を作れませんでした: $why。そこにあるものを削除するか、XDG_DATA_HOME に別の自分のフォルダーを指定してゲームを起動してください。"
      rm -f "$WINEPREFIX.error"
      return 1
    fi
    rm -f "$WINEPREFIX.error"
    ! tg_template_fits "$1" || copy=1
    tg_setup_notice "${copy:+$TG_COPY_SECONDS}"
    if [ -n "$copy" ]; then
      tg_copy_template && return 0
      # A copy cut short (the disk full, the machine's prefix being made
      # anew meanwhile) is made from nothing instead.
      rm -rf "$WINEPREFIX" && mkdir "$WINEPREFIX" && : >"$making" || return 1
    fi
    TG_WINE_STARTED=1
    tg_waited tg_wineserver -p 2>/dev/null || true
    if ! tg_waited wine wineboot -i >"$log" 2>&1 || [ ! -d "$WINEPREFIX/drive_c/windows/system32" ]; then
      if [ "$(tg_free_mb)" -lt 50 ]; then
        rm -rf "$WINEPREFIX"
        tg_no_space
      else
        tg_tell "Wine could not make the game's Wine prefix $WINEPREFIX: $(tail -n 5 "$log")" \
          "Wine がゲームの Wine 環境 $WINEPREFIX を作れませんでした: $(tail -n 5 "$log")"
      fi
      return 1
    fi
  fi
}

# What a new prefix takes on the disk, with room to spare, in MB; and what
# is free where it is made.
TG_PREFIX_MB=1400
tg_free_mb() {
  local d=$WINEPREFIX
  until [ -e "$d" ]; do d=$(dirname "$d"); done
  df -Pm "$d" 2>/dev/null | awk 'NR == 2 { print $4 + 0; f = 1 } END { if (!f) print 1e9 }'
}
tg_no_space() {
  local dir
  dir=$(dirname "$WINEPREFIX")
  tg_tell "Not enough space to set up the game: its Wine prefix needs about $TG_PREFIX_MB MB in $dir, and $(tg_free_mb) MB are free there. Free some space on that disk (df -h $(printf %q "$dir") shows it), or start the game with XDG_DATA_HOME set to a folder on another disk." \
    "ゲームの準備に必要な空き容量がありません: Wine 環境には $dir に約 $TG_PREFIX_MB MB が必要ですが、空きは $(tg_free_mb) MB です。そのディスクの空きを増やすか (df -h $(printf %q "$dir") で確かめられます)、XDG_DATA_HOME に別のディスクのフォルダーを指定してゲームを起動してください。"
}

# What a made prefix records in typing-game-ready: its settings, and the
# Wine $1 that made it.
tg_prefix_record() {
  printf '%s\n' "${TG_PREFIX_SETTINGS[@]}" "made by $1"
}

# Takes the prefix's lock, makes the prefix if needed and sets the players'
# fonts, each once; a made prefix found damaged, or made by another Wine, is
# made anew (the game keeps nothing in it). Leaves the wineserver running
# for tg_start_wine.
tg_prepare_prefix() {
  local ready="$WINEPREFIX/typing-game-ready" want entry key= damage= inherited=
  local wine_now made_by
  # A holder that started this script has checked the prefix, and its
  # registry may not be on disk yet.
  [ "${TG_LOCKED_PREFIX:-}" = "$WINEPREFIX" ] && inherited=1
  # Wine runs only in a prefix of one's own, and this one cannot be removed.
  if [ -e "$WINEPREFIX" ] && [ ! -O "$WINEPREFIX" ]; then
    tg_tell "The game's Wine prefix $WINEPREFIX belongs to the user $(stat -c %U "$WINEPREFIX"), not to you ($(id -un)), and Wine runs only in a prefix of one's own. Have it removed (sudo rm -rf $(printf %q "$WINEPREFIX")), or start the game with XDG_DATA_HOME set to a folder of yours." \
      "ゲームの Wine 環境 $WINEPREFIX はユーザー $(stat -c %U "$WINEPREFIX") のもので、あなた ($(id -un)) のものではありません。Wine は自分の環境でしか動きません。削除してもらうか (sudo rm -rf $(printf %q "$WINEPREFIX"))、XDG_DATA_HOME に自分のフォルダーを指定してゲームを起動してください。"
    return 1
  fi
  tg_lock_prefix || return $?
  # The Wine that made the prefix: one carried to a newer Wine (Debian 12 to
  # 13) would be updated in place behind Wine's own box, and one carried back
  # to an older Wine draws the Japanese key labels as empty boxes.
  wine_now=$(wine --version 2>/dev/null) || wine_now=
  want=$(tg_prefix_record "$wine_now")
  made_by=$(sed -n 's/^made by //p' "$ready" 2>/dev/null) || made_by=
  if [ "$(cat "$ready" 2>/dev/null)" = "$want" ]; then
    [ -n "$inherited" ] || damage=$(tg_prefix_damage)
    [ -n "$damage" ] || return 0
    # Said with the setup's notice, which does not wait for an answer.
    TG_NOTICE_LEAD="The game's Wine prefix $WINEPREFIX was damaged ($damage): it is made anew."
    TG_NOTICE_LEAD_JA="ゲームの Wine 環境 $WINEPREFIX が壊れていたので ($damage)、作り直します。"
    tg_wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  elif [ -n "$made_by" ] && [ "$made_by" != "$wine_now" ]; then
    TG_NOTICE_LEAD="The game's Wine prefix $WINEPREFIX was made by $made_by: it is made anew for $wine_now."
    TG_NOTICE_LEAD_JA="ゲームの Wine 環境 $WINEPREFIX は別の Wine ($made_by) で作られたので、$wine_now 用に作り直します。"
    tg_wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
  fi
  tg_make_prefix "$want" || return 1
  # A copy of the machine's prefix has the settings already.
  if [ "$(cat "$ready" 2>/dev/null)" = "$want" ]; then
    rm -f "$WINEPREFIX/typing-game-making"
    return 0
  fi
  # regedit reads non-ASCII names reliably only from UTF-16 with a BOM.
  {
    printf '\xff\xfe'
    {
      printf 'Windows Registry Editor Version 5.00\r\n'
      for entry in "${TG_PREFIX_SETTINGS[@]}"; do
        [ "${entry%%|*}" = "${key:-}" ] ||
          printf '\r\n[HKEY_CURRENT_USER\\%s]\r\n' "${entry%%|*}"
        key=${entry%%|*} entry=${entry#*|}
        printf '"%s"="%s"\r\n' "${entry%%=*}" "${entry#*=}"
      done
    } | iconv -f UTF-8 -t UTF-16LE
  } >"$WINEPREFIX/drive_c/typing-game-settings.reg"
  TG_WINE_STARTED=1
  if ! tg_waited wine regedit /S 'C:\typing-game-settings.reg' </dev/null >/dev/null 2>&1; then
    tg_tell "regedit could not set the fonts and settings of the game's Wine prefix $WINEPREFIX: start the game again." \
      "regedit がゲームの Wine 環境 $WINEPREFIX のフォントと設定を書き込めませんでした。ゲームをもう一度起動してください。"
    return 1
  fi
  printf '%s\n' "$want" >"$ready"
  rm -f "$WINEPREFIX/typing-game-making"
}
