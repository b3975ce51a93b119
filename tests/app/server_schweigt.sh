#!/usr/bin/env bash
# A school server that takes the connection and never answers (a port on
# 127.0.0.1 that is listened on but never served): the child plays a turn,
# which waits in the record; at the next start the program's sender calls
# the silent server, and the child quits at once. The program ends within
# 3 seconds all the same, and a new start right after is not refused.
#
#   server_schweigt.sh ZIFFERLIX
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")

source "$(dirname "$0")/xvfb_hilfen.sh"
xvfb_starten

# The silent server: it takes each connection, holds it and never answers;
# each call is a line in $arbeit/angerufen.
/usr/bin/python3 - "$arbeit/port" "$arbeit/angerufen" <<'ENDE' &
import os, socket, sys
lauscher = socket.socket()
lauscher.bind(("127.0.0.1", 0))
lauscher.listen(8)
with open(sys.argv[1] + ".neu", "w") as datei:
    datei.write(str(lauscher.getsockname()[1]))
os.rename(sys.argv[1] + ".neu", sys.argv[1])
gehalten = []
while True:
    verbindung, _ = lauscher.accept()
    gehalten.append(verbindung)
    with open(sys.argv[2], "a") as datei:
        datei.write("angerufen\n")
ENDE
prozess_merken $!
for _ in $(seq 100); do
    [ -s "$arbeit/port" ] && break
    sleep 0.1
done
[ -s "$arbeit/port" ] || fehler "the silent server did not start"

ordner=$(spielordner programm)
echo "Lernstand=postgresql://kim@127.0.0.1:$(cat "$arbeit/port")/zifferlix" >"$ordner/wumpel.cfg"
log="$arbeit/programm.log"
titel='^Zifferlix v1.0 kim$'
programm_starten() {
    starten programm LOGINNAME=kim ZIFFERLIX_PROTOKOLL=1 -- "$programm" test
    programm_pid=$pid
    warte_auf_fokus "$titel"
}

# The first start: one pass of the child's, recorded, not yet sent.
programm_starten
xdotool key alt+p
xdotool key e
warte_auf_fokus '^Einstellungen$'
xdotool key Return
warte_auf_fokus '^einfache Plus-Aufgaben - Anfänger-Level$'
warte_auf_zug 1
xdotool key alt+p
bis_zum_zug 2
xdotool key alt+e
warte_auf_fokus "$titel"
xdotool key alt+e
endet_ohne_fehler "$programm_pid"

# The second start: the sender calls the silent server; the child quits.
anrufe() { cat "$arbeit/angerufen" 2>/dev/null | wc -l; }
vorher=$(anrufe)
programm_starten
for _ in $(seq 200); do
    [ "$(anrufe)" -gt "$vorher" ] && break
    sleep 0.1
done
[ "$(anrufe)" -gt "$vorher" ] || fehler "the sender never called the server"
beginn=$(date +%s%N)
xdotool key alt+e
zweiter=$programm_pid
# A new start right away is not refused by the program that is quitting.
programm_starten
dritter=$programm_pid
endet_ohne_fehler "$zweiter"
dauer=$((($(date +%s%N) - beginn) / 1000000))
[ "$dauer" -lt 3000 ] || fehler "quitting took $dauer ms with a silent server"
xdotool search --onlyvisible --name '^Zifferlix$' >/dev/null 2>&1 \
    && fehler "the new start was refused"
kill -0 "$dritter" || fehler "the new start ended"
echo "quitting took $dauer ms with a silent server; the new start came up beside it"
xdotool key alt+e
endet_ohne_fehler "$dritter"
