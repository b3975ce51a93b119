#!/usr/bin/env bash
# The child's "Lernstand" window in the real program, under a window manager,
# on a login where Kim and Lea both played for a week: Kim is shown only her
# own turns and the kind she should practise, Return plays it, and after each
# match the title window is back at its place; while it was hidden it kept
# its size (a window manager takes the frame of a hidden window away, and
# taking that for a new frame sent the window to the screen's corner). A
# picture of the window is left in the output folder.
#
#   lernstand_fenster.sh ZIFFERLIX OUTPUT_FOLDER
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
ausgabe=$(realpath "${2:?folder for the pictures}")

source "$(dirname "$0")/xvfb_hilfen.sh"
FENSTERMANAGER=openbox
xvfb_starten

ordner=$(spielordner programm)
printf 'Lernstand=klasse\nUserFile=benutzer.txt\n' >"$ordner/wumpel.cfg"
printf 'kim\tkim\n' >"$ordner/benutzer.txt"
mkdir -p "$ordner/klasse"
datei="$ordner/klasse/kim.sqlite"

# A week of play on the login kim: Kim all right in "einfache Plus-Aufgaben"
# (14) and half right in "kleines 1 x 1" (12: 6 right, 3 wrong, 2 passed
# with the answer on the board, 1 timed out); Lea mostly wrong in both plus
# kinds (30 turns).
{
    cat <<'SQL'
CREATE TABLE spiele (id INTEGER PRIMARY KEY, beginn TEXT NOT NULL, ende TEXT,
    login TEXT NOT NULL DEFAULT '', links TEXT NOT NULL, rechts TEXT NOT NULL,
    art INTEGER NOT NULL, level INTEGER NOT NULL, negativ INTEGER NOT NULL, sieger TEXT);
CREATE TABLE zuege (id INTEGER PRIMARY KEY, spiel INTEGER REFERENCES spiele(id),
    zeit TEXT NOT NULL, login TEXT NOT NULL DEFAULT '', spieler TEXT NOT NULL,
    art INTEGER NOT NULL, level INTEGER NOT NULL, negativ INTEGER NOT NULL,
    aufgabe TEXT NOT NULL, loesung TEXT NOT NULL, ergebnis TEXT NOT NULL, geklickt TEXT,
    loesung_auf_brett INTEGER, sekunden REAL NOT NULL);
PRAGMA user_version = 2;
BEGIN;
SQL
    zug() { # player day kind result on-board seconds
        echo "INSERT INTO zuege (zeit, login, spieler, art, level, negativ, aufgabe, loesung,
            ergebnis, loesung_auf_brett, sekunden) VALUES (date('now', 'localtime', '-$2 days')
            || 'T10:00:00', 'kim', '$1', $3, 1, 0, '1,5 + 2,5 =', '4', '$4', $5, $6);"
    }
    for i in $(seq 14); do zug Kim $((i % 7)) 101 richtig NULL 3; done
    for i in $(seq 6); do zug Kim $((i % 3)) 301 richtig NULL 5; done
    for i in $(seq 3); do zug Kim 1 301 falsch NULL 6; done
    for i in $(seq 2); do zug Kim 0 301 gepasst 1 4; done
    zug Kim 0 301 'Zeit abgelaufen' NULL 10
    for i in $(seq 20); do zug Lea $((i % 7)) 101 falsch NULL 8; done
    for i in $(seq 10); do zug Lea $((i % 5)) 201 "$([ "$i" = 1 ] && echo richtig || echo falsch)" NULL 9; done
    echo "COMMIT;"
} | sqlite3 "$datei"

log="$arbeit/programm.log"
starten programm LOGINNAME=kim ZIFFERLIX_PROTOKOLL=1 -- "$programm" test
programm_pid=$pid
titel='^Zifferlix v1.0 kim$'
warte_auf_fokus "$titel"
titel_id=$(fenster_id "$titel")
client_geometrie "$titel"
platz="$X,$Y ${WIDTH}x$HEIGHT"
groesse="${WIDTH}x$HEIGHT"

for runde in $(seq 7); do
    : >"$log"
    xdotool key alt+o
    xdotool key l
    warte_auf_fokus '^Lernstand$'
    for _ in $(seq 100); do
        grep -q $'^Lernstand\t[^0-9]' "$log" && break
        sleep 0.1
    done
    if [ "$runde" = 1 ]; then
        # Kim's own figures only: Lea's turns on the same login are not hers.
        grep -q $'^Lernstand\t101\t14\t100\t3,0 s$' "$log" \
            || fehler "Kim's plus tasks are not 14 at 100 %: $(grep ^Lernstand "$log")"
        grep -q $'^Lernstand\t301\t12\t50\t' "$log" \
            || fehler "Kim's 1 x 1 is not 12 at 50 %: $(grep ^Lernstand "$log")"
        ! grep -q $'^Lernstand\t201\t' "$log" || fehler "Lea's minus tasks are shown to Kim"
        grep -q $'^Lernstand\tDas solltest du üben: kleines 1 x 1\\.$' "$log" \
            || fehler "the practice line is wrong: $(grep ^Lernstand "$log")"
        client_geometrie '^Lernstand$'
        import -display "$DISPLAY" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
            "$ausgabe/lernstand-fenster.png"
    fi
    # Return plays the kind selected: the one to practise.
    xdotool key Return
    warte_auf_fokus '^Kleines 1 x 1 - Anfänger-Level$'
    # Its size as the program asks the window manager for it (fixed: the
    # smallest size is the size).
    versteckt=$(xprop -id "$titel_id" WM_NORMAL_HINTS \
        | awk '/minimum size:/ {print $(NF-2) "x" $NF}')
    [ "$versteckt" = "$groesse" ] \
        || fehler "round $runde: the hidden title window changed its size from $groesse to $versteckt"
    xdotool key alt+e
    warte_auf_fokus "$titel"
    client_geometrie "$titel"
    [ "$X,$Y ${WIDTH}x$HEIGHT" = "$platz" ] \
        || fehler "round $runde: the title window came back at $X,$Y ${WIDTH}x$HEIGHT, not at $platz"
done
echo "Kim saw her own figures; seven times Return played her kind and the title window came back at $platz"
xdotool key alt+e
endet_ohne_fehler "$programm_pid"
