#!/usr/bin/env bash
# The class table printed from the teacher's window through CUPS, with the
# keyboard: Lena passes two turns and Tom three into one class folder in the
# real program; "Lernstand der Klasse" opens on that folder, Alt+D brings up
# the system's print dialog and Return prints to a PDF queue (cups-pdf) of a
# cupsd that this test starts. The window says the job's number and
# "geschickt"; the PDF the queue writes is one page with both children's
# names and the window's figures in its text. Then the queue is stopped
# ("Papierstau"): the window says the job waits, with that reason, and once
# the queue runs again, that the job is sent. An instance of the queue (the
# teacher's default) prints. Then the queue rejects jobs: the window says so
# in German with the queue's reason, and nothing more is sent. Escape closes
# the window with exit code 0.
#
#   klasse_drucken.sh ZIFFERLIX ZIFFERLIX_LERNSTAND OUTPUT_FOLDER
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
lehrer=$(realpath "${2:?path of zifferlix-lernstand}")
ausgabe=$(realpath "${3:?folder for the pictures}")

source "$(dirname "$0")/xvfb_hilfen.sh"
cups_starten
FENSTERMANAGER=openbox xvfb_starten

klasse="$arbeit/klasse"
mkdir -p "$klasse"
kind_spielt lena 2 "$klasse"
kind_spielt tom 3 "$klasse"
echo "lena and tom played into one folder"

protokoll="$arbeit/lehrer.log"
starten lehrer ZIFFERLIX_PROTOKOLL=1 "CUPS_SERVER=$CUPS_SERVER" -- \
    "$lehrer" --fenster --ordner "$klasse"
lehrer_pid=$pid
warte_auf_fokus '^Lernstand der Klasse$'

# Opens the print dialog with Alt+D; the button takes it once the class is
# read, so Alt+D again until the dialog is there.
druckdialog() {
    for _ in $(seq 100); do
        xdotool key alt+d
        for _ in $(seq 5); do
            xdotool search --onlyvisible --name '^Drucken$' >/dev/null 2>&1 && break 2
            sleep 0.1
        done
    done
    warte_auf_fokus '^Drucken$'
}

druckdialog
import -display "$DISPLAY" -window root "$ausgabe/klasse-drucken.png"
xdotool key Return
geschickt_pruefen "$protokoll" 1 1 '1 Seite'
warte_auf_fokus '^Lernstand der Klasse$'

gedruckt=$(gedruckt_warten | head -n1)
seiten=$(pdfinfo "$gedruckt" | awk '/^Pages:/ {print $2}')
[ "$seiten" = 1 ] || fehler "the printed PDF has $seiten pages, not 1"
text=$(pdftotext -layout "$gedruckt" -)
# The figures as the teacher's CSV counts them.
csv=$("$lehrer" --csv --ordner "$klasse")
for kind in lena tom; do
    zahl=$(grep -c "^\"$kind\";" <<<"$csv" || true)
    # The player's name, with the login in brackets when it is another.
    grep -Eq "(^|[[:space:](])$kind[)]?[[:space:]].* von $zahl([[:space:]]|$)" <<<"$text" \
        || fehler "the printed table does not name $kind with $zahl tasks: $text"
done
grep -q 'Lernstand der Klasse' <<<"$text" || fehler "no title on the printed table: $text"
cp "$gedruckt" "$ausgabe/klasse-gedruckt.pdf"
echo "printed through $queue: $(pdfinfo "$gedruckt" | awk '/^Page size:/ {$1=$2=""; print}') with lena and tom ($ausgabe/klasse-gedruckt.pdf)"

# The queue stopped with a reason: the window says the job waits, with the
# queue's own words; once the queue runs again, the note follows the job to
# its end.
cupsdisable -r "Papierstau" "$queue"
druckdialog
xdotool key Return
warte_auf_zeile $'^Wartet\t' "$protokoll"
hinweis=$(grep $'^Hinweis\t' "$protokoll" | tail -n1 | cut -f2)
[[ "$hinweis" == "Auftrag "*" wartet: der Drucker „$queue“ ist angehalten (Papierstau)." ]] \
    || fehler "the stopped queue: the window says '$hinweis'"
echo "the stopped queue: '$hinweis'"
cupsenable "$queue"
vorher=$(grep -c $'^Gedruckt\t' "$protokoll" || true)
for _ in $(seq 300); do
    [ "$(grep -c $'^Gedruckt\t' "$protokoll" || true)" -gt "$vorher" ] && break
    sleep 0.1
done
hinweis=$(grep $'^Hinweis\t' "$protokoll" | tail -n1 | cut -f2)
[[ "$hinweis" == "Auftrag "*" an „$queue“ geschickt: 1 Seite." ]] \
    || fehler "after the queue ran again the window says '$hinweis'"
echo "once the queue ran again: '$hinweis'"
warte_auf_fokus '^Lernstand der Klasse$'

# An instance of the queue (its own saved options), the teacher's default:
# the job goes to the queue and prints.
HOME=$(spielordner lehrer) lpoptions -p "$queue/kopie" -o print-color-mode=monochrome >/dev/null
HOME=$(spielordner lehrer) lpoptions -d "$queue/kopie" >/dev/null
vorher=$(grep -c $'^Gedruckt\t' "$protokoll" || true)
druckdialog
xdotool key Return
for _ in $(seq 300); do
    [ "$(grep -c $'^Gedruckt\t' "$protokoll" || true)" -gt "$vorher" ] && break
    sleep 0.1
done
grep -q $'^Gedruckt\t'"$queue/kopie"$'\t' "$protokoll" \
    || fehler "the instance $queue/kopie did not print: $(grep $'^Hinweis\t' "$protokoll" | tail -n1)"
echo "the instance $queue/kopie printed: $(grep $'^Hinweis\t' "$protokoll" | tail -n1 | cut -f2)"
warte_auf_fokus '^Lernstand der Klasse$'

# The queue rejects jobs: the window says so for the instance chosen, with
# the queue's reason; nothing is sent or "geschickt".
cupsreject -r "Wartung" "$queue"
druckdialog
xdotool key Return
warte_auf_zeile $'^Abgelehnt\t' "$protokoll"
grep -q $'^Abgelehnt\t'"$queue/kopie"'$' "$protokoll" || fehler "the rejecting queue was not noticed"
hinweis=$(grep $'^Hinweis\t' "$protokoll" | tail -n1 | cut -f2)
[[ "$hinweis" == "Der Drucker „$queue/kopie“ nimmt zurzeit keine Aufträge an (Wartung). Nichts wurde gedruckt." ]] \
    || fehler "the window says '$hinweis'"
[ "$(grep -c $'^Auftrag\t' "$protokoll")" = 3 ] || fehler "a job was sent to the rejecting queue"
warte_auf_fokus '^Lernstand der Klasse$'
client_geometrie '^Lernstand der Klasse$'
import -display "$DISPLAY" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
    "$ausgabe/klasse-drucken-abgelehnt.png"
echo "the rejecting queue: '$hinweis'"

xdotool key Escape
warte_auf_ende "$lehrer_pid"
[ "$code" = 0 ] || fehler "Escape: the window ended with exit code $code"
