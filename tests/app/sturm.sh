#!/usr/bin/env bash
# A storm on the real program under a window manager, as a restless class
# would play it: a person against the computer in test mode, random clicks
# on the game window and on its messages, random keys (Return, Space,
# Escape, Alt+P, Alt+E, Alt+N, Tab), minimising and restoring, and new
# matches from the title window, with a fixed seed, for a minute and until
# more than ten turns were played (a busy machine plays fewer in a minute).
# Throughout, the program stays alive, never shows two messages at once and
# never runs for more than a few seconds with no window on the screen; at
# the end it leaves with Ende and exit code 0.
#
#   sturm.sh ZIFFERLIX OUTPUT_FOLDER [SEED [SECONDS]]
set -euo pipefail

programm=$(realpath "${1:?path of zifferlix}")
ausgabe=$(realpath "${2:?folder for the pictures}")
seed=${3:-20261215}
dauer=${4:-60}
RANDOM=$seed

FENSTERMANAGER=openbox
source "$(dirname "$0")/xvfb_hilfen.sh"
xvfb_starten

log="$arbeit/programm.log"
starten programm LOGINNAME=anna ZIFFERLIX_PROTOKOLL=1 -- "$programm" test
programm_pid=$pid

titel='^Zifferlix v1.0 anna$'
meldungen='^(Fehler|Schade!|Gratulation!|Information)$'

lebt() {
    kill -0 "$programm_pid" 2>/dev/null || fehler "the program died (seed $seed)"
}
# The program's visible windows, and those among them that are messages.
sichtbare() { xdotool search --onlyvisible --pid "$programm_pid" 2>/dev/null || true; }
offene_meldungen() {
    local anzahl=0 id
    for id in "$@"; do
        xdotool getwindowname "$id" 2>/dev/null | grep -Eq "$meldungen" && anzahl=$((anzahl + 1))
    done
    echo "$anzahl"
}
fokus_name() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }
# A random point of the window with that id.
irgendwo_klicken() {
    eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" || return 0
    xdotool mousemove $((X + RANDOM % (WIDTH > 0 ? WIDTH : 1))) \
        $((Y + RANDOM % (HEIGHT > 0 ? HEIGHT : 1))) click 1 2>/dev/null || true
}

warte_auf_fokus "$titel"
# Return, Escape and the pass keys come often; Space and Alt+E, which end
# a match from the end button, now and then.
tasten=(Return Return Escape Escape alt+p alt+p alt+n alt+n Tab space alt+e)
ohne_fenster=0
schritte=0
spiele=0
ende=$((SECONDS + dauer))
# A storm that played no ten turns in 400 steps is stuck: it ends there.
while { [ "$SECONDS" -lt "$ende" ] || [ "$(zuege)" -le 10 ]; } && [ "$schritte" -lt 400 ]; do
    lebt
    schritte=$((schritte + 1))
    fokus=$(fokus_name)
    if [[ "$fokus" =~ ^Zifferlix\ v1.0 ]]; then
        # The title window: a new match of a random kind from the "Plus"
        # menu; Alt+E here would end the program, which is the storm's end.
        xdotool key alt+p 2>/dev/null || true
        xdotool key "$(printf '%s' epg | cut -c$((RANDOM % 3 + 1)))" 2>/dev/null || true
        spiele=$((spiele + 1))
    elif [ "$fokus" = Einstellungen ]; then
        xdotool key Return 2>/dev/null || true
    else
        ids=($(sichtbare))
        case $((RANDOM % 10)) in
            0 | 1 | 2 | 3)
                # Mostly the window in front, now and then any of them.
                if [ $((RANDOM % 4)) = 0 ] && [ ${#ids[@]} -gt 0 ]; then
                    irgendwo_klicken "${ids[RANDOM % ${#ids[@]}]}"
                else
                    irgendwo_klicken "$(xdotool getwindowfocus 2>/dev/null || echo 0)"
                fi
                ;;
            4 | 5 | 6 | 7)
                xdotool key "${tasten[RANDOM % ${#tasten[@]}]}" 2>/dev/null || true
                ;;
            8)
                # Minimised, then brought back as from a task bar.
                if [ ${#ids[@]} -gt 0 ]; then
                    id=${ids[RANDOM % ${#ids[@]}]}
                    xdotool windowminimize "$id" 2>/dev/null || true
                    xdotool windowactivate "$id" 2>/dev/null || true
                fi
                ;;
            9)
                # A window that lost the focus to nothing gets it back.
                [ ${#ids[@]} -gt 0 ] && xdotool windowactivate "${ids[0]}" 2>/dev/null || true
                ;;
        esac
    fi
    ids=($(sichtbare))
    offen=$(offene_meldungen "${ids[@]}")
    [ "$offen" -le 1 ] || {
        import -display "$DISPLAY" -window root "$ausgabe/sturm_zwei_meldungen.png"
        fehler "$offen messages at once after step $schritte (seed $seed)"
    }
    if [ ${#ids[@]} = 0 ]; then
        ohne_fenster=$((ohne_fenster + 1))
        # About three seconds of steps with nothing on the screen.
        [ "$ohne_fenster" -lt 30 ] || fehler "no window of the program on the screen (seed $seed)"
        sleep 0.1
    else
        ohne_fenster=0
    fi
done
import -display "$DISPLAY" -window root "$ausgabe/sturm.png"
zuege=$(zuege)
echo "storm with seed $seed: $schritte steps, $spiele matches started, $zuege turns"
[ "$zuege" -gt 10 ] || fehler "the storm played only $zuege turns in $schritte steps"

# Leave: close whatever message stands, the game window, then the title.
for _ in $(seq 50); do
    lebt
    fokus=$(fokus_name)
    if [[ "$fokus" =~ ^Zifferlix\ v1.0 ]]; then
        xdotool key alt+e
        break
    elif [[ "$fokus" =~ $meldungen ]] || [ "$fokus" = Einstellungen ]; then
        xdotool key Return
    elif [[ "$fokus" =~ -Level$ ]]; then
        xdotool key alt+e
    elif [ -n "$(sichtbare)" ]; then
        xdotool windowactivate "$(sichtbare | head -n1)" 2>/dev/null || true
    fi
    sleep 0.2
done
warte_auf_ende "$programm_pid"
[ "$code" = 0 ] || fehler "the program ended with exit code $code (seed $seed)"
echo "the program ended with exit code 0"
