#!/usr/bin/env bash
# Draws the game's pictures with ImageMagick:
#   titelbild.jpg       the title picture, 400 x 300, baseline colour JPEG
#   zifferlix.png       the window icon, 64 x 64
#   zifferlix-256.png   the same icon, 256 x 256, for desktop menus
# The files are kept next to this script; the program embeds the title picture
# and the small icon. Run it again after changing a colour or a number here;
# tests/platform/JpegBildTest.cpp checks the colours of a few places of the
# title picture (the sky, the chips, an open cell, the plus badge).
set -euo pipefail
cd "$(dirname "$0")"

SCHRIFT=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
if ! command -v convert >/dev/null; then
    echo "convert is missing: install the package imagemagick" >&2
    exit 1
fi
if [ ! -f "$SCHRIFT" ]; then
    echo "$SCHRIFT is missing: install the package fonts-liberation" >&2
    exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Colours: the sky, the board, the players' chips and the texts.
HIMMEL_OBEN='#3FA9F5'
HIMMEL_UNTEN='#D6F1FF'
TINTE='#17407A'
GELB='#FFE000'
GELB_RAND='#D9A400'
LIMONE='#7CE000'
LIMONE_RAND='#3E9A00'

# ---------------------------------------------------------------- title picture
B=400
H=300

# Appends to the named list the options that centre a text on (x, y).
text_dazu() { # list x y pointsize colour text
    local -n liste=$1
    local versatz
    versatz=$(printf '%+d%+d' $(($2 - B / 2)) $(($3 - H / 2)))
    liste+=(-fill "$5" -pointsize "$4" -gravity center -annotate "$versatz" "$6")
}

# The sky with two soft clouds.
convert -size ${B}x${H} gradient:"$HIMMEL_OBEN"-"$HIMMEL_UNTEN" \
    \( -size ${B}x${H} xc:none -fill 'rgba(255,255,255,0.75)' \
    -draw 'ellipse 52,40 30,13 0,360' -draw 'ellipse 78,32 22,14 0,360' \
    -draw 'ellipse 340,268 34,12 0,360' -draw 'ellipse 366,260 22,13 0,360' \
    -blur 0x2 \) -composite "$tmp/himmel.png"

# The name: rainbow letters in a white and a dark outline.
NAME_PT=72
NAME_Y=54
convert -size ${B}x${H} xc:none -font "$SCHRIFT" -pointsize $NAME_PT \
    -gravity center -fill black -annotate +0$((NAME_Y - H / 2)) 'Zifferlix' \
    "$tmp/name_maske.png"
convert xc:'#E53935' xc:'#FB8C00' xc:'#FDD835' xc:'#43A047' xc:'#1E88E5' xc:'#8E24AA' \
    +append -filter Triangle -resize ${B}x${H}\! "$tmp/regenbogen.png"
convert "$tmp/regenbogen.png" \( "$tmp/name_maske.png" -alpha extract \) \
    -compose CopyOpacity -composite "$tmp/name.png"
convert -size ${B}x${H} xc:none -font "$SCHRIFT" -pointsize $NAME_PT -gravity center \
    -stroke "$TINTE" -strokewidth 12 -fill "$TINTE" -annotate +2$((NAME_Y - H / 2 + 3)) 'Zifferlix' \
    -stroke white -strokewidth 9 -fill white -annotate +0$((NAME_Y - H / 2)) 'Zifferlix' \
    "$tmp/name_rand.png"

# The board: 3 x 3 cells of ZELLE pixels from (BRETT_X, BRETT_Y) on a white
# panel, the yellow player's diagonal covered and one lime chip.
ZELLE=50
BRETT_X=125
BRETT_Y=112
ZAHLEN=('0,75' '1,5' '12,3' '3,2' '0,5' '7,25' '2,4' '10,1' '4,8')
CHIPS=(gelb '' limone '' gelb '' '' '' gelb)
brett=(-stroke "$TINTE" -strokewidth 3 -fill white
    -draw "roundrectangle $((BRETT_X - 7)),$((BRETT_Y - 7)) $((BRETT_X + 3 * ZELLE + 6)),$((BRETT_Y + 3 * ZELLE + 6)) 10,10"
    -strokewidth 1 -stroke '#9DB7D5')
for i in 1 2; do
    brett+=(-draw "line $((BRETT_X + i * ZELLE)),$BRETT_Y $((BRETT_X + i * ZELLE)),$((BRETT_Y + 3 * ZELLE))"
        -draw "line $BRETT_X,$((BRETT_Y + i * ZELLE)) $((BRETT_X + 3 * ZELLE)),$((BRETT_Y + i * ZELLE))")
done
brett+=(-strokewidth 2)
for i in "${!CHIPS[@]}"; do
    mx=$((BRETT_X + (i % 3) * ZELLE + ZELLE / 2))
    my=$((BRETT_Y + (i / 3) * ZELLE + ZELLE / 2))
    case ${CHIPS[$i]} in
    gelb) brett+=(-fill "$GELB" -stroke "$GELB_RAND") ;;
    limone) brett+=(-fill "$LIMONE" -stroke "$LIMONE_RAND") ;;
    *) continue ;;
    esac
    brett+=(-draw "circle $mx,$my $((mx + 21)),$my")
done
brett+=(-stroke none -font "$SCHRIFT")
for i in "${!ZAHLEN[@]}"; do
    mx=$((BRETT_X + (i % 3) * ZELLE + ZELLE / 2))
    my=$((BRETT_Y + (i / 3) * ZELLE + ZELLE / 2))
    text_dazu brett $mx $((my + 1)) 15 "$TINTE" "${ZAHLEN[$i]}"
done

# The four kinds of sums on round badges beside the board: plus and minus as
# letters, the dots of times and divided as round discs.
zeichen=(-stroke white -strokewidth 3)
ZEICHEN_FARBEN=('#E53935' '#1E88E5' '#43A047' '#8E24AA')
ZEICHEN_ORTE=(62 150 62 226 338 150 338 226)
for i in 0 1 2 3; do
    zx=${ZEICHEN_ORTE[$((2 * i))]}
    zy=${ZEICHEN_ORTE[$((2 * i + 1))]}
    zeichen+=(-fill "${ZEICHEN_FARBEN[$i]}" -draw "circle $zx,$zy $((zx + 27)),$zy")
done
zeichen+=(-stroke none -font "$SCHRIFT")
text_dazu zeichen 62 148 40 white '+'
text_dazu zeichen 62 224 40 white '−'
zeichen+=(-fill white -draw 'circle 338,150 343,150'
    -draw 'circle 338,217 343,217' -draw 'circle 338,235 343,235')

unterschrift=(-font "$SCHRIFT")
text_dazu unterschrift 200 286 17 "$TINTE" 'Bingo mit Kommazahlen'

convert "$tmp/himmel.png" "$tmp/name_rand.png" -composite "$tmp/name.png" -composite \
    "${brett[@]}" "${zeichen[@]}" "${unterschrift[@]}" \
    -alpha off -strip -type TrueColor -interlace none -sampling-factor 2x2,1x1,1x1 \
    -quality 90 titelbild.jpg

# ------------------------------------------------------------------------- icon
# Drawn at 256 pixels; the small icon is the same picture scaled down.
convert -size 256x256 xc:none \
    \( -size 240x240 gradient:'#5BBEFA'-'#1565C0' \
    \( -size 240x240 xc:black -fill white -draw 'roundrectangle 0,0 239,239 48,48' \) \
    -alpha off -compose CopyOpacity -composite \) -geometry +8+8 -compose Over -composite \
    -fill none -stroke "$TINTE" -strokewidth 6 -draw 'roundrectangle 11,11 244,244 45,45' \
    -fill "$GELB" -stroke "$GELB_RAND" -strokewidth 8 -draw 'circle 128,128 128,38' \
    -stroke none -font "$SCHRIFT" -fill "$TINTE" -pointsize 150 -gravity center \
    -annotate +0+2 'Z' \
    -depth 8 -strip PNG32:zifferlix-256.png
convert zifferlix-256.png -filter Box -resize 64x64 -depth 8 -strip PNG32:zifferlix.png

ls -l titelbild.jpg zifferlix.png zifferlix-256.png
