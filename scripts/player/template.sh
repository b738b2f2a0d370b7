# shellcheck shell=bash disable=SC2034 # globals that the other files read
# The machine's prefix for its players' first start. Wine takes ten seconds
# or more to make a prefix from nothing, most of it copying some 1.3 GB of
# its DLLs into the prefix, once for each architecture, and registering
# them; copying a made one takes a second or two. The package makes one at
# its install, and again when Wine changes (tg_make_template, as root, into
# a folder no player can write), and each player's first start copies it:
# a prefix of the player's own, never shared while in use.

# The machine's prefix, when there is one (the installed launcher sets it),
# and the first start's seconds with it, as measured.
TG_TEMPLATE=
TG_COPY_SECONDS=3

# Whether the machine's prefix can be copied for a prefix that must be $1
# (its record, typing-game-ready): made by this Wine, with these settings,
# and whole.
tg_template_fits() {
  [ -n "$TG_TEMPLATE" ] && [ "$(cat "$TG_TEMPLATE/typing-game-ready" 2>/dev/null)" = "$1" ] &&
    [ -z "$(WINEPREFIX=$TG_TEMPLATE tg_prefix_damage)" ]
}

# Copies the machine's prefix into $WINEPREFIX, made and empty but for the
# record that it is being made; the copy is checked as a made prefix is.
# Copy-on-write where the file system can; the files become the player's.
tg_copy_template() {
  cp -R --reflink=auto --preserve=mode,timestamps,links -- "$TG_TEMPLATE/." "$WINEPREFIX/" \
    2>"$WINEPREFIX/copy.log" && [ -z "$(tg_prefix_damage)" ] && rm -f "$WINEPREFIX/copy.log"
}

# Makes the machine's prefix in $1, unless the one there fits: beside it,
# then put in its place, so that a first start never copies one half-made,
# and with no display, no home and no locale of whoever installs: made as
# a player's first start makes one from nothing.
tg_make_template() {
  local dir=${1%/} want socket
  umask 022
  unset DISPLAY WAYLAND_DISPLAY
  export HOME=/nonexistent LC_ALL=C.UTF-8
  want=$(tg_prefix_record "$(wine --version 2>/dev/null)")
  TG_TEMPLATE=$dir
  tg_template_fits "$want" && return 0
  TG_TEMPLATE=
  rm -rf "$dir.new" "$dir.old"
  tg_wine_env "$dir.new"
  tg_prepare_prefix || return 1
  # Its registry reaches the disk as its server ends. The server's record
  # of its socket's folder, which is the installer's, goes with that folder.
  tg_stop_wine
  tg_unlock_prefix
  socket=$(cat "$dir.new/wineserver" 2>/dev/null) || socket=
  [[ ! "$socket" =~ ^wine-[A-Za-z0-9]+$ ]] || rm -rf "/tmp/$socket"
  rm -f "$dir.new/wineserver"
  [ ! -e "$dir" ] || mv "$dir" "$dir.old"
  mv "$dir.new" "$dir"
  rm -rf "$dir.old"
}
