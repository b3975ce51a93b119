#!/usr/bin/env bash
# Starts the real program on a virtual X server as a teacher would: the title
# window with its picture, the level popup and the settings dialog (pictures
# of each); a second start refused; a killed instance not in the way; a copy
# in another folder running beside it; the backdrop with "-bkg"; and a
# configuration with byte-order marks and a user list with blanks in its name.
#
#   programmstart.sh ZIFFERLIX OUTPUT_FOLDER
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
ausgabe=$(realpath "${2:?folder for the pictures}")

source "$(dirname "$0")/xvfb_hilfen.sh"
xvfb_starten

# Every start runs in a working folder of its own (no configuration file) as
# the user "lehrerin", with the program's commentary on.
lehrerin=(LOGINNAME=lehrerin ZIFFERLIX_PROTOKOLL=1)
titel='^Zifferlix v1.0 lehrerin$'

# The title window, centred 40 pixels above the screen's centre.
starten erster "${lehrerin[@]}" -- "$programm"
erster=$pid
warte_auf_fokus "$titel"
fenster=$(xdotool search --onlyvisible --name "$titel" | head -n1)
eval "$(xdotool getwindowgeometry --shell "$fenster")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "309,164,406,360" ] \
    || fehler "title window at $X,$Y size ${WIDTH}x$HEIGHT, expected 309,164 406x360"
import -display "$DISPLAY" -window root "$ausgabe/titel.png"
# The picture below the menu bar: the sky of the title picture is blue.
[ "$(farben "$ausgabe/titel.png" "100x20+$((309 + 150))+$((164 + 30))" | grep -c '^[0-9A-F]\{4\}F[0-9A-F]$')" -gt 0 ] \
    || fehler "no title picture in the window"
echo "title window shown; picture saved: $ausgabe/titel.png"

# The status line names both players (the program's commentary tells it).
status() { grep $'^Status\t' "$arbeit/erster.log" | tail -n1 | cut -f2; }
[ "$(status)" = "Aktuelles Spiel:        Mensch gegen PC       Anfänger-Level" ] \
    || fehler "the status line says '$(status)'"

# The level popup from the "Programm" menu (Alt+O, A), centred on the
# window; three steps down to "Profi" and Return.
xdotool key alt+o
xdotool key a
popup_offen() {
    for _ in $(seq 50); do
        import -display "$DISPLAY" -window root "$1"
        # The popup's frame stands in the picture's sky around the centre.
        [ "$(pixel "$1" 512 346)" = C0C0C0 ] && return 0
        sleep 0.1
    done
    fehler "the level popup did not open"
}
popup_offen "$ausgabe/level.png"
xdotool key Down Down Down Return
for _ in $(seq 50); do
    [ "$(status)" = "Aktuelles Spiel:        Mensch gegen PC       Profi-Level" ] && break
    sleep 0.1
done
[ "$(status)" = "Aktuelles Spiel:        Mensch gegen PC       Profi-Level" ] \
    || fehler "choosing Profi left the status line at '$(status)'"
warte_auf_fokus "$titel"
xdotool key alt+o
xdotool key a
popup_offen "$ausgabe/level_profi.png"
xdotool key Escape
echo "level popup: Profi chosen, the status line follows ($ausgabe/level_profi.png)"

# The settings dialog (Alt+O, S: "Ein&stellungen"), left with "&Abbruch" (Alt+A).
warte_auf_fokus "$titel"
xdotool key alt+o
xdotool key s
warte_auf_fokus '^Einstellungen$'
import -display "$DISPLAY" -window root "$ausgabe/einstellungen.png"
xdotool key alt+a
warte_bis_weg '^Einstellungen$'
echo "settings dialog: $ausgabe/einstellungen.png"

# A second start of the same program file is refused after OK.
starten zweiter "${lehrerin[@]}" -- "$programm"
zweiter=$pid
timeout 20 xdotool search --sync --onlyvisible --name '^Zifferlix$' >/dev/null \
    || fehler "the second start showed no message"
import -display "$DISPLAY" -window root "$ausgabe/zweiter_start.png"
warte_auf_fokus '^Zifferlix$'
xdotool key Return
warte_auf_ende "$zweiter"
[ "$code" = 0 ] || fehler "the second start ended with exit code $code"
kill -0 "$erster" || fehler "the first instance ended too"
echo "second start refused; the first runs on"

# A copy in another folder runs beside it.
mkdir -p "$arbeit/kopie"
cp "$programm" "$arbeit/kopie/zifferlix"
starten kopie "${lehrerin[@]}" -- "$arbeit/kopie/zifferlix"
kopie=$pid
for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --name "$titel" | wc -l)" -ge 2 ] && break
    sleep 0.1
done
[ "$(xdotool search --onlyvisible --name "$titel" | wc -l)" -ge 2 ] \
    || fehler "the copy in another folder did not start"
kill "$kopie"
warte_auf_ende "$kopie"
echo "a copy in another folder runs beside the first"

# A killed instance leaves its lock behind, but the next start runs.
kill -9 "$erster"
warte_auf_ende "$erster"
warte_bis_weg "$titel"
starten dritter "${lehrerin[@]}" -- "$programm"
dritter=$pid
warte_auf_fokus "$titel"
xdotool key alt+e
warte_auf_ende "$dritter"
[ "$code" = 0 ] || fehler "closing the title window ended with exit code $code"
echo "after a killed instance the next start runs; Alt+E ends it with exit code 0"

# "-bkg" as the second argument: the backdrop covers the screen from 0, 0 in
# the desktop colour behind the title window; closing the title window ends
# the program.
starten backdrop "${lehrerin[@]}" -- "$programm" -mm -bkg
backdrop=$pid
timeout 20 xdotool search --sync --onlyvisible --name '^BackGround$' >/dev/null \
    || fehler "no backdrop appeared"
warte_auf_fokus "$titel"
hinten=$(xdotool search --onlyvisible --name '^BackGround$' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$hinten")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,1024,768" ] \
    || fehler "backdrop at $X,$Y size ${WIDTH}x$HEIGHT, expected the whole screen"
import -display "$DISPLAY" -window root "$ausgabe/backdrop.png"
[ "$(pixel "$ausgabe/backdrop.png" 5 5)" = 008080 ] || fehler "the backdrop is not teal"
[ "$(pixel "$ausgabe/backdrop.png" 1018 762)" = 008080 ] || fehler "the backdrop does not reach the corner"
# A match and back: simple subtractions (Alt+M, E); "Mensch" brings the
# settings first, Return confirms them; Alt+E leaves the game window.
xdotool key alt+m
xdotool key e
warte_auf_fokus '^Einstellungen$'
xdotool key Return
warte_auf_fokus '^einfache Minus-Aufgaben - Anfänger-Level$'
xdotool key alt+e
warte_auf_fokus "$titel"
xdotool search --onlyvisible --name '^BackGround$' >/dev/null || fehler "the backdrop went with the match"
xdotool key alt+e
warte_auf_ende "$backdrop"
[ "$code" = 0 ] || fehler "the program with a backdrop ended with exit code $code"
echo "backdrop over the whole screen; closing the title window ended the program with 0"

# A configuration as an older editor writes it: a byte-order mark before the
# first key, and a user list (with its own mark) whose name has blanks and
# brackets. The title window names the child from the list.
klasse=$(spielordner klasse)
printf '\xEF\xBB\xBFUserFile = Klasse 4 (neu).txt\r\nBingoZeit=ja\r\n' >"$klasse/wumpel.cfg"
printf '\xEF\xBB\xBFlena\tLena Schmidt\r\nbert\tBert\r\n' >"$klasse/Klasse 4 (neu).txt"
starten klasse LOGINNAME=lena ZIFFERLIX_PROTOKOLL=1 -- "$programm"
klasse_pid=$pid
warte_auf_fokus '^Zifferlix v1.0 lena$'
status_von() { grep $'^Status\t' "$arbeit/$1.log" | tail -n1 | cut -f2; }
for _ in $(seq 50); do
    [ "$(status_von klasse)" = "Aktuelles Spiel:        Lena Schmidt gegen PC       Anfänger-Level" ] && break
    sleep 0.1
done
[ "$(status_von klasse)" = "Aktuelles Spiel:        Lena Schmidt gegen PC       Anfänger-Level" ] \
    || fehler "the status line with the user list says '$(status_von klasse)'"
grep -q 'Benutzerliste' "$arbeit/klasse.log" && fehler "a message about the user list that was read"
xdotool key alt+e
warte_auf_ende "$klasse_pid"
[ "$code" = 0 ] || fehler "the program with the user list ended with exit code $code"
echo "wumpel.cfg and \"Klasse 4 (neu).txt\" with byte-order marks: the status line names Lena Schmidt"

# A user list that is not there: one line on standard error names it, and the
# child plays as "Mensch".
ohne_liste=$(spielordner ohne_liste)
printf 'UserFile = Klasse 4 (alt).txt\n' >"$ohne_liste/wumpel.cfg"
starten ohne_liste LOGINNAME=lena ZIFFERLIX_PROTOKOLL=1 -- "$programm"
ohne_liste_pid=$pid
warte_auf_fokus '^Zifferlix v1.0 lena$'
for _ in $(seq 50); do
    [ "$(status_von ohne_liste)" = "Aktuelles Spiel:        Mensch gegen PC       Anfänger-Level" ] && break
    sleep 0.1
done
[ "$(status_von ohne_liste)" = "Aktuelles Spiel:        Mensch gegen PC       Anfänger-Level" ] \
    || fehler "the status line without the user list says '$(status_von ohne_liste)'"
meldung='Zifferlix: Die Benutzerliste "Klasse 4 (alt).txt" (UserFile in wumpel.cfg) kann nicht gelesen werden; der linke Spieler heißt "Mensch".'
[ "$(grep -c 'Benutzerliste' "$arbeit/ohne_liste.log")" = 1 ] && grep -qxF "$meldung" "$arbeit/ohne_liste.log" \
    || fehler "no single line about the missing user list"
xdotool key alt+e
warte_auf_ende "$ohne_liste_pid"
[ "$code" = 0 ] || fehler "the program without its user list ended with exit code $code"
echo "a missing user list: one line on standard error names it; the child plays as Mensch"
