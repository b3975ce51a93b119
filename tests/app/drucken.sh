#!/usr/bin/env bash
# Prints a worksheet from the real program through CUPS, with the keyboard:
# Alt+O, B opens "Arbeitsblätter und Bingo-Karten", Alt+D the system's print
# dialog, Return prints to a PDF queue (cups-pdf) of a cupsd that this test
# starts with a configuration of its own. The PDF that the queue writes has
# the pages and the tasks of the sheet that the task sampler writes for the
# same start value. Then pages 1 to 1 in 2 copies, chosen in the print
# dialog with the keys: the queue's PDF files hold exactly 2 pages, both the
# task page. Then the queue rejects jobs (cupsreject): the dialog says so in
# German and nothing is "geschickt".
#
# cups-pdf runs only as root (cups_starten in xvfb_hilfen.sh). Where that is
# not possible or cupsd does not start, the test says so and ends with 77:
# skipped.
#
#   drucken.sh ZIFFERLIX ZIFFERLIX_AUFGABEN OUTPUT_FOLDER
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
aufgaben=$(realpath "${2:?path of zifferlix-aufgaben}")
ausgabe=$(realpath "${3:?folder for the pictures}")

source "$(dirname "$0")/xvfb_hilfen.sh"
cups_starten

xvfb_starten
titel='^Zifferlix v1.0 lehrerin$'
dialog='^Arbeitsblätter und Bingo-Karten$'
starten lehrerin LOGINNAME=lehrerin ZIFFERLIX_PROTOKOLL=1 "CUPS_SERVER=$CUPS_SERVER" -- "$programm"
warte_auf_fokus "$titel"

xdotool key alt+o
xdotool key b
warte_auf_fokus "$dialog"
blatt=
for _ in $(seq 100); do
    blatt=$(grep $'^Blatt\t' "$arbeit/lehrerin.log" | tail -n1)
    [ -n "$blatt" ] && break
    sleep 0.1
done
[[ "$blatt" =~ ^Blatt$'\t'101$'\t'1$'\t'positiv$'\t'Arbeitsblatt$'\t'24$'\t'[0-9]+$'\t'2$ ]] \
    || fehler "the dialog shows '$blatt'"
startwert=$(cut -f7 <<<"$blatt")

# Alt+D: the print dialog with this queue chosen; Return prints.
xdotool key alt+d
warte_auf_fokus '^Drucken$'
import -display "$DISPLAY" -window root "$ausgabe/drucken.png"
xdotool key Return
geschickt_pruefen "$arbeit/lehrerin.log" 2 1 '2 Seiten'
warte_auf_fokus "$dialog"

# The job is done when the queue holds no job and cups-pdf has written its file.
gedruckt=$(gedruckt_warten | head -n1)
seiten=$(pdfinfo "$gedruckt" | awk '/^Pages:/ {print $2}')
[ "$seiten" = 2 ] || fehler "the printed PDF has $seiten pages, not 2"
text=$(pdftotext -layout "$gedruckt" -)
grep -q 'Lösungen' <<<"$text" || fehler "no answer page in the printed PDF: $text"
"$aufgaben" --art 101 --level 1 --seed "$startwert" --pdf "$arbeit/vergleich.pdf"
# Blanks may differ after the printer's conversion; the words may not.
worte() { tr -s ' \n\f' ' ' | sed 's/^ //; s/ $//'; }
[ "$(worte <<<"$text")" = "$(pdftotext -layout "$arbeit/vergleich.pdf" - | worte)" ] \
    || fehler "the printed sheet differs from the sampler's for start value $startwert: $text"
cp "$gedruckt" "$ausgabe/gedruckt.pdf"
echo "printed through $queue: 2 pages with the tasks and their answers ($ausgabe/gedruckt.pdf)"

# The job's PDF files once the queue is done with it: their pages in all.
seiten_des_auftrags() {
    local auftrag=$1 dateien
    dateien=$(gedruckt_warten "*-job_$auftrag.pdf")
    local summe=0
    for datei in $dateien; do
        summe=$((summe + $(pdfinfo "$datei" | awk '/^Pages:/ {print $2}')))
    done
    echo "$summe"
}

# Pages 1 to 1, 2 copies, with the keys: Alt+E opens the settings, Tab Tab
# reaches "Alles drucken", Down chooses "Seiten von", Tab the first and the
# last page, Tab Tab the number of copies; Return prints.
auftraege_vorher=$(grep -c $'^Auftrag\t' "$arbeit/lehrerin.log")
xdotool key alt+d
warte_auf_fokus '^Drucken$'
client_geometrie '^Drucken$'
eingeklappt=$HEIGHT
# The dialog may take its first keys only once it has drawn itself: Alt+E
# again until the settings are open.
for _ in $(seq 20); do
    xdotool key alt+e
    for _ in $(seq 10); do
        client_geometrie '^Drucken$'
        [ "$HEIGHT" -gt "$eingeklappt" ] && break 2
        sleep 0.1
    done
done
[ "$HEIGHT" -gt "$eingeklappt" ] || fehler "the print dialog's settings did not open"
xdotool key Tab Tab Down Tab ctrl+a
xdotool type 1
xdotool key Tab ctrl+a
xdotool type 1
xdotool key Tab Tab ctrl+a
xdotool type 2
import -display "$DISPLAY" -window root "$ausgabe/drucken_seite_1_zweimal.png"
xdotool key Return
warte_auf_zeile $'^Gedruckt\t[^\t]*\t'"$((auftraege_vorher + 1))"$'\t' "$arbeit/lehrerin.log"
[ "$(grep -c $'^Auftrag\t' "$arbeit/lehrerin.log")" -gt "$auftraege_vorher" ] \
    || fehler "no second job was sent"
auftrag=$(grep $'^Auftrag\t' "$arbeit/lehrerin.log" | tail -n1 | cut -f3)
grep -q $'^Gedruckt\t'"$queue"$'\t'"$auftrag"$'\t1\t2$' "$arbeit/lehrerin.log" \
    || fehler "job $auftrag was not 1 page in 2 copies"
warte_auf_fokus "$dialog"
seiten=$(seiten_des_auftrags "$auftrag")
[ "$seiten" = 2 ] || fehler "pages 1 to 1 in 2 copies gave $seiten pages, not 2"
for datei in $(find "$cups/pdf" -name "*-job_$auftrag.pdf"); do
    ! pdftotext "$datei" - | grep -q 'Lösungen' || fehler "an answer page was printed with pages 1 to 1"
done
echo "pages 1 to 1 in 2 copies: job $auftrag, 2 pages in the queue's PDF files, no answers"

# The queue rejects jobs: the dialog says so, nothing is sent or "geschickt".
cupsreject -r "Wartung" "$queue"
xdotool key alt+d
warte_auf_fokus '^Drucken$'
xdotool key Return
warte_auf_zeile $'^Abgelehnt\t' "$arbeit/lehrerin.log"
grep -q $'^Abgelehnt\t'"$queue"'$' "$arbeit/lehrerin.log" || fehler "the rejecting queue was not noticed"
warte_auf_fokus "$dialog"
import -display "$DISPLAY" -window root "$ausgabe/drucken_abgelehnt.png"
hinweis=$(grep $'^Hinweis\t' "$arbeit/lehrerin.log" | tail -n1 | cut -f2)
[[ "$hinweis" == "Der Drucker „$queue“ nimmt zurzeit keine Aufträge an"*"Nichts wurde gedruckt." ]] \
    || fehler "the dialog says '$hinweis'"
[ "$(grep -c $'^Gedruckt\t' "$arbeit/lehrerin.log")" = 2 ] || fehler "a job was reported as printed"
[ "$(grep -c $'^Auftrag\t' "$arbeit/lehrerin.log")" = 2 ] || fehler "a job was sent to the rejecting queue"
echo "the rejecting queue: '$hinweis'"

xdotool key Escape
warte_bis_weg "$dialog"
warte_auf_fokus "$titel"
xdotool key alt+e
endet_ohne_fehler "$pid"
