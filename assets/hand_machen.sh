#!/usr/bin/env bash
# Draws the pointing hand that glides over the game window where the
# program may not move the real mouse pointer: hand.png, 32 x 40, white
# with a dark outline on a transparent background, the tip of the index
# finger at (12, 1). Drawn four times larger and scaled down for smooth
# edges; from the same drawing hand@2x.png (64 x 80) and hand@3x.png
# (96 x 120) for screens at two and three times the scale, the tip at twice
# and three times the place. The program embeds the files.
set -euo pipefail
cd "$(dirname "$0")"

if ! command -v convert >/dev/null; then
    echo "convert is missing: install the package imagemagick" >&2
    exit 1
fi

HAUT='#FFF0DC'
RAND='#1A1A1A'
# Each shape is drawn filled with its outline; the later ones lie on top,
# so the fingers keep their lines against the palm.
hand_zeichnen() { # size file
    convert -size 128x160 xc:none \
        -fill "$HAUT" -stroke "$RAND" -strokewidth 6 \
        -draw "roundrectangle 8,86 52,122 18,18" \
        -draw "roundrectangle 30,64 114,154 24,24" \
        -draw "roundrectangle 96,72 118,118 11,11" \
        -draw "roundrectangle 78,62 100,116 11,11" \
        -draw "roundrectangle 58,56 82,114 12,12" \
        -draw "roundrectangle 36,4 62,112 13,13" \
        -stroke none -draw "rectangle 40,100 58,118" \
        -filter Lanczos -resize "$1" \
        -define png:color-type=6 -strip "$2"
    echo "$2: $(identify -format '%wx%h' "$2")"
}
hand_zeichnen 32x40 hand.png
hand_zeichnen 64x80 hand@2x.png
hand_zeichnen 96x120 hand@3x.png
