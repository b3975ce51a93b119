#!/usr/bin/env bash
# Plays a whole match of the computer against itself in the real program on
# a virtual X server, as a teacher would watch it: the game window stands
# where it should, the real pointer travels, chips appear on both boards
# while the clock runs, the winner's message comes, Return closes it and
# Alt+E ends the program with exit code 0.
#
#   computer_partie.sh ZIFFERLIX OUTPUT_FOLDER
#
# OUTPUT_FOLDER receives partie.png (a match in progress) and sieg.png (the
# winner's message).
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
ausgabe=$(realpath "${2:?folder for the pictures}")

arbeit=$(mktemp -d)
xvfb_pid=
programm_pid=
aufraeumen() {
    set +e
    for pid in $programm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$arbeit"
}
trap aufraeumen EXIT
trap "exit 1" INT TERM

fehler() {
    echo "computer_partie.sh: $*" >&2
    [ -f "$arbeit/programm.log" ] && sed 's/^/  program: /' "$arbeit/programm.log" >&2
    exit 1
}

# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$arbeit/display" 2>"$arbeit/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$arbeit/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fehler "Xvfb did not start: $(cat "$arbeit/xvfb.log")"
    sleep 0.1
done
[ -s "$arbeit/display" ] || fehler "Xvfb gave no display"
export DISPLAY=":$(head -n1 "$arbeit/display")"

# A working folder of its own: the user list makes the login "kind" the
# player "PC", so the computer plays both sides; the winner's message tells
# the time.
spiel="$arbeit/spiel"
mkdir -p "$spiel/run"
chmod 700 "$spiel/run"
printf 'UserFile=benutzer.txt\nBingoZeit=ja\n' >"$spiel/wumpel.cfg"
printf 'kind\tPC\n' >"$spiel/benutzer.txt"

(cd "$spiel" && HOME="$spiel" XDG_RUNTIME_DIR="$spiel/run" LOGINNAME=kind \
    QT_QPA_PLATFORM=xcb exec "$programm" test) >"$arbeit/programm.log" 2>&1 &
programm_pid=$!

fenster=$(timeout 20 xdotool search --sync --onlyvisible --name 'Plus-Aufgaben' | head -n1) \
    || fehler "no game window appeared"
eval "$(xdotool getwindowgeometry --shell "$fenster")"
echo "game window at $X,$Y size ${WIDTH}x$HEIGHT"
# Without a window manager there is no frame: the client area is the outer size.
[ "$X,$Y,$WIDTH,$HEIGHT" = "185,134,654,460" ] \
    || fehler "expected the window at 185,134 size 654x460"

# The boards on the screen: paint box at 16, 45 in the window, 286 pixels
# each board, the right one 330 pixels further; the clock's centre at
# (654 div 2, 460 - 80) in the window.
links_board="286x286+$((185 + 16))+$((134 + 45))"
rechts_board="286x286+$((185 + 16 + 330))+$((134 + 45))"
uhr_x=$((185 + 327))
uhr_y=$((134 + 380))

farben() { # PICTURE CROP: the colours in that part, as RRGGBB lines
    convert "$1" -crop "$2" +repage -unique-colors -depth 8 txt:- \
        | grep -o '#[0-9A-F]\{6\}' | tr -d '#'
}
pixel() { # PICTURE X Y
    convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# While the match runs: the real pointer moves, and at some moment both
# boards carry chips and the blue clock stands between the buttons.
bild="$arbeit/partie.png"
orte=()
gesehen=0
for _ in $(seq 600); do
    kill -0 "$programm_pid" 2>/dev/null || fehler "the program ended during the match"
    ort=$(xdotool getmouselocation | cut -d' ' -f1-2)
    if [ ${#orte[@]} -eq 0 ] || [ "${orte[-1]}" != "$ort" ]; then
        orte+=("$ort")
    fi
    if [ "$gesehen" = 0 ]; then
        import -display "$DISPLAY" -window root "$bild"
        if farben "$bild" "$links_board" | grep -q '^FFFF00$' \
            && farben "$bild" "$rechts_board" | grep -q '^00FF00$' \
            && [ "$(pixel "$bild" "$uhr_x" "$uhr_y")" = 0000FF ]; then
            cp "$bild" "$ausgabe/partie.png"
            gesehen=1
        fi
    fi
    [ "$gesehen" = 1 ] && [ ${#orte[@]} -ge 20 ] && break
    sleep 0.05
done
[ "$gesehen" = 1 ] || fehler "never saw chips on both boards with the clock"
[ ${#orte[@]} -ge 20 ] || fehler "the pointer hardly moved: ${orte[*]}"
echo "pointer seen at ${#orte[@]} places, from ${orte[0]} to ${orte[-1]}"
echo "picture of the match saved: $ausgabe/partie.png"

# The computer wins one side: its message, caption "Schade!".
sieg=$(timeout 240 xdotool search --sync --onlyvisible --name '^Schade!$' | head -n1) \
    || fehler "no winner's message appeared"
import -display "$DISPLAY" -window root "$ausgabe/sieg.png"
echo "winner's message appeared; picture saved: $ausgabe/sieg.png"

# Return closes the message; the game window has the focus again and
# Alt+E ("&Ende") closes it, which ends the program.
xdotool key Return
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Schade!$' >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^Schade!$' >/dev/null 2>&1 \
    && fehler "Return did not close the winner's message"
xdotool key alt+e
for _ in $(seq 100); do
    kill -0 "$programm_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$programm_pid" 2>/dev/null && fehler "Alt+E did not end the program"
set +e
wait "$programm_pid"
code=$?
set -e
programm_pid=
[ "$code" = 0 ] || fehler "the program ended with exit code $code"
echo "the program ended with exit code 0"
