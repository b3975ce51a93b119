#!/usr/bin/env bash
# A child's turns reach the school's server: the real program on a virtual X
# server, with "Lernstand=postgresql://…" in wumpel.cfg and a PostgreSQL 15
# of the test's own (pg_server.sh, an unprivileged user, a socket only). A
# first match arrives on the server; in a second one the server stops
# after the match has begun: the match goes on, the status line says
# "(Lernstand wird später übertragen)" and one German line on standard error
# says why. Once the server runs again, the next start of the program sends
# the waiting turns: every turn of the machine's record is on the server
# once, read by id as the teacher. The teacher's class window, with the
# server in its own wumpel.cfg, lists kim with both turns (read through the
# accessibility bus).
#
#   schulserver_spielt.sh ZIFFERLIX ZIFFERLIX_LERNSTAND PG_SERVER_SH
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
lehrer=$(realpath "${2:?path of zifferlix-lernstand}")
pg_server=$(realpath "${3:?path of pg_server.sh}")

source "$(dirname "$0")/xvfb_hilfen.sh"
for befehl in psql /usr/lib/postgresql/15/bin/initdb; do
    command -v "$befehl" >/dev/null || ueberspringen "$befehl is missing (scripts/deps.sh installs postgresql-15)"
done
FENSTERMANAGER=openbox xvfb_starten
bildschirmleser_starten

# The server's user must pass through the working folder.
chmod o+x "$arbeit"
pg="$arbeit/pg"
server_laeuft=
server() {
    bash "$pg_server" "$1" "$pg" >>"$arbeit/pg_server.out" 2>&1 \
        || fehler "pg_server.sh $1 failed: $(cat "$arbeit/pg_server.out")"
    if [ "$1" = start ]; then
        server_laeuft=1
        # The watcher ends the server too when the test is killed.
        head -n1 "$pg/daten/postmaster.pid" >>"$arbeit/pids"
    else
        server_laeuft=
    fi
}
ende() {
    [ -z "$server_laeuft" ] || bash "$pg_server" stop "$pg" >/dev/null 2>&1 || true
    aufraeumen
}
trap ende EXIT
psql_als() {
    psql -X -At -v ON_ERROR_STOP=1 -h "$pg" -U "$1" -d zifferlix -c "$2"
}

server start
"$lehrer" --schulserver-einrichten "postgresql://verwalter@/zifferlix?host=$pg" \
    >"$arbeit/einrichten.out" 2>&1 || fehler "the set-up failed: $(cat "$arbeit/einrichten.out")"
"$lehrer" --klasse-einrichten "postgresql://verwalter@/zifferlix?host=$pg" 4a \
    >"$arbeit/klasse.out" 2>&1 || fehler "the class's set-up failed: $(cat "$arbeit/klasse.out")"
psql_als verwalter "CREATE ROLE kim LOGIN; CREATE ROLE lehrerin LOGIN;
    GRANT zifferlix_kind TO kim; GRANT zifferlix_lehrkraft TO lehrerin;
    GRANT zifferlix_klasse_4a TO kim, lehrerin" >/dev/null

ordner=$(spielordner programm)
echo "Lernstand=postgresql://kim@/zifferlix?host=$pg" >"$ordner/wumpel.cfg"
log="$arbeit/programm.log"
titel='^einfache Plus-Aufgaben - Anfänger-Level$'
auf_dem_server() { psql_als lehrerin "SELECT count(*) FROM zifferlix.zuege"; }

programm_starten() {
    starten programm LOGINNAME=kim ZIFFERLIX_PROTOKOLL=1 -- "$programm" test
    programm_pid=$pid
    warte_auf_fokus '^Zifferlix v1.0 kim$'
}
# A match through "Einstellungen": the child passes once, the computer
# moves, and the child goes back to the title window.
partie() {
    local vorher
    vorher=$(zuege)
    xdotool key alt+p
    xdotool key e
    warte_auf_fokus '^Einstellungen$'
    xdotool key Return
    warte_auf_fokus "$titel"
    warte_auf_zug $((vorher + 1))
    [ -z "${1:-}" ] || "$1"
    [ "$(letzter_zug 2)" = Mensch ] || fehler "the match does not begin with the child"
    xdotool key alt+p
    bis_zum_zug $((vorher + 3))
    warte_auf_fokus "$titel"
    xdotool key alt+e
    warte_auf_fokus '^Zifferlix v1.0 kim$'
}
programm_beenden() {
    xdotool key alt+e
    endet_ohne_fehler "$programm_pid"
}
# Opens the child's "Lernstand" window and closes it again; what it showed,
# as the program's log has it, goes to $gezeigt.
lernstand_zeigen() {
    local ab
    ab=$(($(wc -l <"$log") + 1))
    xdotool key alt+o
    xdotool key l
    warte_auf_fokus '^Lernstand$'
    # The practice line comes last.
    for _ in $(seq 100); do
        tail -n +"$ab" "$log" | grep -q $'^Lernstand\t[^0-9H]' && break
        sleep 0.1
    done
    gezeigt=$(tail -n +"$ab" "$log" | grep $'^Lernstand\t' || true)
    xdotool key Escape
    warte_auf_fokus '^Zifferlix v1.0 kim$'
}

programm_starten
partie
for _ in $(seq 100); do
    [ "$(auf_dem_server)" -ge 1 ] && break
    sleep 0.1
done
[ "$(auf_dem_server)" = 1 ] || fehler "the first match's turn is not on the server: $(auf_dem_server)"
echo "the first match's turn arrived on the server"

# The server stops after the second match has begun.
anhalten() { server stop; }
partie anhalten
echo "the match went on with the server stopped"
warte_auf_zeile $'^Status\t.*(Lernstand wird später übertragen)$' "$log"
[ "$(grep -c "Der Lernstand wird später übertragen" "$log")" = 1 ] \
    || fehler "not one German line says that the record waits: $(grep -c "später übertragen" "$log")"
# The child's window shows both turns: one from the server's absence, one
# still waiting here, and says why.
lernstand_zeigen
grep -q $'^Lernstand\t101\t2\t' <<<"$gezeigt" \
    || fehler "with the server away the window does not show kim's 2 tasks: $gezeigt"
grep -q $'^Lernstand\tHinweis\tDer Schulserver kann gerade nicht gelesen werden: ' <<<"$gezeigt" \
    || fehler "the window does not say that the server is away: $gezeigt"
programm_beenden
echo "the status line and one line on standard error say that the record waits;" \
    "the child's window shows both turns and why the server's are missing"

datei=$(find "$ordner" -name kim.sqlite | head -n1)
[ -s "$datei" ] || fehler "no local record under $ordner"
lokal=$(sqlite3 "$datei" "SELECT uuid FROM zuege ORDER BY uuid")
[ "$(wc -l <<<"$lokal")" = 2 ] || fehler "the machine's record holds $(wc -l <<<"$lokal") turns, not 2"

server start
programm_starten
for _ in $(seq 100); do
    [ "$(auf_dem_server)" -ge 2 ] && break
    sleep 0.1
done
# Both turns are on the server now, and the window counts each once.
lernstand_zeigen
grep -q $'^Lernstand\t101\t2\t' <<<"$gezeigt" \
    || fehler "with both turns sent the window does not show kim's 2 tasks: $gezeigt"
! grep -q $'^Lernstand\tHinweis' <<<"$gezeigt" || fehler "the window still has a note: $gezeigt"
programm_beenden
auf_server=$(psql_als lehrerin "SELECT id FROM zifferlix.zuege ORDER BY id::text")
[ "$auf_server" = "$lokal" ] || fehler "the server holds $auf_server, the machine $lokal"
[ "$(psql_als lehrerin "SELECT count(*) - count(DISTINCT id) FROM zifferlix.zuege")" = 0 ] \
    || fehler "a turn is on the server twice"
[ "$(psql_als lehrerin "SELECT DISTINCT besitzer FROM zifferlix.zuege")" = kim ] \
    || fehler "the turns are not kim's"
echo "at the next start the waiting turn arrived: both turns on the server, each once, by id"

# The teacher's class window reads the server that the teacher's wumpel.cfg names.
lehrer_ordner=$(spielordner lehrer)
echo "Lernstand=postgresql://lehrerin@/zifferlix?host=$pg" >"$lehrer_ordner/wumpel.cfg"
log="$arbeit/lehrer.log"
starten lehrer QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 -- "$lehrer" --fenster
lehrer_pid=$pid
warte_auf_fokus '^Lernstand der Klasse 4a$'
tabelle=$(/usr/bin/python3 "$(dirname "$0")/klassen_leser.py") || fehler "the table could not be read"
grep -qP "^(kim|.* \\(kim\\))\t2 Aufgaben, " <<<"$tabelle" \
    || fehler "the class window does not list kim with 2 tasks: $tabelle"
xdotool key Escape
warte_auf_ende "$lehrer_pid"
[ "$code" = 0 ] || fehler "the class window ended with exit code $code"
echo "the class window from the server lists kim: $tabelle"
