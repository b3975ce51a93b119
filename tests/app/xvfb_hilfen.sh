# Shared by the tests that play the real program on a virtual X server:
# source it, then call xvfb_starten. It sets DISPLAY, a working folder
# $arbeit that is removed at the end, and stops every process listed in
# $prozesse (and Xvfb) when the test ends, also when it is interrupted or
# killed.
#
#   fehler TEXT          ends the test with TEXT (and the program's output)
#   xvfb_starten         a 1024 x 768 screen (XVFB_SCHIRM: another, as
#                        1920x1080x24) on a free display; with
#                        FENSTERMANAGER=openbox that window manager runs on it
#   spielordner NAME     the working folder $arbeit/NAME, made if need be
#   starten NAME [VARIABLE=WERT ...] -- PROGRAMM [ARGUMENT ...]
#                        runs the program on the display in its working folder
#                        NAME (its own HOME and configuration folder), with
#                        the variables given, its output in $arbeit/NAME.log;
#                        its PID in $pid
#   pixel BILD X Y       the colour RRGGBB of a pixel of a picture
#   farben BILD AUSSCHNITT   the colours (RRGGBB lines) of a part of a picture
#   warte_bis_weg NAME   waits (up to 10 s) until no visible window has that name
#   warte_auf_ende PID   waits (up to 10 s) for a process to end; its exit code in $code
#   endet_ohne_fehler PID    the same, and fails unless the exit code is 0
#   fenstermanager_starten NAME   runs that window manager on the display
#   fenster_id NAME      the id of the first visible window named NAME
#   warte_auf_fokus NAME waits until that window has the keyboard focus
#   client_geometrie NAME    X, Y, WIDTH, HEIGHT of its client area
#   zuege, warte_auf_zug N, letzter_zug FIELD   the turns of the commentary
#   bis_zum_zug N        waits for turn N, answering "Fehler" messages
#   zelle_x COLUMN [330], zelle_y ROW   a cell's centre on the screen
#   plus_partie_beginnen LOGIN   from the title window to the game window of
#                        "einfache Plus-Aufgaben" (its name in $titel)
#   bildschirmleser_starten   a session bus and the accessibility bus of the
#                        test's own (at-spi-bus-launcher), for programs
#                        started after it with QT_LINUX_ACCESSIBILITY_ALWAYS_ON;
#                        lesen ARGUMENTS runs bildschirmleser.py on them
#                        (on the program $programm_pid);
#                        warte_auf_menue TEXT waits (up to 10 s) until a
#                        popup menu with that item is open
#   lena_starten PROGRAMM    the program on the accessibility bus, the login
#                        "anna" playing as "Lena", with the commentary in $log
#                        and what a screen reader hears unasked in
#                        $ereignisse; sets $titel, $spielname and $brett;
#                        waits for the title window
#   lenas_zug N          waits for Lena's next turn after turn N: sets $zug,
#                        or $sieg to the winner's message when that came first
#   kind_spielt LOGIN N ORDNER   the child LOGIN plays a match of N passes
#                        into the record folder ORDNER (wumpel.cfg names it)
#   cups_starten         a cupsd of the test's own (CUPS_SERVER, folder $cups)
#                        with a PDF queue $queue (cups-pdf), the default, that
#                        writes its files into $cups/pdf; ends the test with 77
#                        (skipped) where that cannot run
#   gedruckt_warten [MUSTER]   once the queue holds no job (up to 60 s), the
#                        PDF files that cups-pdf wrote (named like MUSTER,
#                        default all), one a line; ends the test when there are none
#   warte_auf_zeile TEXT LOG   waits (up to 10 s) for a line of LOG matching TEXT
#   geschickt_pruefen LOG SEITEN KOPIEN UMFANG   after Return in the print
#                        dialog: the program's commentary LOG says that the
#                        job went to $queue with SEITEN pages in KOPIEN
#                        copies, and its note "geschickt: UMFANG."

arbeit=$(mktemp -d)
prozesse=()
xvfb_pid=
# Files and folders outside $arbeit that go at the end as well.
wegraeumen=()

aufraeumen() {
    set +e
    for pid in "${prozesse[@]}" $xvfb_pid; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$arbeit" "${wegraeumen[@]}"
}
trap aufraeumen EXIT
trap "exit 1" INT TERM HUP

# A test killed with SIGKILL (ctest ends a test and everything it started so
# at its time limit) runs no trap: a watcher outside the test's processes (in
# a session of its own, its parent gone at once) then ends whatever is left of
# what the test started (listed in $arbeit/pids) and removes the working folder
# and what else it made (listed in $arbeit/wegraeumen).
(setsid bash -c '
    while kill -0 "$1" 2>/dev/null; do sleep 0.5; done
    [ -d "$2" ] || exit 0
    pids=$(cat "$2/pids" 2>/dev/null)
    kill $pids 2>/dev/null
    for _ in $(seq 20); do
        kill -0 $pids 2>/dev/null || break
        sleep 0.1
    done
    kill -9 $pids 2>/dev/null
    while IFS= read -r weg; do rm -rf "$weg"; done <"$2/wegraeumen" 2>/dev/null
    rm -rf "$2"
' waechter "$$" "$arbeit" </dev/null >/dev/null 2>&1 &)

# Notes a process for the end of the test, also for the watcher.
prozess_merken() {
    prozesse+=("$1")
    echo "$1" >>"$arbeit/pids"
}

# Notes a file or folder outside $arbeit that goes at the end.
weg_merken() {
    wegraeumen+=("$1")
    echo "$1" >>"$arbeit/wegraeumen"
}

fehler() {
    echo "$(basename "$0"): $*" >&2
    for log in "$arbeit"/*.log; do
        [ -f "$log" ] && sed "s/^/  $(basename "$log" .log): /" "$log" >&2
    done
    exit 1
}

xvfb_starten() {
    # Xvfb picks a free display itself and writes its number.
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCHIRM:-1024x768x24}" -nolisten tcp -noreset 3>"$arbeit/display" 2>"$arbeit/xvfb.err" &
    xvfb_pid=$!
    echo "$xvfb_pid" >>"$arbeit/pids"
    for _ in $(seq 100); do
        [ -s "$arbeit/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fehler "Xvfb did not start: $(cat "$arbeit/xvfb.err")"
        sleep 0.1
    done
    [ -s "$arbeit/display" ] || fehler "Xvfb gave no display"
    export DISPLAY=":$(head -n1 "$arbeit/display")"
    # One runtime folder for every start of the test, where the program's
    # single-instance locks live.
    mkdir -p "$arbeit/run"
    chmod 700 "$arbeit/run"
    if [ -n "${FENSTERMANAGER:-}" ]; then
        fenstermanager_starten "$FENSTERMANAGER"
    fi
}

# Starts that window manager on the display and waits until it runs.
fenstermanager_starten() {
    # With a home of its own: the window manager reads none of the user's
    # configuration.
    mkdir -p "$arbeit/fenstermanager"
    HOME="$arbeit/fenstermanager" XDG_CONFIG_HOME="$arbeit/fenstermanager/.config" \
        XDG_DATA_HOME="$arbeit/fenstermanager/.local/share" \
        XDG_CACHE_HOME="$arbeit/fenstermanager/.cache" \
        "$1" >"$arbeit/fenstermanager.err" 2>&1 &
    prozess_merken $!
    # A running window manager announces itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fehler "the window manager $1 did not start"
}

spielordner() {
    mkdir -p "$arbeit/$1"
    echo "$arbeit/$1"
}

starten() {
    local name=$1 ordner umgebung=()
    shift
    while [ "$1" != -- ]; do
        umgebung+=("$1")
        shift
    done
    shift
    ordner=$(spielordner "$name")
    (cd "$ordner" && exec env HOME="$ordner" XDG_CONFIG_HOME="$ordner/.config" \
        XDG_RUNTIME_DIR="$arbeit/run" QT_QPA_PLATFORM=xcb "${umgebung[@]}" "$@") \
        >"$arbeit/$name.log" 2>&1 &
    pid=$!
    prozess_merken "$pid"
}

pixel() {
    convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

farben() {
    convert "$1" -crop "$2" +repage -unique-colors -depth 8 txt:- \
        | grep -o '#[0-9A-F]\{6\}' | tr -d '#'
}

warte_bis_weg() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fehler "the window '$1' did not go away"
}

warte_auf_ende() {
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$1" 2>/dev/null && fehler "process $1 did not end"
    set +e
    wait "$1"
    code=$?
    set -e
}

# The same for a program that must end with exit code 0.
endet_ohne_fehler() {
    warte_auf_ende "$1"
    [ "$code" = 0 ] || fehler "the program ended with exit code $code"
}

# The id of the first visible window named NAME, once there is one (up to
# 20 s).
fenster_id() {
    local fenster= status
    # xdotool gives up with an X error when a window goes away while it
    # looks at it; then it is asked again, within 20 seconds in all.
    for _ in $(seq 20); do
        status=0
        fenster=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null \
            | head -n1) || status=$?
        [ -n "$fenster" ] && break
        [ "$status" = 124 ] && break
        sleep 0.1
    done
    [ -n "$fenster" ] || fehler "no window '$1' appeared"
    echo "$fenster"
}

# Waits (up to 10 s) until the X input focus is on a visible window named
# NAME, so that keys typed next reach it.
warte_auf_fokus() {
    local fenster
    fenster=$(fenster_id "$1") || exit 1
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$fenster" ] && return 0
        sleep 0.1
    done
    fehler "the window '$1' did not get the keyboard focus"
}

# Sets X, Y, WIDTH and HEIGHT to the client area on the screen of the first
# visible window named NAME (as xwininfo gives it: right with and without a
# window manager's frame around it).
client_geometrie() {
    local fenster info
    fenster=$(fenster_id "$1") || exit 1
    info=$(xwininfo -id "$fenster")
    X=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    Y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    WIDTH=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    HEIGHT=$(awk '/^ *Height:/ {print $2}' <<<"$info")
}

# With the commentary (ZIFFERLIX_PROTOKOLL) of the program $programm_pid in
# $log: zuege, the number of "Zug" lines so far; warte_auf_zug N, waits (up
# to 15 s) until there are N.
zuege() { grep -c $'^Zug\t' "$log" || true; }
warte_auf_zug() {
    for _ in $(seq 300); do
        [ "$(zuege)" -ge "$1" ] && return 0
        kill -0 "$programm_pid" 2>/dev/null || fehler "the program ended"
        sleep 0.05
    done
    fehler "turn $1 never came"
}
# Waits (25 s at most) until the commentary counts N turns, answering with
# Return the message that a pass whose answer was on the board, or a wrong
# click, shows on the way.
bis_zum_zug() {
    for _ in $(seq 500); do
        [ "$(zuege)" -ge "$1" ] && break
        if xdotool search --onlyvisible --name '^Fehler$' >/dev/null 2>&1; then
            xdotool key Return
        fi
        sleep 0.05
    done
    warte_auf_zug "$1"
}
# Field N of the last "Zug" line.
letzter_zug() { grep $'^Zug\t' "$log" | tail -n1 | cut -f"$1"; }

# The centre of the cell [COLUMN, ROW] of the left board on the screen (the
# right one with 330 as the second argument of zelle_x). The paint box stands
# at 16, 45 in the game window's client area, cells 58 pixels apart, 52 wide;
# fx, fy: the client area's place on the screen, read once the game window is
# up (a window manager adds a frame).
zelle_x() { echo $((fx + 16 + ${2:-0} + ($1 - 1) * 58 + 26)); }
zelle_y() { echo $((fy + 45 + ($1 - 1) * 58 + 26)); }

# In the title window of LOGIN: Alt+P, E ("einfache Plus-Aufgaben"), the
# settings confirmed with Return; waits for the game window, whose name it
# sets in $titel.
plus_partie_beginnen() {
    warte_auf_fokus "^Zifferlix v1.0 $1\$"
    xdotool key alt+p
    xdotool key e
    warte_auf_fokus '^Einstellungen$'
    xdotool key Return
    titel='^einfache Plus-Aufgaben - Anfänger-Level$'
    warte_auf_fokus "$titel"
}

# One child's match: passes N turns, then leaves the match and the game.
kind_spielt() {
    local login=$1 zuege=$2 klasse=$3 name titel zug ordner
    name=$login
    ordner=$(spielordner "$login")
    echo "Lernstand=$klasse" >"$ordner/wumpel.cfg"
    log="$arbeit/$login.log"
    starten "$login" LOGINNAME="$login" ZIFFERLIX_PROTOKOLL=1 -- "$programm" test
    local spiel_pid=$pid
    plus_partie_beginnen "$name"
    programm_pid=$spiel_pid
    warte_auf_zug 1
    zug=1
    for _ in $(seq "$zuege"); do
        [ "$(letzter_zug 2)" = Mensch ] || fehler "turn $zug is not $login's"
        xdotool key alt+p
        bis_zum_zug $((zug + 2))
        zug=$(zuege)
    done
    warte_auf_fokus "$titel"
    xdotool key alt+e
    warte_auf_fokus "^Zifferlix v1.0 $name\$"
    xdotool key alt+e
    warte_auf_ende "$spiel_pid"
    [ "$code" = 0 ] || fehler "$login's game ended with exit code $code"
}

ueberspringen() {
    echo "$(basename "$0"): SKIPPED: $*"
    exit 77
}

# cups-pdf runs only as root and reads its settings from the system's CUPS
# folder (one file named after the test's queue, removed at the end).
cups_starten() {
    local befehl
    for befehl in cupsd lpadmin lpstat; do
        command -v "$befehl" >/dev/null || ueberspringen "$befehl is missing (scripts/deps.sh installs cups)"
    done
    [ -x /usr/lib/cups/backend/cups-pdf ] \
        || ueberspringen "no cups-pdf backend (scripts/deps.sh installs printer-driver-cups-pdf)"
    [ "$(id -u)" = 0 ] || ueberspringen "cups-pdf prints only when cupsd runs as root"
    [ -d /etc/cups ] && [ -w /etc/cups ] || ueberspringen "cannot write cups-pdf's settings into /etc/cups"

    # cupsd's folders, open to the filters that run as the user lp.
    cups=$(mktemp -d)
    chmod 755 "$cups"
    queue="zifferlix-test-$$"
    local einstellungen="/etc/cups/cups-pdf-$queue.conf"
    weg_merken "$cups"
    weg_merken "$einstellungen"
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
    # The queue's PDF files, spool and log in the test's folder.
    cat >"$einstellungen" <<END
Out $cups/pdf
AnonDirName $cups/pdf
Spool $cups/cups-pdf
Log $cups/log
Grp root
Label 1
END
    export CUPS_SERVER="$cups/cups.sock"

    cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
    prozess_merken $!
    for _ in $(seq 100); do
        lpstat -r >/dev/null 2>&1 && break
        sleep 0.1
    done
    lpstat -r >/dev/null 2>&1 \
        || ueberspringen "cupsd did not start: $(cat "$cups/log/cupsd.out" "$cups/log/error_log" 2>/dev/null | tail -n5)"
    # Poppler's cairo output keeps the text of the pages' fonts readable
    # through cups-pdf's PostScript; it is the queue's default.
    # A cupsd that has just begun to answer may still drop a connection:
    # then lpadmin tries again.
    local versuch
    for versuch in 1 2 3 4 5; do
        lpadmin -p "$queue" -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
            -o pdftops-renderer-default=pdftocairo -E 2>"$cups/log/lpadmin.err" && break
        [ "$versuch" = 5 ] && fehler "lpadmin could not add the queue: $(cat "$cups/log/lpadmin.err")"
        sleep 0.5
    done
    lpadmin -d "$queue"
    echo "cupsd runs with the PDF queue $queue"
}

gedruckt_warten() {
    local dateien=
    for _ in $(seq 600); do
        if [ -z "$(lpstat -o "$queue" 2>/dev/null)" ]; then
            dateien=$(find "$cups/pdf" -name "${1:-*.pdf}" -size +1k)
            [ -n "$dateien" ] && break
        fi
        sleep 0.1
    done
    [ -n "$dateien" ] || fehler "the queue wrote no PDF: $(tail -n20 "$cups/log/error_log")"
    echo "$dateien"
}

warte_auf_zeile() {
    for _ in $(seq 100); do
        grep -q "$1" "$2" && return 0
        sleep 0.1
    done
}

geschickt_pruefen() {
    local log=$1 seiten=$2 kopien=$3 umfang=$4
    warte_auf_zeile $'^Gedruckt\t' "$log"
    grep -Eq $'^Gedruckt\t'"$queue"$'\t[0-9]+\t'"$seiten"$'\t'"$kopien"'$' "$log" \
        || fehler "the program printed no $seiten pages in $kopien copies to $queue"
    grep -Eq $'^Hinweis\tAuftrag [0-9]+ an „'"$queue"'“ geschickt: '"$umfang"'\.$' "$log" \
        || fehler "the program did not say the job's number and geschickt: $umfang"
}

# A session bus of the test's own, and on it the accessibility bus as a
# desktop session starts it; programs started after this are read through it.
bildschirmleser_starten() {
    local adresse
    dbus-daemon --session --fork --print-address=3 --print-pid=4 \
        3>"$arbeit/dbus.adresse" 4>"$arbeit/dbus.pid" || fehler "no session bus"
    prozess_merken "$(cat "$arbeit/dbus.pid")"
    adresse=$(head -n1 "$arbeit/dbus.adresse")
    [ -n "$adresse" ] || fehler "the session bus gave no address"
    export DBUS_SESSION_BUS_ADDRESS=$adresse
    export XDG_RUNTIME_DIR="$arbeit/run"
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$arbeit/atspi.log" 2>&1 &
    prozess_merken $!
    # Running once the accessibility bus answers on the session bus.
    for _ in $(seq 100); do
        if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    fehler "the accessibility bus did not start"
}

lesen() {
    ZIFFERLIX_PID=${programm_pid:-} /usr/bin/python3 \
        "$(dirname "${BASH_SOURCE[0]}")/bildschirmleser.py" "$@"
}

warte_auf_menue() {
    for _ in $(seq 50); do
        lesen menue | jq -e --arg t "$1" 'index($t)' >/dev/null && return 0
        sleep 0.2
    done
    fehler "no menu with '$1' opened"
}

lena_starten() {
    local ordner
    bildschirmleser_starten
    # The login "anna" plays as "Lena" (the user list): no settings dialog asks first.
    ordner=$(spielordner programm)
    printf 'UserFile=benutzer.txt\n' >"$ordner/wumpel.cfg"
    printf 'anna\tLena\n' >"$ordner/benutzer.txt"
    log="$arbeit/programm.log"
    starten programm LOGINNAME=anna ZIFFERLIX_PROTOKOLL=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        -- "$1"
    programm_pid=$pid
    ereignisse="$arbeit/ereignisse"
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/bildschirmleser.py" lauschen "$ereignisse" \
        >"$arbeit/lauschen.log" 2>&1 &
    prozess_merken $!
    for _ in $(seq 100); do
        [ -s "$ereignisse" ] && break
        sleep 0.1
    done
    titel='^Zifferlix v1.0 anna$'
    spielname='^einfache Plus-Aufgaben - Anfänger-Level$'
    brett='Brett von Lena'
    warte_auf_fokus "$titel"
}

lenas_zug() {
    local name
    sieg=
    for _ in $(seq 600); do
        for name in 'Gratulation!' 'Schade!'; do
            if xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1; then
                sieg=$name
                return 0
            fi
        done
        if [ "$(zuege)" -gt "$1" ] && [ "$(letzter_zug 2)" = Lena ]; then
            zug=$(zuege)
            return 0
        fi
        kill -0 "$programm_pid" 2>/dev/null || fehler "the program ended"
        sleep 0.05
    done
    fehler "no turn of Lena's after turn $1"
}
