#!/usr/bin/env bash
# Where the real pointer may not be moved, a drawn hand glides instead:
# forced here with ZIFFERLIX_HAND=1, the computer plays both sides on a
# virtual X server, a picture taken during its move shows the drawn hand over
# the game window, and the real pointer stays where it was put.
#
#   zeichenhand.sh ZIFFERLIX OUTPUT_FOLDER
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
ausgabe=$(realpath "${2:?folder for the pictures}")

source "$(dirname "$0")/xvfb_hilfen.sh"
xvfb_starten

spiel=$(spielordner programm)
printf 'UserFile=benutzer.txt\n' >"$spiel/wumpel.cfg"
printf 'kind\tPC\n' >"$spiel/benutzer.txt"

starten programm LOGINNAME=kind ZIFFERLIX_HAND=1 -- "$programm" test

warte_auf_fokus '^Zifferlix v1.0 kind$'
xdotool mousemove --sync 10 10
xdotool key alt+p
xdotool key e
warte_auf_fokus 'Plus-Aufgaben'

# The hand's skin colour in the game window (185, 134, 654 x 460).
bild="$arbeit/hand.png"
gefunden=0
for _ in $(seq 300); do
    eval "$(xdotool getmouselocation --shell)"
    [ "$X,$Y" = "10,10" ] || fehler "the real pointer moved to $X,$Y"
    import -display "$DISPLAY" -window root "$bild"
    if [ "$(farben "$bild" 654x460+185+134 | grep -c '^FFF0DC$')" -gt 0 ]; then
        gefunden=1
        break
    fi
    sleep 0.05
done
[ "$gefunden" = 1 ] || fehler "no drawn hand appeared over the game window"
cp "$bild" "$ausgabe/zeichenhand.png"
eval "$(xdotool getmouselocation --shell)"
[ "$X,$Y" = "10,10" ] || fehler "the real pointer moved to $X,$Y"
echo "the drawn hand glides over the game window; the real pointer stays at 10,10"
echo "picture: $ausgabe/zeichenhand.png"
