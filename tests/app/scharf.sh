#!/usr/bin/env bash
# The real program on a screen at a larger scale (QT_SCALE_FACTOR), as on
# school laptops and classroom boards, on a virtual X server: at 2 the
# boards are drawn at the screen's own pixels (along the edges of the
# computer's board, fewer than half of the 2 x 2 blocks that cover one
# pixel of the layout are of one colour; enlarged pixel by pixel they all
# would be), and at 1.5 the
# cells' answers are text drawn at that resolution (smoothed, in many
# shades, where a picture enlarged would have the cell's two colours). The
# title window, the match and the worksheet preview at 2 are kept as
# pictures.
#
#   scharf.sh ZIFFERLIX SCHAERFE_MESSEN OUTPUT_FOLDER
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
messen=$(realpath "${2:?path of schaerfe_messen}")
ausgabe=$(realpath "${3:?folder for the pictures}")

source "$(dirname "$0")/xvfb_hilfen.sh"
XVFB_SCHIRM=2560x1600x24 xvfb_starten

for faktor in 2 1.5; do
    name=programm_$faktor
    log="$arbeit/$name.log"
    starten "$name" LOGINNAME=anna ZIFFERLIX_PROTOKOLL=1 QT_SCALE_FACTOR=$faktor -- "$programm"
    programm_pid=$pid
    warte_auf_fokus '^Zifferlix v1.0 anna$'
    if [ "$faktor" = 2 ]; then
        # Drawn only once it is shown: the menu has to be usable first.
        client_geometrie '^Zifferlix v1.0 anna$'
        import -display "$DISPLAY" -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" "$ausgabe/titel_2.png"
        # The worksheet window with its preview, then back.
        xdotool key alt+o
        xdotool key b
        warte_auf_fokus '^Arbeitsblätter und Bingo-Karten$'
        warte_auf_zeile $'^Blatt\t101\t' "$log"
        client_geometrie '^Arbeitsblätter und Bingo-Karten$'
        sleep 0.5
        import -display "$DISPLAY" -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" \
            "$ausgabe/arbeitsblatt_2.png"
        xdotool key Escape
        warte_auf_fokus '^Zifferlix v1.0 anna$'
    fi
    plus_partie_beginnen anna
    warte_auf_zug 1
    client_geometrie "$titel"
    sleep 0.3
    import -display "$DISPLAY" -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" "$ausgabe/partie_$faktor.png"
    # The left board: 5 cells of 52 and 4 gaps of 6, from (16, 45) of the layout.
    bx=$(awk -v f="$faktor" 'BEGIN { printf "%d", 16 * f }')
    by=$(awk -v f="$faktor" 'BEGIN { printf "%d", 45 * f }')
    bs=$(awk -v f="$faktor" 'BEGIN { printf "%d", 284 * f }')
    if [ "$faktor" = 2 ]; then
        # The person's board carries the keyboard's focus ring, solid bands
        # whose edges lie on the layout's pixels; the computer's board shows
        # the drawing alone.
        read -r _ kanten _ einfarbig _ _ < <("$messen" "$ausgabe/partie_2.png" 2 "$bx" "$by" "$bs" "$bs")
        echo "at 2: $einfarbig of $kanten edge blocks on the person's board (with the focus ring) are of one colour"
        rx=$((bx + 330 * 2))
        read -r _ kanten _ einfarbig _ _ < <("$messen" "$ausgabe/partie_2.png" 2 "$rx" "$by" "$bs" "$bs")
        echo "at 2: $einfarbig of $kanten edge blocks on the computer's board are of one colour"
        [ "$kanten" -gt 500 ] || fehler "only $kanten edge blocks: is the board there?"
        [ $((einfarbig * 2)) -lt "$kanten" ] || fehler "the board is enlarged pixel by pixel"
    else
        # The answer of each cell of the top row: the middle 40 x 20 of the layout.
        for spalte in 1 2 3 4 5; do
            ax=$(awk -v f="$faktor" -v s="$spalte" 'BEGIN { printf "%d", (16 + (s - 1) * 58 + 6) * f }')
            ay=$(awk -v f="$faktor" 'BEGIN { printf "%d", (45 + 16) * f }')
            aw=$(awk -v f="$faktor" 'BEGIN { printf "%d", 40 * f }')
            ah=$(awk -v f="$faktor" 'BEGIN { printf "%d", 20 * f }')
            read -r _ _ _ _ _ farben < <("$messen" "$ausgabe/partie_1.5.png" 1.5 "$ax" "$ay" "$aw" "$ah")
            echo "at 1.5: the answer of cell [$spalte, 1] shows in $farben colours"
            [ "$farben" -ge 6 ] || fehler "the answer of cell [$spalte, 1] is not smoothed text"
        done
    fi
    xdotool key alt+e
    warte_auf_fokus '^Zifferlix v1.0 anna$'
    xdotool key alt+e
    endet_ohne_fehler "$programm_pid"
done
echo "sharp at 2 and 1.5; pictures in $ausgabe"
