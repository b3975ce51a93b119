#!/usr/bin/env bash
# The teacher's window on a class folder that two children played into: in
# the real program on a virtual X server with a window manager, Lena passes
# two turns and Tom three, each under their own login, into one folder that
# wumpel.cfg names. The desktop entry's command then opens "Lernstand der
# Klasse"; read through the accessibility bus, its table names both children
# with their numbers of tasks, as zifferlix-lernstand --csv counts them.
# Escape closes it, and once more Alt+F4, each with exit code 0. A picture of
# the table is left in the output folder.
#
#   klasse_fenster.sh ZIFFERLIX ZIFFERLIX_LERNSTAND DESKTOP_ENTRY OUTPUT_FOLDER
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
lehrer=$(realpath "${2:?path of zifferlix-lernstand}")
eintrag=$(realpath "${3:?desktop entry of the class window}")
ausgabe=$(realpath "${4:?folder for the pictures}")

source "$(dirname "$0")/xvfb_hilfen.sh"
FENSTERMANAGER=openbox xvfb_starten

bildschirmleser_starten

klasse="$arbeit/klasse"
mkdir -p "$klasse"

kind_spielt lena 2 "$klasse"
kind_spielt tom 3 "$klasse"
echo "lena and tom played into one folder"

# What the teacher's CSV counts per child.
csv=$("$lehrer" --csv --ordner "$klasse")
anzahl() { grep -c "^\"$1\";" <<<"$csv" || true; }
lena=$(anzahl lena)
tom=$(anzahl tom)
[ "$lena" -ge 2 ] && [ "$tom" -ge 3 ] || fehler "the CSV counts $lena turns of lena, $tom of tom"

# The desktop entry's command, with the program as built.
befehl=$(sed -n 's/^Exec=//p' "$eintrag")
[ "${befehl%% *}" = zifferlix-lernstand ] || fehler "the entry runs $befehl"
read -r -a argumente <<<"${befehl#zifferlix-lernstand}"
ordner=$(spielordner lehrer)
echo "Lernstand=$klasse" >"$ordner/wumpel.cfg"

oeffnen() {
    log="$arbeit/lehrer.log"
    starten lehrer QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 -- "$lehrer" "${argumente[@]}"
    lehrer_pid=$pid
    warte_auf_fokus '^Lernstand der Klasse$'
}

oeffnen
tabelle=$(/usr/bin/python3 "$(dirname "$0")/klassen_leser.py") || fehler "the table could not be read"
echo "$tabelle"
for kind in "lena:$lena" "tom:$tom"; do
    name=${kind%%:*}
    zahl=${kind##*:}
    # The player's name, with the login in brackets when it is another.
    grep -qP "^($name|.* \($name\))\t$zahl Aufgaben, " <<<"$tabelle" \
        || fehler "the table does not name $name with $zahl tasks: $tabelle"
done
client_geometrie '^Lernstand der Klasse$'
import -display "$DISPLAY" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
    "$ausgabe/klasse-tabelle.png"
xdotool key Escape
warte_auf_ende "$lehrer_pid"
[ "$code" = 0 ] || fehler "Escape: the window ended with exit code $code"

oeffnen
xdotool key alt+F4
warte_auf_ende "$lehrer_pid"
[ "$code" = 0 ] || fehler "Alt+F4: the window ended with exit code $code"
echo "the desktop entry's command opens Lernstand der Klasse with lena ($lena tasks) and tom ($tom tasks); Escape and Alt+F4 close it with exit code 0"
