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
# cups-pdf runs only as root and reads its settings from the system's CUPS
# folder (one file named after this test's queue, removed at the end). Where
# that is not possible or cupsd does not start, the test says so and ends
# with 77: skipped.
#
#   drucken.sh ZIFFERLIX ZIFFERLIX_AUFGABEN OUTPUT_FOLDER
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
aufgaben=$(realpath "${2:?path of zifferlix-aufgaben}")
ausgabe=$(realpath "${3:?folder for the pictures}")

ueberspringen() {
    echo "$(basename "$0"): SKIPPED: $*"
    exit 77
}

for befehl in cupsd lpadmin lpstat; do
    command -v "$befehl" >/dev/null || ueberspringen "$befehl is missing (scripts/deps.sh installs cups)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] \
    || ueberspringen "no cups-pdf backend (scripts/deps.sh installs printer-driver-cups-pdf)"
[ "$(id -u)" = 0 ] || ueberspringen "cups-pdf prints only when cupsd runs as root"
[ -d /etc/cups ] && [ -w /etc/cups ] || ueberspringen "cannot write cups-pdf's settings into /etc/cups"

source "$(dirname "$0")/xvfb_hilfen.sh"

# cupsd's folders, open to the filters that run as the user lp.
cups=$(mktemp -d)
chmod 755 "$cups"
queue="zifferlix-test-$$"
cupspdf_einstellungen="/etc/cups/cups-pdf-$queue.conf"
trap 'rm -f "$cupspdf_einstellungen"; rm -rf "$cups"; aufraeumen' EXIT
mkdir -p "$cups"/{etc,spool,cache,state,log,pdf,cups-pdf}
mkdir -m 1777 "$cups/tmp"
cat >"$cups/cups-files.conf" <<END
ServerRoot $cups/etc
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/tmp
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
END
cat >"$cups/cupsd.conf" <<END
Listen $cups/cups.sock
LogLevel info
Browsing Off
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
END
cp "$cups/cupsd.conf" "$cups/etc/cupsd.conf"
# The queue's PDF files, spool and log in this test's folder.
cat >"$cupspdf_einstellungen" <<END
Out $cups/pdf
AnonDirName $cups/pdf
Spool $cups/cups-pdf
Log $cups/log
Grp root
Label 1
END
export CUPS_SERVER="$cups/cups.sock"

cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
prozesse+=($!)
for _ in $(seq 100); do
    lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
done
lpstat -r >/dev/null 2>&1 \
    || ueberspringen "cupsd did not start: $(cat "$cups/log/cupsd.out" "$cups/log/error_log" 2>/dev/null | tail -n5)"
# Poppler's cairo output keeps the text of the sheet's fonts readable
# through cups-pdf's PostScript; it is the queue's default.
lpadmin -p "$queue" -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
    -o pdftops-renderer-default=pdftocairo -E 2>"$cups/log/lpadmin.err" \
    || fehler "lpadmin could not add the queue: $(cat "$cups/log/lpadmin.err")"
lpadmin -d "$queue"
echo "cupsd runs with the PDF queue $queue"

# Waits (up to 10 s) for a line of the program's commentary.
warte_auf_zeile() {
    for _ in $(seq 100); do
        grep -q "$1" "$arbeit/lehrerin.log" && return 0
        sleep 0.1
    done
}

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
warte_auf_zeile $'^Gedruckt\t'
grep -Eq $'^Gedruckt\t'"$queue"$'\t[0-9]+\t2\t1$' "$arbeit/lehrerin.log" \
    || fehler "the program printed no 2 pages to $queue"
grep -Eq $'^Hinweis\tAuftrag [0-9]+ an „'"$queue"'“ geschickt: 2 Seiten\.$' "$arbeit/lehrerin.log" \
    || fehler "the dialog did not say the job's number and geschickt"
warte_auf_fokus "$dialog"

# The job is done when the queue holds no job and cups-pdf has written its file.
gedruckt=
for _ in $(seq 600); do
    if [ -z "$(lpstat -o "$queue" 2>/dev/null)" ]; then
        gedruckt=$(find "$cups/pdf" -name '*.pdf' -size +1k | head -n1)
        [ -n "$gedruckt" ] && break
    fi
    sleep 0.1
done
[ -n "$gedruckt" ] || fehler "the queue wrote no PDF: $(tail -n20 "$cups/log/error_log")"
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
    local auftrag=$1 dateien=
    for _ in $(seq 600); do
        if [ -z "$(lpstat -o "$queue" 2>/dev/null)" ]; then
            dateien=$(find "$cups/pdf" -name "*-job_$auftrag.pdf" -size +1k)
            [ -n "$dateien" ] && break
        fi
        sleep 0.1
    done
    [ -n "$dateien" ] || fehler "the queue wrote no PDF for job $auftrag: $(tail -n20 "$cups/log/error_log")"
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
warte_auf_zeile $'^Gedruckt\t[^\t]*\t'"$((auftraege_vorher + 1))"$'\t'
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
warte_auf_zeile $'^Abgelehnt\t'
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
warte_auf_ende "$pid"
[ "$code" = 0 ] || fehler "the program ended with exit code $code"
