#!/usr/bin/env bash
# A child plays against the computer in the real program on a virtual X
# server, with keyboard and mouse only: "einfache Plus-Aufgaben" chosen with
# the accelerators, the settings confirmed with Return, a wrong click and its
# message with the task and its answer, the computer's pointer travelling to
# its target, then correct clicks (a yellow chip) or passes with Alt+P.
# The program's commentary (ZIFFERLIX_PROTOKOLL) tells each turn's task, its
# answer and the cell that carries it. With FENSTERMANAGER=openbox the same
# is played with a window manager.
#
#   mensch_spielt.sh ZIFFERLIX OUTPUT_FOLDER
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
ausgabe=$(realpath "${2:?folder for the pictures}")

source "$(dirname "$0")/xvfb_hilfen.sh"
xvfb_starten

log="$arbeit/programm.log"
starten programm LOGINNAME=anna ZIFFERLIX_PROTOKOLL=1 -- "$programm"
programm_pid=$pid



# 1. The title window; Alt+P, E: "&Plus", "&einfache Plus-Aufgaben".
warte_auf_fokus '^Zifferlix v1.0 anna$'
xdotool key alt+p
xdotool key e
# The left player is "Mensch": the settings come first; Return confirms.
warte_auf_fokus '^Einstellungen$'
xdotool key Return
warte_auf_fokus '^einfache Plus-Aufgaben - Anfänger-Level$'
client_geometrie '^einfache Plus-Aufgaben - Anfänger-Level$'
fx=$X
fy=$Y
fh=$HEIGHT
warte_auf_zug 1
[ "$(letzter_zug 2)" = Mensch ] || fehler "the first turn is not the left player's"

# The task stands under the left board, nothing under the right one.
import -display "$DISPLAY" -window root "$ausgabe/start.png"
unter_links="280x26+$((fx + 16))+$((fy + 345))"
unter_rechts="280x26+$((fx + 16 + 330))+$((fy + 345))"
farben "$ausgabe/start.png" "$unter_links" | grep -q '^000000$' \
    || fehler "no task under the left board"
farben "$ausgabe/start.png" "$unter_rechts" | grep -q '^000000$' \
    && fehler "a task under the right board"
echo "the task '$(letzter_zug 3)' stands under the left board"

# 2. A wrong click: a cell other than the one with the answer.
if [ "$(letzter_zug 5)" = "[1, 1]" ]; then falsch=(2 1); else falsch=(1 1); fi
aufgabe=$(letzter_zug 3)
loesung=$(letzter_zug 4)
xdotool mousemove "$(zelle_x "${falsch[0]}")" "$(zelle_y "${falsch[1]}")" click 1
warte_auf_fokus '^Fehler$'
import -display "$DISPLAY" -window root "$ausgabe/falsch.png"
meldung=$(grep $'^Meldung\tFehler\t' "$log" | tail -n1 | cut -f3)
[ "$meldung" = "Schade! Das war leider falsch! / $aufgabe$loesung" ] \
    || fehler "the message says '$meldung'"
echo "a wrong click: '$meldung'"

# Return closes it; the computer's turn: the real pointer travels to its cell
# or to "Ich passe".
zug=$(zuege)
xdotool key Return
warte_auf_zug $((zug + 1))
[ "$(letzter_zug 2)" = PC ] || fehler "after the wrong click it is not the computer's turn"
ziel=$(letzter_zug 5)
if [ "$ziel" = keine ]; then
    # The pass button's centre: 135 + 28 in the window, 33 high, 10 above the bottom.
    ziel_x=$((fx + 135 + 28))
    ziel_y=$((fy + fh - 10 - 33 + 16))
else
    spalte=$(echo "$ziel" | tr -d '[],' | cut -d' ' -f1)
    zeile=$(echo "$ziel" | tr -d '[],' | cut -d' ' -f2)
    ziel_x=$(zelle_x "$spalte" 330)
    ziel_y=$(zelle_y "$zeile")
fi
abstaende=()
for _ in $(seq 400); do
    eval "$(xdotool getmouselocation --shell)"
    abstaende+=($(((X - ziel_x) * (X - ziel_x) + (Y - ziel_y) * (Y - ziel_y))))
    [ "$(zuege)" -gt $((zug + 1)) ] && break
    sleep 0.02
done
[ "$(zuege)" -gt $((zug + 1)) ] || fehler "the computer did not finish its move"
# Read once more now that the move is over: a reading taken just before its
# end may be stale on a busy machine.
eval "$(xdotool getmouselocation --shell)"
abstaende+=($(((X - ziel_x) * (X - ziel_x) + (Y - ziel_y) * (Y - ziel_y))))
erster=${abstaende[0]}
letzter=${abstaende[-1]}
[ "$letzter" -le 400 ] || fehler "the pointer ended ${letzter} (squared pixels) from the target $ziel"
[ "$erster" -gt "$letzter" ] || fehler "the pointer did not travel towards $ziel"
echo "the computer's pointer travelled to $ziel (${#abstaende[@]} readings)"

# 3. Correct moves: the cell with the answer is clicked and shows a yellow
# chip; without one, Alt+P passes and the computer is next.
gedeckt=0
gepasst=0
for _ in $(seq 12); do
    warte_auf_zug $((zug + 2))
    zug=$(zuege)
    [ "$(letzter_zug 2)" = Mensch ] || fehler "turn $zug is not the person's"
    zelle=$(letzter_zug 5)
    if [ "$zelle" = keine ]; then
        xdotool key alt+p
        warte_auf_zug $((zug + 1))
        [ "$(letzter_zug 2)" = PC ] || fehler "a pass did not hand the turn on"
        gepasst=$((gepasst + 1))
    else
        spalte=$(echo "$zelle" | tr -d '[],' | cut -d' ' -f1)
        zeile=$(echo "$zelle" | tr -d '[],' | cut -d' ' -f2)
        x=$(zelle_x "$spalte")
        y=$(zelle_y "$zeile")
        xdotool mousemove "$x" "$y" click 1
        warte_auf_zug $((zug + 1))
        # Move the pointer away from the chip before looking at it.
        xdotool mousemove 5 5
        import -display "$DISPLAY" -window root "$ausgabe/richtig.png"
        [ "$(pixel "$ausgabe/richtig.png" $((x - 12)) "$y")" = FFFF00 ] \
            || fehler "no yellow chip on cell $zelle"
        gedeckt=$((gedeckt + 1))
    fi
    [ "$gedeckt" -ge 2 ] && break
done
[ "$gedeckt" -ge 1 ] || fehler "no correct click in 12 turns"
echo "correct clicks with a yellow chip: $gedeckt, passes: $gepasst"

# Leave: Alt+E in the game window, then in the title window.
warte_auf_zug $((zug + 2))
warte_auf_fokus '^einfache Plus-Aufgaben - Anfänger-Level$'
xdotool key alt+e
warte_auf_fokus '^Zifferlix v1.0 anna$'
xdotool key alt+e
endet_ohne_fehler "$programm_pid"
echo "the program ended with exit code 0"
