#!/usr/bin/env bash
# A child plays a whole match against the computer with the keyboard alone,
# reading the game as a screen reader does: the program runs on a virtual X
# server with an accessibility bus of the test's own, and the test sends no
# pointer event. The title window's "+" has the first focus; Return opens
# the Plus menu, "e" starts simple additions. Each of the child's turns the
# task and the cells are read from the accessibility tree alone: the arrow
# keys lead to the open cell whose name is the answer and Return chooses it,
# or Alt+P passes where no open cell has it. Every choice is judged right,
# the winner's message comes, then the focus is on "Nochmal", and Space
# there starts a new match.
# The commentary (ZIFFERLIX_PROTOKOLL) serves only to know whose turn it is.
#
#   tastatur_spielt.sh ZIFFERLIX OUTPUT_FOLDER
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
ausgabe=$(realpath "${2:?folder for the pictures}")

source "$(dirname "$0")/xvfb_hilfen.sh"
xvfb_starten
lena_starten "$programm"

# 1. The title window: four picture buttons, the first focus on "+".
knoepfe=$(lesen titel)
[ "$(jq -r '[.[].name] | join(",")' <<<"$knoepfe")" = "Plus,Minus,Mal,Geteilt" ] \
    || fehler "the title window's picture buttons are $knoepfe"
[ "$(lesen fokus | jq -r .name)" = Plus ] || fehler "the title window's first focus is not Plus"
echo "title window: buttons $(jq -r '[.[].name] | join(", ")' <<<"$knoepfe"), focus on Plus"
xdotool key Return
warte_auf_menue 'einfache Plus-Aufgaben'
xdotool key e
warte_auf_fokus "$spielname"

# 2. The match.
gewaehlt=0
gepasst=0
zug=0
while :; do
    lenas_zug "$zug"
    [ -n "$sieg" ] && break
    plan=$(lesen plan "$brett")
    jq -e '.brett | index("enabled")' <<<"$plan" >/dev/null \
        || fehler "at Lena's turn her board takes no keys: $plan"
    if [ "$(jq -r '.tasten' <<<"$plan")" = null ]; then
        xdotool key alt+p
        gepasst=$((gepasst + 1))
        echo "turn $zug: $(jq -r .aufgabe <<<"$plan") $(jq -r .antwort <<<"$plan"): passed"
        continue
    fi
    # shellcheck disable=SC2046
    tasten=$(jq -r '.tasten | join(" ")' <<<"$plan")
    [ -n "$tasten" ] && xdotool key $tasten
    fokus=$(lesen fokus)
    [ "$(jq -r .name <<<"$fokus")" = "$(jq -r .ziel <<<"$plan")" ] \
        || fehler "the arrows $tasten led to $fokus, not to $(jq -r .ziel <<<"$plan")"
    xdotool key Return
    gewaehlt=$((gewaehlt + 1))
    echo "turn $zug: $(jq -r .aufgabe <<<"$plan") $(jq -r .antwort <<<"$plan"):" \
        "$tasten Return on $(jq -r .beschreibung <<<"$fokus")"
done
echo "the match ended with '$sieg' after $gewaehlt cells chosen and $gepasst passes"

# Every choice was right: no wrong-answer message, as many "Richtig" as choices.
grep -q $'^Meldung\tFehler\t' "$log" && fehler "a choice was judged wrong"
richtig=$(grep -c $'^object:property-change:accessible-name\t0\tstatus bar\tRichtig$' "$ereignisse" || true)
[ "$richtig" = "$gewaehlt" ] \
    || fehler "the screen reader heard 'Richtig' $richtig times for $gewaehlt choices"
grep -q $'status bar\tPC \\(deckt .* ab\\|passt\\)$' "$ereignisse" \
    || fehler "no move of the computer's was announced"
[ "$gewaehlt" -ge 1 ] || fehler "no cell was chosen in the whole match"
# A screen reader takes the events in the order they come: the focus is on
# a cell before each task is told, or it would read the board and the cell
# once more after the task, in the middle of the turn.
vor_aufgaben=$(awk -F'\t' '$1 == "focus:" { fokus = $3 " " $4 }
    $1 == "object:property-change:accessible-name" && $3 == "notification" && $4 ~ /^Aufgabe / {
        print (fokus == "" ? "nothing" : fokus) " before " $4 }' "$ereignisse")
[ -n "$vor_aufgaben" ] || fehler "no task was told as a notice"
grep -v '^table cell ' <<<"$vor_aufgaben" \
    && fehler "the focus was not on a cell when these tasks were told (above)"

# 3. The winner's message; Return closes it. The focus goes to "Nochmal"
# (a key right after the message is the message's: the game window tests
# that on a clock of their own); Space there starts a new match.
import -display "$DISPLAY" -window root "$ausgabe/tastatur_sieg.png"
warte_auf_fokus "^$sieg\$"
xdotool key Return
warte_bis_weg "^$sieg\$"
warte_auf_fokus "$spielname"
for _ in $(seq 50); do
    [ "$(lesen fokus | jq -r .name)" = Nochmal ] && break
    sleep 0.1
done
[ "$(lesen fokus | jq -r .name)" = Nochmal ] || fehler "after the match the focus is not on Nochmal"
import -display "$DISPLAY" -window root "$ausgabe/tastatur_nochmal.png"
vorher=$(zuege)
for _ in $(seq 50); do
    [ "$(lesen spiel | jq -r '[.knoepfe[].name] | index("Ich passe")')" != null ] && break
    xdotool key space
    sleep 0.2
done
[ "$(lesen spiel | jq -r '[.knoepfe[].name] | index("Ich passe")')" != null ] \
    || fehler "Space on Nochmal started no new match"
lenas_zug "$vorher"
[ "$(lesen fokus | jq -r .rolle)" = "table cell" ] || fehler "the new match's focus is not on a cell"
echo "the focus went to Nochmal ($ausgabe/tastatur_nochmal.png); Space started a new match"

# 4. Leave with Alt+E, twice.
xdotool key alt+e
warte_auf_fokus "$titel"
xdotool key alt+e
endet_ohne_fehler "$programm_pid"
echo "the program ended with exit code 0"
