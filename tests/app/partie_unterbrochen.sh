#!/usr/bin/env bash
# Matches broken into from outside, in the real program on a virtual X
# server, as children do:
#   1. "Ende" while the computer's pointer glides, then at once a new match
#      from the title window: the new match's window appears and plays, and
#      the program still ends with exit code 0 (before, the game window
#      vanished and the program ran on without any window);
#   2. another program takes the focus during the computer's move: no
#      further turn and no pointer move until the game window is active again,
#      then the match goes on;
#   3. with "-bkg" and a window manager: the title and game windows ask for
#      no minimise button, and minimised all the same they come straight back.
#
#   partie_unterbrochen.sh ZIFFERLIX OUTPUT_FOLDER
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
ausgabe=$(realpath "${2:?folder for the pictures}")

source "$(dirname "$0")/xvfb_hilfen.sh"
xvfb_starten

# The computer plays both sides: the login "kind" is the player "PC". No
# "test" argument, so the pointer glides slowly, one pixel per tick.
spiel=$(spielordner programm)
printf 'UserFile=benutzer.txt\n' >"$spiel/wumpel.cfg"
printf 'kind\tPC\n' >"$spiel/benutzer.txt"
log="$arbeit/programm.log"

zeiger() {
    eval "$(xdotool getmouselocation --shell)"
    echo "$X,$Y"
}
# Waits (up to 10 s) until the pointer has moved away from where it is now.
warte_auf_gleiten() {
    local von
    von=$(zeiger)
    for _ in $(seq 200); do
        [ "$(zeiger)" != "$von" ] && return 0
        sleep 0.05
    done
    fehler "the computer's pointer did not move"
}
# Waits (up to 10 s) until the pointer has stood still for half a second.
warte_auf_stillstand() {
    local vorher jetzt
    vorher=$(zeiger)
    for _ in $(seq 20); do
        sleep 0.5
        jetzt=$(zeiger)
        [ "$jetzt" = "$vorher" ] && return 0
        vorher=$jetzt
    done
    fehler "the pointer did not stop"
}

titel='^Zifferlix v1.0 kind$'
spielfenster='^einfache Plus-Aufgaben - Anfänger-Level$'
xmessage -name andere -title 'Anderes Programm' -geometry +0+0 'Ein anderes Programm' &
prozess_merken $!
andere=$(fenster_id '^Anderes Programm$') || exit 1

starten programm LOGINNAME=kind ZIFFERLIX_PROTOKOLL=1 -- "$programm"
programm_pid=$pid

# 1. Ende while the pointer glides, then a new match at once.
warte_auf_fokus "$titel"
xdotool key alt+p
xdotool key e
warte_auf_fokus "$spielfenster"
warte_auf_zug 1
warte_auf_gleiten
xdotool key alt+e
warte_auf_fokus "$titel"
zug=$(zuege)
xdotool key alt+p
xdotool key e
warte_auf_fokus "$spielfenster"
warte_auf_zug $((zug + 2))
grep -q 'Recursive call' "$log" && fehler "the game window's loop was entered twice"
xdotool search --onlyvisible --name "$titel" >/dev/null 2>&1 \
    && fehler "the title window is visible during the match"
echo "Ende during the glide, then a new match: it plays ($(zuege) turns)"

# 2. The other program takes the focus while the computer moves.
warte_auf_gleiten
xdotool windowfocus "$andere"
warte_auf_stillstand
zug=$(zuege)
halt=$(zeiger)
for _ in $(seq 8); do
    sleep 0.25
    [ "$(zeiger)" = "$halt" ] || fehler "the pointer moved while another program had the focus"
done
[ "$(zuege)" = "$zug" ] || fehler "a turn was played while another program had the focus"
import -display "$DISPLAY" -window root "$ausgabe/unterbrochen.png"
echo "while another program has the focus: no turn, the pointer stands at $halt"
fenster=$(fenster_id "$spielfenster") || exit 1
xdotool windowfocus "$fenster"
warte_auf_zug $((zug + 1))
warte_auf_gleiten
echo "back in the game window: the match goes on"

xdotool key alt+e
warte_auf_fokus "$titel"
xdotool key alt+e
endet_ohne_fehler "$programm_pid"

# 3. With "-bkg" under a window manager: nothing to minimise, and a window
# minimised all the same comes back.
# What the window asks of the window manager (Motif hints: flags, functions,
# decorations): minimising offered as a function (all, or 8) or as a title
# bar button (32). Openbox draws its buttons whatever a window asks, so
# there the window's coming back is what keeps the child in the program.
erlaubt_minimieren() {
    local hinweise flaggen funktionen dekoration
    hinweise=$(xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
    read -r flaggen funktionen dekoration _ <<<"$hinweise"
    [ -n "$flaggen" ] || return 0
    (((flaggen & 1) == 0 || (funktionen & 1) || (funktionen & 8) \
        || ((flaggen & 2) && ((dekoration & 1) || (dekoration & 32)))))
}
kommt_zurueck() {
    local name=$1 fenster
    fenster=$(fenster_id "$name") || exit 1
    xdotool windowminimize "$fenster"
    for _ in $(seq 100); do
        if xwininfo -id "$fenster" | grep -q 'IsViewable' \
            && [ "$(xprop -id "$fenster" WM_STATE | grep -c 'Iconic')" = 0 ]; then
            return 0
        fi
        sleep 0.1
    done
    fehler "the window '$name' stayed minimised in front of the backdrop"
}
fenstermanager_starten openbox
cp "$spiel/wumpel.cfg" "$spiel/benutzer.txt" "$(spielordner backdrop)/"
starten backdrop LOGINNAME=kind -- "$programm" -mm -bkg
programm_pid=$pid
warte_auf_fokus "$titel"
titel_id=$(fenster_id "$titel") || exit 1
erlaubt_minimieren "$titel_id" && fehler "the title window offers to minimise"
kommt_zurueck "$titel"
warte_auf_fokus "$titel"
xdotool key alt+p
xdotool key e
warte_auf_fokus "$spielfenster"
spiel_id=$(fenster_id "$spielfenster") || exit 1
erlaubt_minimieren "$spiel_id" && fehler "the game window offers to minimise"
kommt_zurueck "$spielfenster"
import -display "$DISPLAY" -window root "$ausgabe/backdrop_fenstermanager.png"
echo "in front of the backdrop: no minimise button, and minimised windows come back"
warte_auf_fokus "$spielfenster"
xdotool key alt+e
warte_auf_fokus "$titel"
xdotool key alt+e
warte_auf_ende "$programm_pid"
[ "$code" = 0 ] || fehler "the program with the backdrop ended with exit code $code"
echo "both programs ended with exit code 0"
