#!/usr/bin/env bash
# A round of Klassenbingo with the real programs on a virtual X server and a
# PostgreSQL 15 of the test's own: the teacher's window (zifferlix-lernstand
# --klassenbingo) makes a round of 25 tasks for the class 4a; two children's
# games (kim and ole) join it through "Programm > Klassenbingo mitspielen …"
# with the code the teacher's log shows. Everything is driven by keys: the
# teacher calls each task with Alt+W, each child walks its card with the
# arrow keys to the cell with the answer (worked out apart from the program)
# and presses Space. Orca, the real screen reader, speaks to kim the task
# called and the mark taken. After the third task kim's game is killed and started
# again: it joins with the same code and shows the same card with the same
# cells covered. The round goes on until a bingo is confirmed by the server;
# the child presses "Bingo!" and hears "Bingo bestätigt – Platz 1", and the
# teacher's window and the server name the same child first.
#
#   klassenbingo_spielt.sh ZIFFERLIX ZIFFERLIX_LERNSTAND PG_SERVER_SH
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
lehrer=$(realpath "${2:?path of zifferlix-lernstand}")
pg_server=$(realpath "${3:?path of pg_server.sh}")
feld_finden="$(dirname "$(realpath "$0")")/klassenbingo_feld.py"

source "$(dirname "$0")/xvfb_hilfen.sh"
source "$(dirname "$0")/orca_hilfen.sh"
for befehl in psql /usr/lib/postgresql/15/bin/initdb; do
    command -v "$befehl" >/dev/null || ueberspringen "$befehl is missing (scripts/deps.sh installs postgresql-15)"
done
XVFB_SCHIRM=1600x1200x24 FENSTERMANAGER=openbox xvfb_starten
# kim plays with the screen reader Orca listening.
bildschirmleser_starten

chmod o+x "$arbeit"
pg="$arbeit/pg"
server_laeuft=
ende() {
    [ -z "$server_laeuft" ] || bash "$pg_server" stop "$pg" >/dev/null 2>&1 || true
    aufraeumen
}
trap ende EXIT
bash "$pg_server" start "$pg" >"$arbeit/pg_server.out" 2>&1 \
    || fehler "pg_server.sh start failed: $(cat "$arbeit/pg_server.out")"
server_laeuft=1
head -n1 "$pg/daten/postmaster.pid" >>"$arbeit/pids"
psql_als() {
    psql -X -At -v ON_ERROR_STOP=1 -h "$pg" -U "$1" -d zifferlix -c "$2"
}
"$lehrer" --schulserver-einrichten "postgresql://verwalter@/zifferlix?host=$pg" \
    >"$arbeit/einrichten.out" 2>&1 || fehler "the set-up failed: $(cat "$arbeit/einrichten.out")"
"$lehrer" --klasse-einrichten "postgresql://verwalter@/zifferlix?host=$pg" 4a \
    >"$arbeit/klasse.out" 2>&1 || fehler "the class's set-up failed: $(cat "$arbeit/klasse.out")"
psql_als verwalter "CREATE ROLE kim LOGIN; CREATE ROLE ole LOGIN; CREATE ROLE lehrerin LOGIN;
    GRANT zifferlix_kind TO kim, ole; GRANT zifferlix_lehrkraft TO lehrerin;
    GRANT zifferlix_klasse_4a TO kim, ole, lehrerin" >/dev/null

# The teacher's window: 25 tasks, made with Alt+A.
starten lehrer ZIFFERLIX_PROTOKOLL=1 -- "$lehrer" --klassenbingo \
    --server "postgresql://lehrerin@/zifferlix?host=$pg" --klasse 4a
lehrer_pid=$pid
lehrer_log="$arbeit/lehrer.log"
warte_auf_fokus '^Klassenbingo$'
xdotool key alt+z ctrl+a
xdotool type 25
xdotool key alt+a
warte_auf_zeile $'^Klassenbingo\tRunde\t' "$lehrer_log"
rundencode=$(grep $'^Klassenbingo\tRunde\t' "$lehrer_log" | cut -f3)
[[ "$rundencode" =~ ^[0-9]{4}$ ]] || fehler "the teacher's window shows no code: $(cat "$lehrer_log")"
lehrer_fenster="^Klassenbingo 4a – Code $rundencode\$"
warte_auf_fokus "$lehrer_fenster"
echo "the teacher's window made the round $rundencode"

declare -A pos karte kind_pid
# A text as an extended regular expression that matches just it.
muster() { sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$1"; }
# A child's game joins the round through the title window's menu.
kind_starten() {
    local kind=$1 ordner
    ordner=$(spielordner "$kind")
    echo "Lernstand=postgresql://$kind@/zifferlix?host=$pg" >"$ordner/wumpel.cfg"
    # Each child plays on a machine of its own: its own runtime folder.
    mkdir -p -m 0700 "$arbeit/run-$kind"
    starten "$kind" LOGINNAME="$kind" XDG_RUNTIME_DIR="$arbeit/run-$kind" ZIFFERLIX_PROTOKOLL=1 \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 -- "$programm"
    kind_pid[$kind]=$pid
    warte_auf_fokus "^Zifferlix v1.0 $kind\$"
    # The Programm menu: its popup is one more window of the game. A game
    # still busy with its start may miss the first Alt+O: it is pressed again.
    local fenster offen=
    fenster=$(xdotool search --all --onlyvisible --pid "$pid" --name '' 2>/dev/null | wc -l)
    for _ in $(seq 5); do
        # Alt is held while O goes down and up: with a screen reader each
        # key makes a round trip to it first.
        xdotool keydown alt
        xdotool key --delay 100 o
        xdotool keyup alt
        for _ in $(seq 30); do
            if [ "$(xdotool search --all --onlyvisible --pid "$pid" --name '' 2>/dev/null \
                | wc -l)" -gt "$fenster" ]; then
                offen=1
                break 2
            fi
            sleep 0.1
        done
    done
    [ -n "$offen" ] || fehler "$kind's Programm menu did not open"
    xdotool key k
    warte_auf_fokus '^Klassenbingo mitspielen$'
    xdotool type "$rundencode"
    xdotool key Return
    fenster_aktivieren "$kind"
    warte_auf_zeile $'^Klassenbingo\tBedeckt\t' "$arbeit/$kind.log"
    karte[$kind]=$(grep $'^Klassenbingo\tKarte\t' "$arbeit/$kind.log" | tail -n1 | cut -f3)
    pos[$kind]=0
}
# The child answers task N: walks to the cell with its answer and presses Space.
antworten() {
    local kind=$1 nr=$2 log="$arbeit/$1.log" aufgabe ziel zeile spalte
    warte_auf_zeile "^Klassenbingo"$'\t'"Aufruf"$'\t'"$nr"$'\t' "$log"
    aufgabe=$(grep "^Klassenbingo"$'\t'"Aufruf"$'\t'"$nr"$'\t' "$log" | tail -n1 | cut -f4)
    ziel=$(/usr/bin/python3 "$feld_finden" "$aufgabe" "${karte[$kind]}") \
        || fehler "the task '$aufgabe' could not be read"
    [ "$ziel" -ge 0 ] || fehler "the answer of '$aufgabe' is not on $kind's card of all 25 answers"
    fenster_aktivieren "$kind"
    local marken
    marken=$(grep -c $'^Klassenbingo\tMarke\t' "$log" || true)
    zeile=$((ziel / 5 - pos[$kind] / 5))
    spalte=$((ziel % 5 - pos[$kind] % 5))
    while [ $zeile -gt 0 ]; do xdotool key Down; zeile=$((zeile - 1)); done
    while [ $zeile -lt 0 ]; do xdotool key Up; zeile=$((zeile + 1)); done
    while [ $spalte -gt 0 ]; do xdotool key Right; spalte=$((spalte - 1)); done
    while [ $spalte -lt 0 ]; do xdotool key Left; spalte=$((spalte + 1)); done
    xdotool key space
    pos[$kind]=$ziel
    for _ in $(seq 100); do
        [ "$(grep -c $'^Klassenbingo\tMarke\t' "$log" || true)" -gt "$marken" ] && break
        sleep 0.1
    done
    grep $'^Klassenbingo\tMarke\t' "$log" | tail -n1 | grep -q $'\t'"$ziel"$'\trichtig$' \
        || fehler "$kind's mark of cell $ziel for '$aufgabe' was not taken as right: $(tail -n5 "$log")"
}
# The game's card window of the child gets the keyboard.
fenster_aktivieren() {
    local fenster=
    for _ in $(seq 100); do
        fenster=$(xdotool search --all --onlyvisible --pid "${kind_pid[$1]}" \
            --name "^Klassenbingo $rundencode\$" 2>/dev/null | head -n1) || true
        [ -n "$fenster" ] && break
        sleep 0.1
    done
    [ -n "$fenster" ] || fehler "$1's card window is not there"
    xdotool windowactivate --sync "$fenster"
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$fenster" ] && return 0
        sleep 0.1
    done
    fehler "$1's card window did not get the keyboard focus"
}
aufrufen() {
    xdotool windowactivate --sync "$(fenster_id "$lehrer_fenster")"
    warte_auf_fokus "$lehrer_fenster"
    xdotool key alt+w
    warte_auf_zeile "^Klassenbingo"$'\t'"Aufruf"$'\t'"$1"$'\t' "$lehrer_log"
}

orca_starten
kind_starten kim
kind_starten ole
[ "${karte[kim]}" != "${karte[ole]}" ] || fehler "kim and ole have the same card"
echo "kim and ole joined with different cards"

nr=0
bingo=
while [ $nr -lt 25 ] && [ -z "$bingo" ]; do
    nr=$((nr + 1))
    if [ $nr = 2 ]; then
        # With kim's card in front, the teacher's call is spoken at once
        # (here called from psql as the teacher, so that the focus stays).
        marke=$(($(gesagt_zahl) + 1))
        fenster_aktivieren kim
        # Orca has presented the card and its focused cell before the call.
        warte_auf_gesagt "Kontrollkästchen" "$marke" >/dev/null
        marke=$(($(gesagt_zahl) + 1))
        psql_als lehrerin "SELECT zifferlix.runde_weiter(id) FROM zifferlix.runden" >/dev/null
        warte_auf_zeile "^Klassenbingo"$'\t'"Aufruf"$'\t'"2"$'\t' "$arbeit/kim.log"
        aufgabe=$(grep "^Klassenbingo"$'\t'"Aufruf"$'\t'"2"$'\t' "$arbeit/kim.log" | cut -f4)
        gesagt=$(warte_auf_gesagt "Aufgabe 2: $(muster "${aufgabe% =}")" "$marke") \
            || fehler "Orca did not speak the called task '$aufgabe': $(gesprochen "$marke")"
        echo "Orca spoke the called task on kim's card: $gesagt"
        marke=$(($(gesagt_zahl) + 1))
        antworten kim $nr
        gesagt=$(warte_auf_gesagt "Richtig! " "$marke") \
            || fehler "Orca did not speak kim's right mark: $(gesprochen "$marke")"
        echo "Orca spoke kim's mark: $gesagt"
    else
        aufrufen $nr
        antworten kim $nr
    fi
    antworten ole $nr
    if [ $nr = 3 ]; then
        # kim's game goes down mid-round and comes back.
        vorher_karte=${karte[kim]}
        vorher_bedeckt=$(grep $'^Klassenbingo\tMarke\t' "$arbeit/kim.log" | cut -f3 | sort -n \
            | paste -sd, -)
        kill -9 "${kind_pid[kim]}"
        warte_auf_ende "${kind_pid[kim]}" || true
        kind_starten kim
        [ "${karte[kim]}" = "$vorher_karte" ] || fehler "kim's card changed after the restart"
        bedeckt=$(grep $'^Klassenbingo\tBedeckt\t' "$arbeit/kim.log" | tail -n1 | cut -f3 \
            | tr ',' '\n' | sort -n | paste -sd, -)
        [ "$bedeckt" = "$vorher_bedeckt" ] \
            || fehler "after the restart kim's covered cells are '$bedeckt', not '$vorher_bedeckt'"
        echo "kim's game killed after task 3 came back with the same card and cells $bedeckt covered"
    fi
    for kind in kim ole; do
        if grep -q $'^Klassenbingo\tBingo\t1$' "$arbeit/$kind.log"; then
            bingo=$kind
        fi
    done
done
[ -n "$bingo" ] || fehler "no bingo after 25 tasks"
echo "$bingo has a bingo confirmed by the server after task $nr"

# The child presses "Bingo!" and is told its place.
fenster_aktivieren "$bingo"
xdotool key alt+b
warte_auf_zeile $'^Klassenbingo\tHinweis\tBingo bestätigt – Platz 1$' "$arbeit/$bingo.log"
grep -q $'^Klassenbingo\tHinweis\tBingo bestätigt – Platz 1$' "$arbeit/$bingo.log" \
    || fehler "\"Bingo!\" did not say the place: $(tail -n3 "$arbeit/$bingo.log")"
warte_auf_zeile $'^Klassenbingo\tBingos\tBingo: 1\\. ' "$lehrer_log"
grep $'^Klassenbingo\tBingos\t' "$lehrer_log" | tail -n1 | grep -q $'\tBingo: 1\\. '"$bingo"'\b' \
    || fehler "the teacher's window does not name $bingo first: $(grep Bingos "$lehrer_log")"
[ "$(psql_als verwalter "SELECT besitzer FROM zifferlix.runden_bingos ORDER BY antwort LIMIT 1")" = "$bingo" ] \
    || fehler "the server does not hold $bingo's bingo first"
echo "the child was told \"Bingo bestätigt – Platz 1\"; the teacher's window and the server name $bingo first"

# The teacher ends the round; the summary can be printed.
xdotool windowactivate --sync "$(fenster_id "$lehrer_fenster")"
warte_auf_fokus "$lehrer_fenster"
xdotool key alt+b
warte_auf_zeile $'^Klassenbingo\tHinweis\tDie Runde ist beendet' "$arbeit/ole.log"
[ "$(psql_als verwalter "SELECT zustand FROM zifferlix.runden")" = beendet ] \
    || fehler "the round did not end"
[ "$(psql_als verwalter "SELECT count(*) FROM zifferlix.runden_antworten WHERE richtig")" = $((2 * nr)) ] \
    || fehler "the server does not hold every right mark once"
echo "the teacher ended the round; the server holds all $((2 * nr)) marks, each right"
