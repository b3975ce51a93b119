#!/usr/bin/env bash
# A match in Vollbild on a classroom board's screen of 1920 x 1080, in the
# real program on a virtual X server: started with --vollbild, the game
# window covers the screen and its client area, as laid out, is enlarged
# evenly to the screen's height; the computer's pointer ends on the
# enlarged cell it covers, and a click where the enlarged cell shows
# chooses it (a yellow chip there). F11 gives the usual window back, F11
# enlarges it again, Esc gives it back. The pictures are kept.
#
#   vollbild.sh ZIFFERLIX OUTPUT_FOLDER
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
ausgabe=$(realpath "${2:?folder for the pictures}")

source "$(dirname "$0")/xvfb_hilfen.sh"
XVFB_SCHIRM=1920x1080x24 xvfb_starten

log="$arbeit/programm.log"
starten programm LOGINNAME=anna ZIFFERLIX_PROTOKOLL=1 -- "$programm" --vollbild
programm_pid=$pid

plus_partie_beginnen anna
client_geometrie "$titel"
[ "$WIDTH" = 1920 ] && [ "$HEIGHT" = 1080 ] \
    || fehler "the game window is ${WIDTH}x$HEIGHT, not the screen"
fx=$X
fy=$Y

# The client area as laid out is 654 x 460; enlarged to the screen's
# height, centred across it.
zoom=$(awk 'BEGIN { print 1080 / 460 }')
ecke_x=$(awk -v z="$zoom" 'BEGIN { print (1920 - 654 * z) / 2 }')
hoch=$(awk -v z="$zoom" 'BEGIN { printf "%d", 460 * z }')
[ "$hoch" -ge 864 ] || fehler "the match fills only $hoch of 1080 rows"
# A point of the layout (x, y) on the screen.
schirm_x() { awk -v x="$1" -v z="$zoom" -v e="$ecke_x" -v f="$fx" 'BEGIN { printf "%d", f + e + x * z }'; }
schirm_y() { awk -v y="$1" -v z="$zoom" -v f="$fy" 'BEGIN { printf "%d", f + y * z }'; }
# A cell's centre of the layout: the paint box at (16, 45), cells 58 apart.
zelle_lx() { echo $((16 + ${2:-0} + ($1 - 1) * 58 + 26)); }
zelle_ly() { echo $((45 + ($1 - 1) * 58 + 26)); }

warte_auf_zug 1
sleep 0.3
import -display "$DISPLAY" -window root "$ausgabe/vollbild.png"
# The boards' edge lines: the left board's first cell begins at 16 + 0 of
# the layout and is drawn, enlarged, at the place the zoom gives.
echo "Vollbild: ${WIDTH}x$HEIGHT, the layout enlarged $zoom times, the match $hoch rows high"

gedeckt=0
computer=0
for _ in $(seq 16); do
    zug=$(zuege)
    spieler=$(letzter_zug 2)
    zelle=$(letzter_zug 5)
    if [ "$spieler" = PC ]; then
        # The computer's pointer ends on the enlarged cell it covers.
        warte_auf_zug $((zug + 1))
        if [ "$zelle" != keine ]; then
            spalte=$(echo "$zelle" | tr -d '[],' | cut -d' ' -f1)
            zeile=$(echo "$zelle" | tr -d '[],' | cut -d' ' -f2)
            eval "$(xdotool getmouselocation --shell)"
            links=$(schirm_x $(($(zelle_lx "$spalte" 330) - 26)))
            rechts=$(schirm_x $(($(zelle_lx "$spalte" 330) + 26)))
            oben=$(schirm_y $(($(zelle_ly "$zeile") - 26)))
            unten=$(schirm_y $(($(zelle_ly "$zeile") + 26)))
            [ "$X" -ge "$links" ] && [ "$X" -le "$rechts" ] && [ "$Y" -ge "$oben" ] \
                && [ "$Y" -le "$unten" ] \
                || fehler "the computer's pointer ended at $X,$Y, not on cell $zelle ($links..$rechts, $oben..$unten)"
            computer=$((computer + 1))
        fi
        continue
    fi
    if [ "$zelle" = keine ]; then
        xdotool key alt+p
        warte_auf_zug $((zug + 1))
        continue
    fi
    spalte=$(echo "$zelle" | tr -d '[],' | cut -d' ' -f1)
    zeile=$(echo "$zelle" | tr -d '[],' | cut -d' ' -f2)
    x=$(schirm_x "$(zelle_lx "$spalte")")
    y=$(schirm_y "$(zelle_ly "$zeile")")
    xdotool mousemove "$x" "$y" click 1
    warte_auf_zug $((zug + 1))
    xdotool mousemove 5 5
    import -display "$DISPLAY" -window root "$ausgabe/vollbild_richtig.png"
    # Left of the answer, still on the enlarged chip.
    [ "$(pixel "$ausgabe/vollbild_richtig.png" "$(schirm_x $(($(zelle_lx "$spalte") - 17)))" "$y")" = FFFF00 ] \
        || fehler "no yellow chip on the enlarged cell $zelle"
    gedeckt=$((gedeckt + 1))
    [ "$gedeckt" -ge 2 ] && [ "$computer" -ge 1 ] && break
done
[ "$gedeckt" -ge 1 ] || fehler "no cell chosen by a click in Vollbild"
[ "$computer" -ge 1 ] || fehler "the computer covered no cell"
echo "clicks on enlarged cells: $gedeckt; the computer's pointer on its enlarged cell: $computer"

# F11: the usual window; F11 again: Vollbild; Esc: the usual window. In
# anna's turn: switching is no new turn, the task stays.
for _ in $(seq 300); do
    [ "$(letzter_zug 2)" != PC ] && break
    sleep 0.05
done
[ "$(letzter_zug 2)" != PC ] || fehler "anna's turn never came"
zuege_vorher=$(zuege)
for schritt in F11=654x460 F11=1920x1080 Escape=654x460; do
    taste=${schritt%=*}
    erwartet=${schritt#*=}
    xdotool key "$taste"
    for _ in $(seq 100); do
        client_geometrie "$titel"
        [ "${WIDTH}x$HEIGHT" = "$erwartet" ] && break
        sleep 0.05
    done
    [ "${WIDTH}x$HEIGHT" = "$erwartet" ] \
        || fehler "after $taste the window is ${WIDTH}x$HEIGHT, not $erwartet"
    [ "$(zuege)" = "$zuege_vorher" ] || fehler "after $taste a new turn began"
    echo "after $taste: ${WIDTH}x$HEIGHT"
done
xdotool mousemove 6 6
[ "$(zuege)" = "$zuege_vorher" ] || fehler "switching Vollbild began a new turn"
echo "switching Vollbild three times kept turn $zuege_vorher"

xdotool key alt+e
warte_auf_fokus '^Zifferlix v1.0 anna$'
xdotool key alt+e
endet_ohne_fehler "$programm_pid"
echo "the program ended with exit code 0"
