#!/usr/bin/env bash
# A blind child plays a whole match against the computer by keys alone and
# hears it through the real screen reader Orca, with Orca's default settings
# in German: what Orca said is read from its debug output. The accessibility
# tree tells the test where the answer lies; what the child hears is Orca's.
# Orca must say, in the child's language:
#   - at the start of each of her turns the task and the focused cell with
#     its row and column ("Aufgabe 6,8 + 4,8. Feld 7,2, Zeile 1, Spalte 1, frei");
#   - one cell, and only one, for each arrow key, Up and Down too;
#   - "Richtig" after a right choice, the wrong-answer message after a wrong one;
#   - each of the computer's moves ("PC deckt 12,5 ab", "PC passt");
#   - ten seconds before the think time runs out, then nothing of the clock
#     until "Die Zeit ist abgelaufen"; never a percentage;
#   - the winner; then "Nochmal", whose Space starts a new match, and that
#     match's first task.
#
#   orca_spielt.sh ZIFFERLIX [OUTPUT_FOLDER]
# OUTPUT_FOLDER receives orca_gesprochen.txt: all that Orca said, a line each;
# and orca_debug.txt, Orca's debug output, also when the test fails.
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
ausgabe=${2:-}

source "$(dirname "$0")/xvfb_hilfen.sh"
source "$(dirname "$0")/orca_hilfen.sh"
xvfb_starten
lena_starten "$programm"
orca_starten ${ausgabe:+"$ausgabe"}

# A text as an extended regular expression that matches just it.
muster() { sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$1"; }

# The numbers Orca said since the utterance AB: the cells it read.
zellen_seit() { gesprochen "$1" | grep -cE '^-?[0-9]+(,[0-9]+)?\.?$' || true; }
# marke: the utterance after the first from AB on that matches MUSTER.
marke_nach() {
    local nr
    nr=$(gesagt_nummer "$1" "$2")
    marke=$((nr + 1))
}
# Whether the think time ran out since the turn began ($zugbeginn).
zeit_um() { gesprochen "$zugbeginn" | grep -qE '^(Benachrichtigung )?Die Zeit ist abgelaufen'; }

lesen knopf Plus
warte_auf_menue 'einfache Plus-Aufgaben'
xdotool key e
warte_auf_fokus "$spielname"

zug=0
marke=1
runde=0
richtig=0
pc_zuege=0
auf_ab=0
falsch_gesagt=
zeit_gesagt=
while :; do
    lenas_zug "$zug"
    [ -n "$sieg" ] && break
    runde=$((runde + 1))
    plan=$(lesen plan "$brett")
    aufgabe=$(jq -r .aufgabe <<<"$plan")
    fokus=$(jq .fokus <<<"$plan")
    # The task and the focused cell, with its row and column, said while
    # Orca is on that cell already: it does not read the board and the cell
    # once more after the task, when the child presses her first key.
    feld="Feld $(jq -r .name <<<"$fokus"), $(jq -r .beschreibung <<<"$fokus")"
    start="Aufgabe $(muster "${aufgabe% =}")\\. $(muster "$feld")"
    gesagt=$(warte_auf_gesagt "$start" "$marke")
    echo "turn $zug: Orca said '$gesagt'"
    zelle="[table cell | $(jq -r .name <<<"$fokus")]"
    orca_war=$(fokus_beim_gesagten "$start" "$marke")
    [ "$orca_war" = "$zelle" ] \
        || fehler "Orca said the task of turn $zug with its focus on $orca_war, not on the cell $zelle"
    # The computer's move before this turn (none before the first).
    if [ "$runde" -gt 1 ]; then
        gesprochen "$marke" | grep -qE '^(Benachrichtigung )?PC (deckt [0-9,-]+ ab|passt)\.?$' \
            || fehler "Orca did not say the computer's move before turn $zug: $(gesprochen "$marke" | tr '\n' '|')"
        pc_zuege=$((pc_zuege + 1))
    fi
    # What follows is looked for after the task: Orca, far behind on a busy
    # machine, may have said more since.
    marke_nach "$start" "$marke"

    if [ "$runde" = 2 ]; then
        # The time runs out: ten seconds before, Orca says so; then nothing
        # of the clock until the end.
        warnung=$(warte_auf_gesagt 'Noch 10 Sekunden' "$marke")
        nach_warnung=$(gesagt_nummer 'Noch 10 Sekunden' "$marke")
        nach_warnung=$((nach_warnung + 1))
        ende=$(gesagt_nummer 'Die Zeit ist abgelaufen' "$marke")
        zwischen=$(gesprochen "$nach_warnung" | sed '/Die Zeit ist abgelaufen/,$d')
        [ -z "$(grep -E 'Prozent|Sekunden|Bedenkzeit|Fortschritt' <<<"$zwischen" || true)" ] \
            || fehler "Orca spoke of the clock between 10 s left and the end: $zwischen"
        zeit_gesagt="$warnung … Die Zeit ist abgelaufen"
        echo "turn $zug: the time ran out; Orca said '$zeit_gesagt'"
        marke=$((ende + 1))
        continue
    fi

    if [ "$runde" = 3 ] && [ "$(jq -r .name <<<"$fokus")" != "$(jq -r .ziel <<<"$plan")" ] \
        && [ "$(jq -r .tasten <<<"$plan")" != null ]; then
        # A wrong choice: the focused cell does not carry the answer.
        xdotool key Return
        warte_auf_fokus '^Fehler$'
        falsch_gesagt=$(warte_auf_gesagt 'Schade! Das war leider falsch!' "$marke")
        echo "turn $zug: a wrong choice; Orca said '$falsch_gesagt'"
        xdotool key Return
        warte_bis_weg '^Fehler$'
        marke_nach 'Schade! Das war leider falsch!' "$marke"
        continue
    fi

    if [ "$(jq -r .tasten <<<"$plan")" = null ]; then
        xdotool key alt+p
        marke_nach 'Lena passt' "$marke"
        echo "turn $zug: $aufgabe passed"
        continue
    fi
    # Each arrow key, pressed once Orca is on the cell it starts from: Orca
    # says the one cell the focus moved to, its number and its place, and no
    # other cell. A machine so slow that the think time runs out on the way
    # ends the turn as it would a slow child's.
    abgelaufen=
    zugbeginn=$marke
    while IFS=$'\t' read -r taste name beschreibung; do
        warte_auf_orca_fokus "$zelle"
        if zeit_um; then
            abgelaufen=$taste
            break
        fi
        vorher=$(($(gesagt_zahl) + 1))
        xdotool key "$taste"
        gesagt=$(warte_auf_gesagt "^($(muster "$beschreibung")|(Benachrichtigung )?Die Zeit ist abgelaufen)\\.?\$" "$vorher")
        if [[ "$gesagt" == *"Die Zeit ist abgelaufen"* ]]; then
            abgelaufen=$taste
            break
        fi
        [ "$(zellen_seit "$vorher")" = 1 ] \
            || fehler "after $taste Orca read more than one cell: $(gesprochen "$vorher" | tr '\n' '|')"
        gesprochen "$vorher" | grep -qxE "$(muster "$name")\\.?" \
            || fehler "after $taste Orca did not say the cell $name"
        zelle="[table cell | $name]"
        case $taste in Up | Down) auf_ab=$((auf_ab + 1)) ;; esac
    done < <(jq -r '.schritte[] | [.taste, .name, .beschreibung] | @tsv' <<<"$plan")
    if [ -z "$abgelaufen" ]; then
        warte_auf_orca_fokus "$zelle"
        zeit_um && abgelaufen=Return
    fi
    if [ -z "$abgelaufen" ]; then
        marke=$(($(gesagt_zahl) + 1))
        xdotool key Return
        gesagt=$(warte_auf_gesagt '^(Benachrichtigung )?(Richtig|Die Zeit ist abgelaufen)\.?$' "$marke")
        [[ "$gesagt" == *Richtig* ]] || abgelaufen=Return
    fi
    if [ -n "$abgelaufen" ]; then
        marke_nach 'Die Zeit ist abgelaufen' "$zugbeginn"
    else
        marke_nach '^(Benachrichtigung )?Richtig\.?$' "$marke"
    fi
    if [ -n "$abgelaufen" ]; then
        echo "turn $zug: the time ran out before $abgelaufen"
        continue
    fi
    richtig=$((richtig + 1))
    echo "turn $zug: $aufgabe chosen by $(jq -r '.tasten | join(" ")' <<<"$plan") Return: Richtig"
done

[ -n "$zeit_gesagt" ] || fehler "the match ended before the time ran out once"
[ "$richtig" -ge 1 ] || fehler "no right choice in the whole match"
[ "$auf_ab" -ge 1 ] || fehler "no Up or Down key in the whole match"
gesprochen | grep -q 'Prozent' && fehler "Orca spoke of the clock in percent"

# The winner: Orca reads the message; then the focus is on "Nochmal".
marke_sieg=$marke
sieger=$(warte_auf_gesagt 'hat gewonnen' "$marke_sieg")
echo "the match ended: Orca said '$sieger'"
warte_auf_fokus "^$sieg\$"
marke=$(($(gesagt_zahl) + 1))
xdotool key Return
warte_bis_weg "^$sieg\$"
warte_auf_gesagt '^Nochmal' "$marke" >/dev/null
[ "$(lesen fokus | jq -r .name)" = Nochmal ] || fehler "after the match the focus is not on Nochmal"

# Space on "Nochmal" starts a new match (a key right after the message is
# taken for the message's, so it is pressed until the match begins).
marke=$(($(gesagt_zahl) + 1))
for _ in $(seq 50); do
    [ "$(lesen spiel | jq -r '[.knoepfe[].name] | index("Ich passe")')" != null ] && break
    xdotool key space
    sleep 0.2
done
neu=$(warte_auf_gesagt '^(Benachrichtigung )?Aufgabe ' "$marke")
echo "after Nochmal Orca said '$neu'"

[ -n "$ausgabe" ] && gesprochen >"$ausgabe/orca_gesprochen.txt"
echo "Orca said: $richtig x Richtig, $pc_zuege moves of the PC, $auf_ab cells by Up or Down," \
    "the wrong choice '${falsch_gesagt:-none}', '$zeit_gesagt', '$sieger'"
xdotool key alt+e
warte_auf_fokus "$titel"
xdotool key alt+e
endet_ohne_fehler "$programm_pid"
