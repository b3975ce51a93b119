#!/usr/bin/env bash
# Draws the game's pictures with ImageMagick:
#   titelbild.jpg       the title picture, 400 x 300, baseline colour JPEG
#   titelbild@2x.jpg    the same picture drawn at 800 x 600 and 1200 x 900,
#   titelbild@3x.jpg    for screens at two and three times the scale
#   zifferlix.png       the window icon, 64 x 64
#   zifferlix-256.png   the same icon, 256 x 256, for desktop menus
# The files are kept next to this script; the program embeds the title pictures
# and both icons. Run it again after changing a colour or a number here;
# tests/platform/JpegBildTest.cpp and PixelVerhaeltnisTest.cpp check the
# colours of a few places of the title picture at each size (the sky, the
# chips, an open cell, the badges).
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
# The picture is laid out in the pixels of its 400 x 300 version; titelbild_zeichnen
# draws it at F times that size, every place, length, line and letter multiplied.
B=400
H=300

# A length of the layout in the pixels of the picture being drawn.
mass() { echo $(($1 * F)); }

# A place of the layout in the picture being drawn. ImageMagick's drawing
# places name pixel centres, so a centre of the layout lies (F - 1) / 2
# beyond F times its place; F = 1 leaves every place as it is.
ort() {
    local halbe=$((2 * F * $1 + F - 1))
    if ((halbe % 2)); then
        echo "$((halbe / 2)).5"
    else
        echo $((halbe / 2))
    fi
}

# Appends to the named list the options that centre a text on (x, y).
text_dazu() { # list x y pointsize colour text
    local -n liste=$1
    local versatz
    versatz=$(printf '%+d%+d' "$(mass $(($2 - B / 2)))" "$(mass $(($3 - H / 2)))")
    liste+=(-fill "$5" -pointsize "$(mass "$4")" -gravity center -annotate "$versatz" "$6")
}

# Draws the title picture F times as large as the layout into the file $1.
titelbild_zeichnen() { # file
    local groesse
    groesse=$(mass $B)x$(mass $H)

    # The sky with two soft clouds.
    convert -size "$groesse" gradient:"$HIMMEL_OBEN"-"$HIMMEL_UNTEN" \
        \( -size "$groesse" xc:none -fill 'rgba(255,255,255,0.75)' \
        -draw "ellipse $(ort 52),$(ort 40) $(mass 30),$(mass 13) 0,360" \
        -draw "ellipse $(ort 78),$(ort 32) $(mass 22),$(mass 14) 0,360" \
        -draw "ellipse $(ort 340),$(ort 268) $(mass 34),$(mass 12) 0,360" \
        -draw "ellipse $(ort 366),$(ort 260) $(mass 22),$(mass 13) 0,360" \
        -blur 0x"$(mass 2)" \) -composite "$tmp/himmel.png"

    # The name: rainbow letters in a white and a dark outline.
    local NAME_PT=72
    local NAME_Y=54
    convert -size "$groesse" xc:none -font "$SCHRIFT" -pointsize "$(mass $NAME_PT)" \
        -gravity center -fill black \
        -annotate "$(printf '%+d%+d' 0 "$(mass $((NAME_Y - H / 2)))")" 'Zifferlix' \
        "$tmp/name_maske.png"
    convert xc:'#E53935' xc:'#FB8C00' xc:'#FDD835' xc:'#43A047' xc:'#1E88E5' xc:'#8E24AA' \
        +append -filter Triangle -resize "$groesse"\! "$tmp/regenbogen.png"
    convert "$tmp/regenbogen.png" \( "$tmp/name_maske.png" -alpha extract \) \
        -compose CopyOpacity -composite "$tmp/name.png"
    convert -size "$groesse" xc:none -font "$SCHRIFT" -pointsize "$(mass $NAME_PT)" -gravity center \
        -stroke "$TINTE" -strokewidth "$(mass 12)" -fill "$TINTE" \
        -annotate "$(printf '%+d%+d' "$(mass 2)" "$(mass $((NAME_Y - H / 2 + 3)))")" 'Zifferlix' \
        -stroke white -strokewidth "$(mass 9)" -fill white \
        -annotate "$(printf '%+d%+d' 0 "$(mass $((NAME_Y - H / 2)))")" 'Zifferlix' \
        "$tmp/name_rand.png"

    # The board: 3 x 3 cells of ZELLE pixels from (BRETT_X, BRETT_Y) on a white
    # panel, the yellow player's diagonal covered and one lime chip.
    local ZELLE=50
    local BRETT_X=125
    local BRETT_Y=112
    local ZAHLEN=('0,75' '1,5' '12,3' '3,2' '0,5' '7,25' '2,4' '10,1' '4,8')
    local CHIPS=(gelb '' limone '' gelb '' '' '' gelb)
    local brett=(-stroke "$TINTE" -strokewidth "$(mass 3)" -fill white
        -draw "roundrectangle $(ort $((BRETT_X - 7))),$(ort $((BRETT_Y - 7))) $(ort $((BRETT_X + 3 * ZELLE + 6))),$(ort $((BRETT_Y + 3 * ZELLE + 6))) $(mass 10),$(mass 10)"
        -strokewidth "$(mass 1)" -stroke '#9DB7D5')
    local i mx my
    for i in 1 2; do
        brett+=(-draw "line $(ort $((BRETT_X + i * ZELLE))),$(ort $BRETT_Y) $(ort $((BRETT_X + i * ZELLE))),$(ort $((BRETT_Y + 3 * ZELLE)))"
            -draw "line $(ort $BRETT_X),$(ort $((BRETT_Y + i * ZELLE))) $(ort $((BRETT_X + 3 * ZELLE))),$(ort $((BRETT_Y + i * ZELLE)))")
    done
    brett+=(-strokewidth "$(mass 2)")
    for i in "${!CHIPS[@]}"; do
        mx=$((BRETT_X + (i % 3) * ZELLE + ZELLE / 2))
        my=$((BRETT_Y + (i / 3) * ZELLE + ZELLE / 2))
        case ${CHIPS[$i]} in
        gelb) brett+=(-fill "$GELB" -stroke "$GELB_RAND") ;;
        limone) brett+=(-fill "$LIMONE" -stroke "$LIMONE_RAND") ;;
        *) continue ;;
        esac
        brett+=(-draw "circle $(ort $mx),$(ort $my) $(ort $((mx + 21))),$(ort $my)")
    done
    brett+=(-stroke none -font "$SCHRIFT")
    for i in "${!ZAHLEN[@]}"; do
        mx=$((BRETT_X + (i % 3) * ZELLE + ZELLE / 2))
        my=$((BRETT_Y + (i / 3) * ZELLE + ZELLE / 2))
        text_dazu brett $mx $((my + 1)) 15 "$TINTE" "${ZAHLEN[$i]}"
    done

    # The four kinds of sums on round badges beside the board: plus and minus as
    # letters, the dots of times and divided as round discs.
    local zeichen=(-stroke white -strokewidth "$(mass 3)")
    local ZEICHEN_FARBEN=('#E53935' '#1E88E5' '#43A047' '#8E24AA')
    local ZEICHEN_ORTE=(62 150 62 226 338 150 338 226)
    local zx zy
    for i in 0 1 2 3; do
        zx=${ZEICHEN_ORTE[$((2 * i))]}
        zy=${ZEICHEN_ORTE[$((2 * i + 1))]}
        zeichen+=(-fill "${ZEICHEN_FARBEN[$i]}" -draw "circle $(ort "$zx"),$(ort "$zy") $(ort $((zx + 27))),$(ort "$zy")")
    done
    zeichen+=(-stroke none -font "$SCHRIFT")
    text_dazu zeichen 62 148 40 white '+'
    text_dazu zeichen 62 224 40 white '−'
    zeichen+=(-fill white -draw "circle $(ort 338),$(ort 150) $(ort 343),$(ort 150)"
        -draw "circle $(ort 338),$(ort 217) $(ort 343),$(ort 217)"
        -draw "circle $(ort 338),$(ort 235) $(ort 343),$(ort 235)")

    local unterschrift=(-font "$SCHRIFT")
    text_dazu unterschrift 200 286 17 "$TINTE" 'Bingo mit Kommazahlen'

    convert "$tmp/himmel.png" "$tmp/name_rand.png" -composite "$tmp/name.png" -composite \
        "${brett[@]}" "${zeichen[@]}" "${unterschrift[@]}" \
        -alpha off -strip -type TrueColor -interlace none -sampling-factor 2x2,1x1,1x1 \
        -quality 90 "$1"
}

F=1 titelbild_zeichnen titelbild.jpg
F=2 titelbild_zeichnen titelbild@2x.jpg
F=3 titelbild_zeichnen titelbild@3x.jpg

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

ls -l titelbild.jpg titelbild@2x.jpg titelbild@3x.jpg zifferlix.png zifferlix-256.png
