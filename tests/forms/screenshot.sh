#!/usr/bin/env bash
# Shows the game window on a virtual 1024 x 768 screen, checks its place and
# size and a few pixels of the boards, and saves a picture of the screen.
#
#   screenshot.sh ZIFFERLIX [PICTURE.png]
#
# The window shows a match in progress (ZIFFERLIX_VORSCHAU=1): cell [1, 1] of
# the left board and [2, 2] of the right board are covered.
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
bild=${2:-$PWD/spielfenster.png}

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
    echo "screenshot.sh: $*" >&2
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

# In an empty folder, so that no configuration file is read.
(cd "$arbeit" && ZIFFERLIX_VORSCHAU=1 QT_QPA_PLATFORM=xcb exec "$programm") \
    >"$arbeit/programm.log" 2>&1 &
programm_pid=$!

fenster=$(timeout 20 xdotool search --sync --onlyvisible --name 'Plus-Aufgaben' | head -n1) \
    || fehler "no game window appeared: $(cat "$arbeit/programm.log")"

eval "$(xdotool getwindowgeometry --shell "$fenster")"
echo "game window at $X,$Y size ${WIDTH}x$HEIGHT"
# Without a window manager there is no frame: the client area is the outer size.
[ "$X,$Y,$WIDTH,$HEIGHT" = "185,134,654,460" ] \
    || fehler "expected the window at 185,134 size 654x460"

# The colour of a screen pixel as RRGGBB.
pixel() {
    convert "$bild" -format "%[hex:p{$1,$2}]" info: | cut -c1-6
}

# Paint box at 16, 45 in the window; cells 58 pixels apart, 52 wide.
links=$((185 + 16))
oben=$((134 + 45))
pruefungen=(
    "$((links + 2 * 58)) $((oben + 2 * 58)) FFFFFF open cell [3,3], outer top-left edge"
    "$((links + 26)) $((oben + 26)) FFFF00 yellow chip on the left cell [1,1]"
    "$((links + 330 + 58 + 26)) $((oben + 58 + 26)) 00FF00 lime chip on the right cell [2,2]"
    "$((185 + 5)) $((134 + 200)) C0C0C0 window background"
)

# The window paints itself once it is exposed; wait for the boards to appear.
for versuch in $(seq 50); do
    import -display "$DISPLAY" -window root "$bild"
    alles=1
    for p in "${pruefungen[@]}"; do
        read -r x y farbe _ <<<"$p"
        [ "$(pixel "$x" "$y")" = "$farbe" ] || alles=0
    done
    [ "$alles" = 1 ] && break
    [ "$versuch" = 50 ] && break
    sleep 0.2
done
for p in "${pruefungen[@]}"; do
    read -r x y farbe text <<<"$p"
    ist=$(pixel "$x" "$y")
    [ "$ist" = "$farbe" ] || fehler "$text: pixel $x,$y is $ist, expected $farbe"
done
echo "picture saved: $bild"
