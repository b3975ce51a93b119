#!/usr/bin/env bash
# The teacher's program zifferlix-lernstand from outside, on files made with
# sqlite3: its arguments and --seit, what it says when there is nothing to
# show, the place wumpel.cfg names when none is given, a file another
# program holds (it says so in German, and a reader whose output nobody
# takes holds up no writer), a newer program's file and a hostile one (no
# crash).
#
#   lernstand_werkzeug.sh ZIFFERLIX_LERNSTAND
set -euo pipefail

lehrer=$(realpath "${1:?path of zifferlix-lernstand}")
arbeit=$(mktemp -d)
halter=
aufraeumen() {
    [ -n "$halter" ] && kill "$halter" 2>/dev/null
    rm -rf "$arbeit"
}
trap aufraeumen EXIT

fehler() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# Runs the program; its output in $aus and $err, its exit code in $code.
lauf() {
    set +e
    "$lehrer" "$@" >"$arbeit/aus" 2>"$arbeit/err"
    code=$?
    set -e
    aus=$(cat "$arbeit/aus")
    err=$(cat "$arbeit/err")
}

# A record of the layout the game writes, with the turns given as SQL values.
record() {
    sqlite3 "$1" <<SQL
CREATE TABLE spiele (id INTEGER PRIMARY KEY, beginn TEXT NOT NULL, ende TEXT,
    login TEXT NOT NULL DEFAULT '', links TEXT NOT NULL, rechts TEXT NOT NULL,
    art INTEGER NOT NULL, level INTEGER NOT NULL, negativ INTEGER NOT NULL, sieger TEXT);
CREATE TABLE zuege (id INTEGER PRIMARY KEY, spiel INTEGER, zeit TEXT NOT NULL,
    login TEXT NOT NULL DEFAULT '', spieler TEXT NOT NULL, art INTEGER NOT NULL,
    level INTEGER NOT NULL, negativ INTEGER NOT NULL, aufgabe TEXT NOT NULL,
    loesung TEXT NOT NULL, ergebnis TEXT NOT NULL, geklickt TEXT,
    loesung_auf_brett INTEGER, sekunden REAL NOT NULL);
PRAGMA user_version = 2;
$2
SQL
}

# Arguments.
lauf --help
[ "$code" = 0 ] && grep -q -- "--seit DATUM" <<<"$aus" || fehler "--help: $code $aus"
lauf --version
[ "$code" = 0 ] && grep -q "^zifferlix-lernstand " <<<"$aus" || fehler "--version: $code $aus"
for falsch in "--gibtsnicht" "--seit" "--seit 31.02.2026" "--seit morgen" "--ordner" \
    "a.sqlite b.sqlite" "--ordner $arbeit a.sqlite"; do
    # shellcheck disable=SC2086
    lauf $falsch
    [ "$code" = 2 ] || fehler "'$falsch' ended with $code, not 2"
    grep -q "^Aufruf:" <<<"$err" || fehler "'$falsch' shows no usage: $err"
    [ -z "$aus" ] || fehler "'$falsch' printed '$aus'"
done
echo "wrong arguments end with code 2 and the usage"

# Nothing to show: said in German, never an empty page.
mkdir "$arbeit/leer"
lauf --ordner "$arbeit/leer"
[ "$code" = 0 ] && grep -q "liegt kein Lernstand" <<<"$aus" || fehler "an empty folder: $code '$aus' '$err'"
lauf --ordner "$arbeit/gibtsnicht"
[ "$code" = 1 ] && grep -q "gibt es nicht" <<<"$err" || fehler "a missing folder: $code '$err'"

mkdir "$arbeit/klasse"
record "$arbeit/klasse/kim.sqlite" "
INSERT INTO zuege VALUES (1, NULL, '2026-03-01T09:00:00', 'kim', 'Kim', 101, 1, 0, '1 + 2 =', '3', 'richtig', NULL, NULL, 4);
INSERT INTO zuege VALUES (2, NULL, '2026-03-05T09:00:00', 'kim', 'Kim', 101, 1, 0, '2 + 2 =', '4', 'falsch', '5', NULL, 6);
INSERT INTO zuege VALUES (3, NULL, '2026-03-05T10:00:00', 'kim', 'Kim', 201, 1, 0, '5 - 2 =', '3', 'gepasst', NULL, 0, 2);"
lauf --ordner "$arbeit/klasse"
[ "$code" = 0 ] || fehler "the class: $code $err"
[ "$aus" = $'Kim (kim)\t101 einfache Plus-Aufgaben\t2 Aufgaben\t50 % richtig\tMedian 5,0 s\nKim (kim)\t201 einfache Minus-Aufgaben\t1 Aufgabe\t100 % richtig\tMedian 2,0 s' ] \
    || fehler "the summary is '$aus'"
for seit in 2026-03-03 03.03.2026 3.3.2026; do
    lauf --csv --seit "$seit" "$arbeit/klasse/kim.sqlite"
    [ "$code" = 0 ] || fehler "--seit $seit: $code $err"
    [ "$(($(wc -l <<<"$aus") - 1))" = 2 ] || fehler "--seit $seit gives '$aus'"
    ! grep -q "01.03.2026" <<<"$aus" || fehler "--seit $seit keeps the turn of 1 March"
done
lauf --seit 2026-03-05 --ordner "$arbeit/klasse"
grep -q $'\t2 Aufgaben' <<<"$aus" && fehler "--seit 2026-03-05 counts the turn of 1 March: $aus"
lauf --seit 2026-03-06 --ordner "$arbeit/klasse"
[ "$code" = 0 ] && [ "$aus" = "Seit dem 06.03.2026 hat niemand mit Zifferlix geübt." ] \
    || fehler "--seit after the last turn: $code '$aus'"
lauf --csv --seit 2026-03-06 --ordner "$arbeit/klasse"
[ "$(wc -l <<<"$aus")" = 1 ] && grep -q "hat niemand" <<<"$err" \
    || fehler "--csv --seit after the last turn: '$aus' '$err'"
echo "--seit keeps the turns from that day on, and says when there are none"

# No place named: the one the configuration file gives the game. Found in
# the user's configuration folder, Lernstand=FOLDER is taken beside it; a
# school server that the working folder's file names wins and is read, not
# this machine's outbox.
lauf --ordner "$arbeit/klasse"
klasse=$aus
konfig="$arbeit/konfig/zifferlix"
mkdir -p "$arbeit/platz" "$konfig" "$arbeit/heim"
ln -s "$arbeit/klasse" "$konfig/klasse"
echo "Lernstand=klasse" >"$konfig/wumpel.cfg"
ohne_ort() {
    cd "$arbeit/platz"
    HOME="$arbeit/heim" XDG_DATA_HOME="$arbeit/heim/daten" XDG_CONFIG_HOME="$arbeit/konfig" \
        XDG_CONFIG_DIRS="$arbeit/leer" lauf "$@"
    cd - >/dev/null
}
ohne_ort
[ "$code" = 0 ] && [ "$aus" = "$klasse" ] \
    || fehler "Lernstand=klasse beside the user's wumpel.cfg: $code '$aus' '$err'"
echo "Lernstand=postgresql:///zifferlix?host=$arbeit/kein-server" >"$arbeit/platz/wumpel.cfg"
for art in "" --csv; do
    # shellcheck disable=SC2086
    ohne_ort $art
    [ "$code" = 1 ] && grep -q "Der Schulserver ist nicht erreichbar" <<<"$err" \
        || fehler "Lernstand=postgresql://… $art: $code '$aus' '$err'"
done
rm "$arbeit/platz/wumpel.cfg"
echo "without a place: the folder or the school server that wumpel.cfg names"

# Held by another program longer than the reader waits: said in German.
datei="$arbeit/klasse/kim.sqlite"
mkfifo "$arbeit/befehle"
sqlite3 "$datei" <"$arbeit/befehle" >"$arbeit/halter.out" 2>&1 &
halter=$!
exec 4>"$arbeit/befehle"
echo "BEGIN EXCLUSIVE; SELECT 'gehalten';" >&4
for _ in $(seq 100); do
    grep -q gehalten "$arbeit/halter.out" && break
    sleep 0.05
done
lauf --csv "$datei"
echo "ROLLBACK;" >&4
exec 4>&-
wait "$halter"
halter=
[ "$code" = 1 ] || fehler "a held file: exit code $code"
grep -q "wird gerade geschrieben" <<<"$err" || fehler "a held file: '$err'"
! grep -q "kein Lernstand" <<<"$err" || fehler "a held file is called no record: '$err'"
echo "a held file: $err"

# A reader whose output nobody takes holds up no writer.
sqlite3 "$datei" "WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)
    INSERT INTO zuege SELECT i, NULL, '2026-03-06T09:00:00', 'kim', 'Kim', 101, 1, 0,
    '1 + 2 =', '3', 'richtig', NULL, NULL, 4 FROM n;"
mkfifo "$arbeit/pager"
"$lehrer" --csv "$datei" >"$arbeit/pager" &
leser=$!
exec 5<"$arbeit/pager"
# The pipe is full once the reader stops in its output.
for _ in $(seq 100); do
    [ "$(awk '{print $3}' "/proc/$leser/stat" 2>/dev/null)" = S ] && break
    sleep 0.05
done
kill -0 "$leser" 2>/dev/null || fehler "the reader ended before its output was taken"
sqlite3 -cmd ".timeout 0" "$datei" \
    "INSERT INTO zuege VALUES (7000, NULL, '2026-03-07T09:00:00', 'kim', 'Kim', 101, 1, 0, '1 + 1 =', '2', 'richtig', NULL, NULL, 3);" \
    || fehler "a writer waits for a reader that prints"
zeilen=$(cat <&5 | wc -l)
exec 5<&-
wait "$leser"
[ "$zeilen" = 6001 ] || fehler "the reader printed $zeilen lines"
echo "a writer wrote while the reader's output waited ($zeilen lines)"

# Names and tasks with an escape sequence, a turned direction, a line break
# and a C1 control, and a file name with an escape sequence: the overview,
# the CSV and the messages show each as a visible mark, never raw; a task
# that a spreadsheet would run is text.
mkdir "$arbeit/steuer"
record "$arbeit/steuer/a.sqlite" "
INSERT INTO zuege VALUES (1, NULL, '2026-03-01T09:00:00', 'a', 'Kim' || char(27) || '[31m', 101, 1, 0, '=1+2', '3', 'falsch', '-', NULL, 4);
INSERT INTO zuege VALUES (2, NULL, '2026-03-01T09:00:05', 'a', char(8238) || 'mik', 101, 1, 0, '1 + 2 =', '3', 'richtig', NULL, NULL, 4);
INSERT INTO zuege VALUES (3, NULL, '2026-03-01T09:00:09', 'a', 'Lea' || char(10) || 'Ben', 101, 1, 0, '1 + 2 =', '3', 'richtig', NULL, NULL, 4);
INSERT INTO zuege VALUES (4, NULL, '2026-03-01T09:00:13', 'a', 'Tom' || char(155) || '1m', 101, 1, 0, '1 + 2 =' || char(27) || '[2J', '3', 'richtig', NULL, NULL, 4);"
printf 'kein Lernstand' >"$arbeit/steuer/$(printf 'x\033[2J').sqlite"
roh() { LC_ALL=C grep -qP '[\x00-\x08\x0B-\x1F\x7F]|\xC2[\x80-\x9F]|\xE2\x80[\x8E\x8F\xAA-\xAE]|\xE2\x81[\xA6-\xA9]|\xD8\x9C' "$@"; }
for art in "" --csv; do
    # shellcheck disable=SC2086
    lauf $art --ordner "$arbeit/steuer"
    [ "$code" = 1 ] || fehler "controls $art: exit code $code, $err"
    ! roh "$arbeit/aus" "$arbeit/err" || fehler "controls $art reach the terminal raw: $(cat -v "$arbeit/aus" "$arbeit/err")"
    for marke in 'Kim\u{1B}[31m' '\u{202E}mik' 'Lea\u{A}Ben' 'Tom\u{9B}1m'; do
        grep -qF "$marke" <<<"$aus" || fehler "no mark $marke $art: $aus"
    done
    grep -qF 'x\u{1B}[2J.sqlite' <<<"$err" || fehler "the file name's mark $art: $err"
done
grep -qF '"1 + 2 =\u{1B}[2J"' <<<"$aus" || fehler "the task's mark in the CSV: $aus"
grep -qF ';"'"'"'=1+2";"3";"falsch geklickt";"'"'"'-";' <<<"$aus" || fehler "a formula in the CSV: $aus"
echo "controls in names, tasks and file names show as marks; a formula is text"

# A newer program's file, and a hostile one.
record "$arbeit/neuer.sqlite" "PRAGMA user_version = 9;"
lauf "$arbeit/neuer.sqlite"
[ "$code" = 1 ] && grep -q "neueren Version" <<<"$err" || fehler "a newer file: $code '$err'"
sqlite3 "$arbeit/feind.sqlite" <<'SQL'
CREATE TABLE zuege (id INTEGER PRIMARY KEY, spiel, zeit, login, spieler, art, level, negativ,
    aufgabe, loesung, ergebnis, geklickt, loesung_auf_brett, sekunden);
INSERT INTO zuege (id) VALUES (1);
INSERT INTO zuege VALUES (2, 'x', 12345, x'00ff', 3.5, 'abc', 1e300, 'ja', zeroblob(100), NULL,
    7, x'41', 'vielleicht', 'schnell');
INSERT INTO zuege VALUES (3, NULL, '2999-12-31T23:59:59', 'kim', 'Kim', 99999999999, -5, 2,
    printf('%.*c', 10000000, 'a'), 'b', 'richtig', NULL, NULL, -1e308);
INSERT INTO zuege VALUES (4, NULL, '-0001-01-01', 'kim', 'Kim', 101, 1, 0, '1 + 1 =', '2',
    'gepasst', NULL, 1, 1e308);
PRAGMA user_version = 2;
SQL
for art in "" --csv; do
    # shellcheck disable=SC2086
    lauf $art "$arbeit/feind.sqlite"
    [ "$code" = 0 ] || fehler "a hostile file $art: exit code $code, $err"
    [ "$(wc -c <"$arbeit/aus")" -lt 10000 ] || fehler "a hostile file $art: a 10 MB text printed"
done
echo "a newer file is named, a hostile one read without a crash"
