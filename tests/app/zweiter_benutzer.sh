#!/usr/bin/env bash
# Two users of one computer without a session's runtime folder (no
# XDG_RUNTIME_DIR), as on a school's shared computer: the teacher runs the
# program, a second user ("nobody") starts the same program file beside it,
# and both play. Each user's lock lives in a private folder of their own; the
# same user's second start is still refused.
#
#   zweiter_benutzer.sh ZIFFERLIX
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")

source "$(dirname "$0")/xvfb_hilfen.sh"

# Exit code 77: the test is skipped.
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
    echo "skipped: starting a second user needs root, setpriv and the user nobody"
    exit 77
fi
xvfb_starten

# What the second user needs: a way into the working folder, the program file
# readable by all, a home of its own and a shared temporary folder like /tmp.
chmod 711 "$arbeit"
mkdir -p "$arbeit/programm" "$arbeit/tmp"
cp "$programm" "$arbeit/programm/zifferlix"
chmod 755 "$arbeit/programm" "$arbeit/programm/zifferlix"
chmod 1777 "$arbeit/tmp"
chown nobody:nogroup "$(spielordner schueler)"
zifferlix=$arbeit/programm/zifferlix
ohne_laufzeitordner=(env -u XDG_RUNTIME_DIR)
als_schueler=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

# Waits (up to 20 s) for the title window of LOGIN; a message "Zifferlix"
# instead (the program refused to start) fails the test.
warte_auf_titel() {
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "^Zifferlix v1.0 $1\$" >/dev/null 2>&1 && return 0
        if xdotool search --onlyvisible --name '^Zifferlix$' >/dev/null 2>&1; then
            fehler "the start as $1 was refused: $(xdotool search --onlyvisible --name '^Zifferlix$' getwindowname)"
        fi
        sleep 0.1
    done
    fehler "no title window for $1"
}

starten lehrerin LOGINNAME=lehrerin TMPDIR="$arbeit/tmp" -- "${ohne_laufzeitordner[@]}" "$zifferlix"
lehrerin=$pid
warte_auf_titel lehrerin
echo "the teacher's program runs"

starten schueler LOGINNAME=schueler TMPDIR="$arbeit/tmp" -- \
    "${ohne_laufzeitordner[@]}" "${als_schueler[@]}" "$zifferlix"
schueler=$pid
warte_auf_titel schueler
[ "$(stat -c %U "/proc/$schueler")" = nobody ] || fehler "the second program does not run as nobody"
kill -0 "$lehrerin" || fehler "the teacher's program ended"
echo "the second user's program runs beside it"

# Each lock in its user's own folder, which only that user may enter.
for benutzer in root nobody; do
    ordner=$arbeit/tmp/runtime-$benutzer
    [ "$(stat -c '%U %a' "$ordner" 2>/dev/null)" = "$benutzer 700" ] \
        || fehler "no private folder of $benutzer: $(ls -la "$arbeit/tmp")"
    ls "$ordner"/zifferlix-*.lock >/dev/null 2>&1 || fehler "no lock in $ordner"
done
[ "$(find "$arbeit/tmp" -mindepth 1 -maxdepth 1 | wc -l)" = 2 ] \
    || fehler "more than the two private folders in the shared folder: $(ls -la "$arbeit/tmp")"
echo "each user's lock lives in a private folder of their own"

# The teacher's second start is refused as before; OK ends it.
starten zweiter LOGINNAME=lehrerin TMPDIR="$arbeit/tmp" -- "${ohne_laufzeitordner[@]}" "$zifferlix"
zweiter=$pid
warte_auf_fokus '^Zifferlix$'
xdotool key Return
warte_auf_ende "$zweiter"
[ "$code" = 0 ] || fehler "the refused start ended with exit code $code"
kill -0 "$lehrerin" || fehler "the teacher's program ended"
kill -0 "$schueler" || fehler "the second user's program ended"
echo "the same user's second start is refused; both programs run on"
