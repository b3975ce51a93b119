#!/usr/bin/env bash
# Plays a whole match of the computer against itself in the real program on
# a virtual X server, as a teacher would watch it: simple additions chosen
# from the title window's menu with the keyboard, the game window where it
# should stand, the real pointer travelling, chips on both boards while the
# clock runs, the winner's message; Return closes it, Alt+E leaves the game
# window and Alt+E in the title window ends the program with exit code 0.
#
#   computer_partie.sh ZIFFERLIX OUTPUT_FOLDER
#
# OUTPUT_FOLDER receives partie.png (a match in progress), spielfenster.png
# (the game window alone, as docs/spielfenster.png in the README) and
# sieg.png (the winner's message).
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
ausgabe=$(realpath "${2:?folder for the pictures}")

source "$(dirname "$0")/xvfb_hilfen.sh"
xvfb_starten

# A working folder of its own: the user list makes the login "kind" the
# player "PC", so the computer plays both sides; the winner's message tells
# the time.
spiel=$(spielordner programm)
printf 'UserFile=benutzer.txt\nBingoZeit=ja\n' >"$spiel/wumpel.cfg"
printf 'kind\tPC\n' >"$spiel/benutzer.txt"

starten programm LOGINNAME=kind ZIFFERLIX_PROTOKOLL=1 -- "$programm" test
programm_pid=$pid

# The title window; its menu "Plus" (Alt+P) starts simple additions ("e").
warte_auf_fokus '^Zifferlix v1.0 kind$'
xdotool key alt+p
xdotool key e
fenster=$(timeout 20 xdotool search --sync --onlyvisible --name 'Plus-Aufgaben' | head -n1) \
    || fehler "no game window appeared"
eval "$(xdotool getwindowgeometry --shell "$fenster")"
echo "game window at $X,$Y size ${WIDTH}x$HEIGHT"
# Without a window manager there is no frame: the client area is the outer size.
[ "$X,$Y,$WIDTH,$HEIGHT" = "185,134,654,460" ] \
    || fehler "expected the window at 185,134 size 654x460"

# The boards on the screen: paint box at 16, 45 in the window, 286 pixels
# each board, the right one 330 pixels further; the clock's centre at
# (654 div 2, 460 - 80) in the window.
links_board="286x286+$((185 + 16))+$((134 + 45))"
rechts_board="286x286+$((185 + 16 + 330))+$((134 + 45))"
uhr_x=$((185 + 327))
uhr_y=$((134 + 380))

# chips BILD AUSSCHNITT RRGGBB: how many chips of that colour (a chip is a
# disc of about 1700 pixels) stand in that part of the picture.
chips() {
    local punkte
    punkte=$(convert "$1" -crop "$2" +repage -fill black +opaque "#$3" -fill white -opaque "#$3" \
        -format '%[fx:int(mean*w*h+0.5)]' info:)
    echo $((punkte / 1600))
}

# While the match runs: the real pointer moves, and at some moment both
# boards carry at least three chips and the blue clock stands between the
# buttons.
bild="$arbeit/partie.png"
orte=()
gesehen=0
for _ in $(seq 600); do
    kill -0 "$programm_pid" 2>/dev/null || fehler "the program ended during the match"
    ort=$(xdotool getmouselocation | cut -d' ' -f1-2)
    if [ ${#orte[@]} -eq 0 ] || [ "${orte[-1]}" != "$ort" ]; then
        orte+=("$ort")
    fi
    if [ "$gesehen" = 0 ]; then
        import -display "$DISPLAY" -window root "$bild"
        if [ "$(chips "$bild" "$links_board" FFFF00)" -ge 3 ] \
            && [ "$(chips "$bild" "$rechts_board" 00FF00)" -ge 3 ] \
            && [ "$(pixel "$bild" "$uhr_x" "$uhr_y")" = 0000FF ]; then
            cp "$bild" "$ausgabe/partie.png"
            # The game window alone, as the README shows it.
            convert "$bild" -crop 654x460+185+134 +repage "$ausgabe/spielfenster.png"
            gesehen=1
        fi
    fi
    [ "$gesehen" = 1 ] && [ ${#orte[@]} -ge 20 ] && break
    sleep 0.05
done
[ "$gesehen" = 1 ] || fehler "never saw three chips on both boards with the clock"
[ ${#orte[@]} -ge 20 ] || fehler "the pointer hardly moved: ${orte[*]}"
echo "pointer seen at ${#orte[@]} places, from ${orte[0]} to ${orte[-1]}"
echo "picture of the match saved: $ausgabe/partie.png"

# The computer wins one side: its message, caption "Schade!".
sieg=$(timeout 240 xdotool search --sync --onlyvisible --name '^Schade!$' | head -n1) \
    || fehler "no winner's message appeared"
import -display "$DISPLAY" -window root "$ausgabe/sieg.png"
# Its text, as the program's commentary tells it (line breaks as " / ").
text=$(grep $'^Meldung\tSchade!\t' "$arbeit/programm.log" | tail -n1 | cut -f3)
grep -Eq '^Der PC hat gewonnen! /  / Genaue Zeit: / [0-9]{2}:[0-9]{2} Uhr [0-9]{1,2} Sekunden$' <<<"$text" \
    || fehler "the winner's message says '$text'"
echo "winner's message appeared: '$text'; picture saved: $ausgabe/sieg.png"

# Return closes the message; the game window has the focus again and
# Alt+E ("&Ende") closes it: the title window comes back, and its "&Ende"
# ends the program.
xdotool key Return
warte_bis_weg '^Schade!$'
for _ in $(seq 50); do
    grep -q $'^Passknopf\t&Nochmal$' "$arbeit/programm.log" && break
    sleep 0.1
done
grep -q $'^Passknopf\t&Nochmal$' "$arbeit/programm.log" \
    || fehler "the pass button does not read \"&Nochmal\""
xdotool key alt+e
warte_bis_weg 'Plus-Aufgaben'
warte_auf_fokus '^Zifferlix v1.0 kind$'
xdotool key alt+e
endet_ohne_fehler "$programm_pid"
echo "the program ended with exit code 0"
