#!/usr/bin/env bash
# A child plays with a screen reader's actions alone: the program runs on a
# virtual X server with an accessibility bus of the test's own, and every
# move is an AT-SPI action, as Orca's or a switch's would be. The "+" button
# of the title window opens the Plus menu ("e" starts simple additions);
# then three of the child's turns: the task and the cells read from the
# tree, the action "press" on the open cell with the answer (or on "Ich
# passe" where none has it). Each chosen cell turns checked and "abgedeckt",
# "Richtig" and the computer's moves are announced, the focus is on a cell of
# the child's board at its turn, the clock is a progress indicator; a press
# on the computer's board does nothing; a wrong press brings the standard
# message box, readable on the bus.
#
#   bildschirmleser_spielt.sh ZIFFERLIX
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")

source "$(dirname "$0")/xvfb_hilfen.sh"
xvfb_starten
lena_starten "$programm"

lesen knopf Plus
warte_auf_menue 'einfache Plus-Aufgaben'
xdotool key e
warte_auf_fokus "$spielname"

# Waits until the commentary has more than N turns.
nach_zug() {
    warte_auf_zug $(($1 + 1))
}

zug=0
stand=
gewaehlt=0
for runde in 1 2 3; do
    lenas_zug "$zug"
    stand=$(lesen spiel)
    plan=$(lesen plan "$brett")
    aufgabe=$(jq -r .aufgabe <<<"$plan")
    [[ "$aufgabe" == *" + "*" =" ]] || fehler "the task label reads '$aufgabe'"
    # The board: a table of 5 x 5 cells, named after its player; the focus on one of them.
    [ "$(jq -r --arg b "$brett" '.bretter[$b] | "\(.zeilen)x\(.spalten) \(.zellen | length)"' \
        <<<"$stand")" = "5x5 25" ] || fehler "the board is no table of 25 cells"
    [ "$(jq -r --arg b "$brett" '[.bretter[$b].zellen[] | select(.zustand | index("focused"))]
        | length' <<<"$stand")" = 1 ] || fehler "no cell of $brett has the focus at her turn"
    jq -e '.uhr.name == "Bedenkzeit" and .uhr.min == 0 and .uhr.max == 100
        and .uhr.wert > 0 and .uhr.wert <= 100' <<<"$stand" >/dev/null \
        || fehler "the clock reads $(jq -c .uhr <<<"$stand")"

    while [ "$runde" = 1 ]; do
        # The computer's board takes no action: nothing happens (the program
        # answers the next question only after the press). A turn that the
        # clock ends meanwhile, on a busy machine, proves nothing: then the
        # next turn of Lena's is tried.
        uhr=$(grep -c $'\tstatus bar\tDie Zeit ist abgelaufen$' "$ereignisse" || true)
        fremd=$(jq -r '.bretter["Brett von PC"].zellen[0].name' <<<"$stand")
        lesen druecken "Brett von PC" "$fremd" >/dev/null
        [ "$(lesen spiel | jq -r '.bretter["Brett von PC"].zellen[0].zustand | index("checked")')" \
            = null ] || fehler "a press on the computer's board covered its cell"
        if [ "$(zuege)" = "$zug" ]; then
            echo "a press on the computer's board did nothing"
            break
        fi
        [ "$(grep -c $'\tstatus bar\tDie Zeit ist abgelaufen$' "$ereignisse" || true)" -gt "$uhr" ] \
            || fehler "a press on the computer's board ended Lena's turn"
        echo "turn $zug: the time ran out before the press on the computer's board was judged"
        lenas_zug "$zug"
        stand=$(lesen spiel)
        plan=$(lesen plan "$brett")
        aufgabe=$(jq -r .aufgabe <<<"$plan")
    done

    if [ "$(jq -r .tasten <<<"$plan")" = null ]; then
        lesen knopf "Ich passe"
        echo "turn $zug: $aufgabe passed through the button's action"
        nach_zug "$zug"
        continue
    fi
    ziel=$(jq -r .ziel <<<"$plan")
    ort=$(lesen druecken "$brett" "$ziel")
    nach_zug "$zug"
    gewaehlt=$((gewaehlt + 1))
    nachher=$(lesen spiel)
    zelle=$(jq -c --arg b "$brett" --arg o "${ort%, frei}, abgedeckt" \
        '.bretter[$b].zellen[] | select(.beschreibung == $o)' <<<"$nachher")
    [ -n "$zelle" ] || fehler "the cell at '$ort' is not 'abgedeckt' after the press"
    jq -e --arg z "$ziel" '.name == $z and (.zustand | index("checked"))
        and (.aktionen == ["press"])' <<<"$zelle" >/dev/null \
        || fehler "the chosen cell reads $zelle"
    echo "turn $zug: $aufgabe pressed $ziel at '$ort', now $(jq -r .beschreibung <<<"$zelle")"
done

# What the screen reader heard unasked: "Richtig" for each press, the
# computer's moves, the focus on Lena's cells at her turns.
lenas_zug "$zug"
richtig=$(grep -c $'^object:property-change:accessible-name\t0\tstatus bar\tRichtig$' "$ereignisse" || true)
[ "$richtig" = "$gewaehlt" ] \
    || fehler "the screen reader heard 'Richtig' $richtig times for $gewaehlt presses"
grep -q $'status bar\tPC \\(deckt .* ab\\|passt\\)$' "$ereignisse" \
    || fehler "no move of the computer's was announced"
grep -q $'^focus:\t0\ttable cell\t' "$ereignisse" || fehler "no focus event on a cell"
grep -q $'^object:property-change:accessible-name\t0\tlabel\t.* + .* =$' "$ereignisse" \
    || fehler "no new task was announced"
echo "announced: $richtig x Richtig, $(grep -c $'status bar\tPC' "$ereignisse") moves of the PC"

# A wrong press: the standard message box, its text on the bus.
plan=$(lesen plan "$brett")
falsch=$(lesen spiel | jq -r --arg b "$brett" --arg a "$(jq -r .antwort <<<"$plan")" \
    '[.bretter[$b].zellen[] | select((.zustand | index("checked") | not)
        and ((.name | gsub(" "; "") | sub(","; ".") | tonumber) != ($a | tonumber)))][0].name')
lesen druecken "$brett" "$falsch" >/dev/null
warte_auf_fokus '^Fehler$'
meldung=$(lesen meldung)
jq -e '.name == "Fehler" and (.texte | index("Schade! Das war leider falsch!") != null
    or (map(startswith("Schade! Das war leider falsch!")) | any))' <<<"$meldung" >/dev/null \
    || fehler "the message box reads $meldung"
echo "a wrong press: $(jq -c . <<<"$meldung")"
xdotool key Return
warte_bis_weg '^Fehler$'

xdotool key alt+e
warte_auf_fokus "$titel"
xdotool key alt+e
endet_ohne_fehler "$programm_pid"
echo "the program ended with exit code 0"
