#!/usr/bin/env bash
# The teacher's worksheets in the real program on a virtual X server, with
# the keyboard only: Alt+O, B opens "Arbeitsblätter und Bingo-Karten", whose
# preview shows the pages; Alt+S, a path typed into the file-name field and
# Return write the PDF, the same sheet that the task sampler writes for that
# start value; Alt+K shows bingo cards. No printer is set up (the printing
# system asked is one that is not there): the dialog says so beside its
# buttons. Pictures in the output folder.
#
#   arbeitsblaetter.sh ZIFFERLIX ZIFFERLIX_AUFGABEN OUTPUT_FOLDER
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
aufgaben=$(realpath "${2:?path of zifferlix-aufgaben}")
ausgabe=$(realpath "${3:?folder for the pictures}")

source "$(dirname "$0")/xvfb_hilfen.sh"
xvfb_starten

titel='^Zifferlix v1.0 lehrerin$'
dialog='^Arbeitsblätter und Bingo-Karten$'

starten lehrerin LOGINNAME=lehrerin ZIFFERLIX_PROTOKOLL=1 "CUPS_SERVER=$arbeit/kein-cups.sock" \
    -- "$programm"
warte_auf_fokus "$titel"

# The sheet the dialog shows last: kind, level, sign, what, count, start value, pages.
blatt() { grep $'^Blatt\t' "$arbeit/lehrerin.log" | tail -n1; }
warte_auf_blatt() {
    for _ in $(seq 100); do
        [[ "$(blatt)" =~ $1 ]] && return 0
        sleep 0.1
    done
    fehler "the dialog shows '$(blatt)', expected /$1/"
}

xdotool key alt+o
xdotool key b
warte_auf_fokus "$dialog"
# As in the title window: the first kind, Anfänger, no negative numbers;
# 24 tasks on one page and the answers on a second.
warte_auf_blatt $'^Blatt\t101\t1\tpositiv\tArbeitsblatt\t24\t[0-9]+\t2$'
startwert=$(blatt | cut -f7)
import -display "$DISPLAY" -window root "$ausgabe/arbeitsblaetter.png"
import -display "$DISPLAY" -window "$(fenster_id "$dialog")" "$ausgabe/arbeitsblatt-ohne-drucker.png"
# Without a printer Alt+D opens no print dialog; the file is the way.
xdotool key alt+d
sleep 0.5
! xdotool search --onlyvisible --name '^Drucken$' >/dev/null 2>&1 || fehler "a print dialog opened without a printer"
# The preview shows a white page in the middle of its grey field.
client_geometrie "$dialog"
[ "$(farben "$ausgabe/arbeitsblaetter.png" "60x60+$((X + WIDTH * 2 / 3 - 30))+$((Y + HEIGHT / 2 - 30))" | grep -c '^FFFFFF$')" -gt 0 ] \
    || fehler "no page in the preview"
echo "dialog with its preview (start value $startwert): $ausgabe/arbeitsblaetter.png"

# Alt+S: the save dialog with the focus in its file-name field.
xdotool key alt+s
warte_auf_fokus '^Als PDF speichern$'
import -display "$DISPLAY" -window root "$ausgabe/als_pdf_speichern.png"
xdotool key ctrl+a
xdotool type --delay 10 "$arbeit/blatt.pdf"
xdotool key Return
for _ in $(seq 100); do
    grep -q $'^Gespeichert\t' "$arbeit/lehrerin.log" && break
    sleep 0.1
done
[ -s "$arbeit/blatt.pdf" ] || fehler "no PDF was written"
warte_auf_fokus "$dialog"
[ "$(pdfinfo "$arbeit/blatt.pdf" | awk '/^Pages:/ {print $2}')" = 2 ] \
    || fehler "the PDF has not 2 pages: $(pdfinfo "$arbeit/blatt.pdf")"
text=$(pdftotext -layout "$arbeit/blatt.pdf" -)
grep -q 'Lösungen' <<<"$text" || fehler "no answer page in the PDF"
grep -Eq '^ *1\. [0-9]+,[0-9] \+ [0-9]+,[0-9] =' <<<"$text" || fehler "no tasks in the PDF: $text"
# The sampler writes the same sheet for the same start value.
"$aufgaben" --art 101 --level 1 --seed "$startwert" --pdf "$arbeit/vergleich.pdf"
[ "$text" = "$(pdftotext -layout "$arbeit/vergleich.pdf" -)" ] \
    || fehler "the saved sheet differs from the sampler's for start value $startwert"
echo "saved with Alt+S: 2 pages, the tasks and their answers"

# Alt+K: bingo cards for the class, 30 cards after the list to read out.
xdotool key alt+k
warte_auf_blatt $'^Blatt\t101\t1\tpositiv\tKarten\t30\t[0-9]+\t31$'
import -display "$DISPLAY" -window root "$ausgabe/bingo_karten.png"
echo "bingo cards in the preview: $ausgabe/bingo_karten.png"

# Escape closes the dialog, Alt+E the program.
xdotool key Escape
warte_bis_weg "$dialog"
warte_auf_fokus "$titel"
xdotool key alt+e
endet_ohne_fehler "$pid"
