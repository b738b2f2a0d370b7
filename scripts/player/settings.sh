# shellcheck shell=bash disable=SC2034 # globals that the other files read
# What the game's prefix must hold in its registry (the players' fonts, no
# X input method for the game), and readers of Wine's registry files.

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

# What the game's prefix must hold, as values under HKEY_CURRENT_USER, each
# "KEY|NAME=VALUE": the fonts above, and for the game's program alone no X
# input method. Wine's X11 driver hands every key to the desktop's input
# method whatever the program asks, so a Japanese player's method left on
# would turn the game's letters into kana or full-width letters, and Space
# and Enter into its own commands; without it the keys reach the game as
# the keyboard layout's characters, as they do on Windows, where the game
# shuts the input methods out itself (app/input_methods.cpp).
TG_PREFIX_SETTINGS=("${TG_FONT_REPLACEMENTS[@]/#/Software\\Wine\\Fonts\\Replacements|}"
  'Software\Wine\AppDefaults\typing-game.exe\X11 Driver|UseXIM=N')

# A name as Wine writes it in a .reg file: ASCII as it is, other characters
# as \x and four hex digits of UTF-16.
tg_reg_escape() {
  local hex out= i u
  hex=$(printf '%s' "$1" | iconv -f UTF-8 -t UTF-16BE | od -An -tx1 -v | tr -d ' \n')
  for ((i = 0; i < ${#hex}; i += 4)); do
    u=${hex:i:4}
    case "$u" in
      0022 | 005c) out+="\\$(printf "\\x${u:2}")" ;;
      00[2-7][0-9a-f]) out+=$(printf "\\x${u:2}") ;;
      *) out+="\\x$u" ;;
    esac
  done
  printf '%s' "$out"
}

# The values of the key $2 in the registry file $1, as Wine writes them.
tg_reg_values() {
  TG_REG_HEAD="[${2//\\/\\\\}]" awk \
    'index($0, ENVIRON["TG_REG_HEAD"]) == 1 { on = 1; next } on && /^$/ { exit } on' "$1"
}

# The DWORD value $3 of the key $2 in the registry file $1, in decimal;
# nothing when the file lacks it. $2 is a sed pattern of the key's name as
# the file writes it, with its backslashes doubled.
tg_reg_dword() {
  local hex
  hex=$(sed -n "/^\[$2\]/,/^\$/p" "$1" 2>/dev/null |
    sed -n "s/^\"$3\"=dword:\([0-9a-f]\{8\}\)\$/\1/p" | head -n 1)
  [ -z "$hex" ] || echo $((16#$hex))
}
