#!/usr/bin/env bash
# A child's turns land in the learning record: in the real program on a
# virtual X server, in test mode (10 seconds of think time), a child passes,
# clicks a cell and lets the time run out while another program (sqlite3)
# holds the record's file for 6 seconds; the record pauses, says so in the
# status line, and writes every ended turn once the file is free. The child
# goes back to the title window and opens "Lernstand" with Alt+O, L, where
# the kind practised is listed; the teacher's program prints the same turns
# as CSV, and SQLite finds the file sound. Then a writer is killed in the
# middle of a transaction: the teacher's program still reads every turn. A
# picture of the window is left in the output folder.
#
#   lernstand_spielt.sh ZIFFERLIX ZIFFERLIX_LERNSTAND OUTPUT_FOLDER
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
lehrer=$(realpath "${2:?path of zifferlix-lernstand}")
ausgabe=$(realpath "${3:?folder for the pictures}")

source "$(dirname "$0")/xvfb_hilfen.sh"
xvfb_starten

# sqlite3 on the record, its commands from a pipe on file descriptor $sql_fd,
# its output in $arbeit/NAME.out, its PID in $sql_pid.
sqlite3_starten() {
    mkfifo "$arbeit/$1.sql"
    sqlite3 "$datei" <"$arbeit/$1.sql" >"$arbeit/$1.out" 2>&1 &
    sql_pid=$!
    prozess_merken "$sql_pid"
    exec {sql_fd}>"$arbeit/$1.sql"
}
# Waits (up to 10 s) until sqlite3 NAME has printed TEXT.
warte_auf_sqlite() {
    for _ in $(seq 200); do
        grep -q "$2" "$arbeit/$1.out" && return 0
        sleep 0.05
    done
    fehler "sqlite3 did not print '$2': $(cat "$arbeit/$1.out")"
}

# The game's working folder, where wumpel.cfg names the record's folder.
ordner=$(spielordner programm)
echo "Lernstand=klasse" >"$ordner/wumpel.cfg"
datei="$ordner/klasse/kim.sqlite"
log="$arbeit/programm.log"
titel='^einfache Plus-Aufgaben - Anfänger-Level$'

# Starts the program as kim and a match through "Einstellungen".
partie_beginnen() {
    starten programm LOGINNAME=kim ZIFFERLIX_PROTOKOLL=1 -- "$programm" test
    programm_pid=$pid
    warte_auf_fokus '^Zifferlix v1.0 kim$'
    xdotool key alt+p
    xdotool key e
    warte_auf_fokus '^Einstellungen$'
    xdotool key Return
    warte_auf_fokus "$titel"
}

partie_beginnen
client_geometrie "$titel"
fx=$X
fy=$Y
warte_auf_zug 1

# Another program holds the record for 6 seconds from the child's first move on.
[ -s "$datei" ] || fehler "the match's start is not in $datei"
sqlite3_starten halter
echo "BEGIN EXCLUSIVE; SELECT 'gehalten';" >&$sql_fd
warte_auf_sqlite halter gehalten
(sleep 6; echo "ROLLBACK;" >&$sql_fd) &
prozess_merken $!
exec {sql_fd}>&-

# The child's three moves, each followed by the computer's turn.
zug=1
for art in passen klicken zeit; do
    [ "$(letzter_zug 2)" = Mensch ] || fehler "turn $zug is not the child's"
    case $art in
        passen) xdotool key alt+p ;;
        klicken)
            # The cell with the answer, or the first cell when none carries it.
            zelle=$(letzter_zug 5)
            [ "$zelle" = keine ] && zelle="[1, 1]"
            spalte=$(echo "$zelle" | tr -d '[],' | cut -d' ' -f1)
            zeile=$(echo "$zelle" | tr -d '[],' | cut -d' ' -f2)
            xdotool mousemove "$(zelle_x "$spalte")" "$(zelle_y "$zeile")" click 1
            # A wrong click shows its message: Return closes it.
            for _ in $(seq 50); do
                [ "$(zuege)" -gt "$zug" ] && break
                if xdotool search --onlyvisible --name '^Fehler$' >/dev/null 2>&1; then
                    xdotool key Return
                fi
                sleep 0.1
            done
            ;;
        zeit) ;; # nothing: the 10 seconds run out
    esac
    # The computer's turn, then the child's next one.
    bis_zum_zug $((zug + 2))
    zug=$(zuege)
done
echo "the child passed, clicked and let the time run out"
grep -q $'^Status\t.*(Lernstand pausiert)$' "$log" || fehler "no \"(Lernstand pausiert)\" while the file was held"
grep -q "Der Lernstand pausiert: .*wird gerade geschrieben" "$log" \
    || fehler "no line on standard error says why the record paused"

# Back to the title window, then Alt+O, L.
warte_auf_fokus "$titel"
xdotool key alt+e
warte_auf_fokus '^Zifferlix v1.0 kim$'
# The turns were written once the file was free: the note is gone.
status=$(grep $'^Status\t' "$log" | tail -n1)
[[ "$status" != *pausiert* ]] || fehler "the status line still says: $status"
xdotool key alt+o
xdotool key l
warte_auf_fokus '^Lernstand$'
for _ in $(seq 100); do
    grep -q $'^Lernstand\t101\t' "$log" && break
    sleep 0.1
done
zeile=$(grep $'^Lernstand\t101\t' "$log" | tail -n1 || true)
[ -n "$zeile" ] || fehler "the Lernstand window does not list einfache Plus-Aufgaben"
anzahl=$(cut -f3 <<<"$zeile")
# Every turn the child ended, none lost while the file was held.
[ "$anzahl" = 3 ] || fehler "the Lernstand window counts $anzahl tasks, the child ended 3"
client_geometrie '^Lernstand$'
import -display "$DISPLAY" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
    "$ausgabe/lernstand.png"
echo "the Lernstand window lists $anzahl tasks of kind 101: $zeile"
xdotool key Escape
warte_bis_weg '^Lernstand$'
warte_auf_fokus '^Zifferlix v1.0 kim$'
xdotool key alt+e
endet_ohne_fehler "$programm_pid"
! grep -q "removeDatabase" "$log" || fehler "Qt warned: $(grep removeDatabase "$log")"

# The teacher's program prints every turn of the child.
[ -s "$datei" ] || fehler "no file $datei"
csv=$("$lehrer" --csv --ordner "$(dirname "$datei")") || fehler "zifferlix-lernstand failed"
kopf=$(head -n1 <<<"$csv" | sed 's/^\xEF\xBB\xBF//')
[ "$kopf" = "Login;Spieler;Datum;Uhrzeit;Aufgabenart;Level;Negative Zahlen;Aufgabe;Lösung;Ergebnis;Geklickt;Lösung auf dem Brett;Sekunden" ] \
    || fehler "the CSV header is '$kopf'"
zeilen=$(($(wc -l <<<"$csv") - 1))
[ "$zeilen" = "$anzahl" ] || fehler "the CSV has $zeilen turns, the window $anzahl"
for ergebnis in '"gepasst"' '"Zeit abgelaufen"'; do
    grep -q ";$ergebnis;" <<<"$csv" || fehler "no turn $ergebnis in the CSV: $csv"
done
grep -qE ';"(richtig|falsch) geklickt";' <<<"$csv" || fehler "no click in the CSV: $csv"
! grep -q '^"kim";"PC"' <<<"$csv" || fehler "a turn of the computer was recorded"
grep -q $'^Zug\tPC\t' "$log" || fehler "the computer never moved"
[ "$(sqlite3 "$datei" 'PRAGMA integrity_check')" = ok ] || fehler "the file is not sound"
echo "zifferlix-lernstand --csv prints the $zeilen turns; PRAGMA integrity_check: ok"

# A writer killed in the middle of a transaction, after it put changed pages
# into the file: a hot journal. The teacher's program reads every turn.
sqlite3_starten schreiber
cat >&$sql_fd <<'SQL'
PRAGMA cache_size = 2;
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
INSERT INTO zuege (spiel, zeit, login, spieler, art, level, negativ, aufgabe, loesung, ergebnis,
    sekunden)
SELECT NULL, '2026-01-01T00:00:00', 'kim', 'X', 101, 1, 0, hex(randomblob(200)), '1', 'richtig', 1
FROM n;
SELECT 'halbfertig';
SQL
warte_auf_sqlite schreiber halbfertig
kill -9 "$sql_pid"
exec {sql_fd}>&-
wait "$sql_pid" 2>/dev/null || true
[ "$(stat -c %s "$datei-journal")" -gt 512 ] || fehler "the killed writer left no journal"
csv=$("$lehrer" --csv "$datei" 2>"$arbeit/lehrer.err") \
    || fehler "zifferlix-lernstand after a killed writer: $(cat "$arbeit/lehrer.err")"
zeilen=$(($(wc -l <<<"$csv") - 1))
[ "$zeilen" = "$anzahl" ] || fehler "after a killed writer the CSV has $zeilen turns, not $anzahl"
[ "$(sqlite3 "$datei" 'PRAGMA integrity_check')" = ok ] || fehler "the file is not sound after a killed writer"
echo "after a writer killed halfway zifferlix-lernstand reads the $zeilen turns"

# Held past the program's end: the child's turn waits in a side file in the
# child's own data folder and reaches the record at the next start.
sqlite3_starten halter2
halter=$sql_pid
echo "BEGIN EXCLUSIVE; SELECT 'gehalten';" >&$sql_fd
warte_auf_sqlite halter2 gehalten
partie_beginnen
warte_auf_zug 1
[ "$(letzter_zug 2)" = Mensch ] || fehler "the second match does not begin with the child"
xdotool key alt+p
for _ in $(seq 500); do
    [ "$(zuege)" -ge 3 ] && break
    if xdotool search --onlyvisible --name '^Fehler$' >/dev/null 2>&1; then
        xdotool key Return
    fi
    sleep 0.05
done
warte_auf_zug 3
warte_auf_fokus "$titel"
xdotool key alt+e
warte_auf_fokus '^Zifferlix v1.0 kim$'
xdotool key alt+e
warte_auf_ende "$programm_pid"
[ "$code" = 0 ] || fehler "the program ended with exit code $code while the file was held"
neben="$ordner/.local/share/Zifferlix/lernstand-wartend/kim.json"
[ -s "$neben" ] || fehler "no side file $neben: $(cat "$log")"
[ "$(stat -c %a "$neben")" = 600 ] || fehler "the side file is $(stat -c %a "$neben")"
grep -q "beim nächsten Start nachgetragen" "$log" || fehler "the end does not say where the turns wait"
echo "ROLLBACK;" >&$sql_fd
exec {sql_fd}>&-
wait "$halter" 2>/dev/null || true
starten programm LOGINNAME=kim ZIFFERLIX_PROTOKOLL=1 -- "$programm" test
programm_pid=$pid
warte_auf_fokus '^Zifferlix v1.0 kim$'
for _ in $(seq 100); do
    [ -e "$neben" ] || break
    sleep 0.1
done
[ ! -e "$neben" ] || fehler "the side file was not merged at the start"
xdotool key alt+e
warte_auf_ende "$programm_pid"
csv=$("$lehrer" --csv "$datei") || fehler "zifferlix-lernstand failed after the merge"
zeilen=$(($(wc -l <<<"$csv") - 1))
[ "$zeilen" = $((anzahl + 1)) ] || fehler "after the merge the CSV has $zeilen turns, not $((anzahl + 1))"
[ "$(sqlite3 "$datei" 'SELECT count(*) FROM spiele WHERE ende IS NOT NULL')" = 2 ] \
    || fehler "the held match's end did not arrive"
echo "a turn held past the end waited in the side file and arrived at the next start ($zeilen turns)"
