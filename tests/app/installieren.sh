#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a packager would, and checks
# what desktop menus, software centres and man need: both programs in the
# games folder, a valid desktop entry, the icons, the metadata and the manual
# pages; and that the installed programs answer --help and --version without
# a display.
#
#   installieren.sh BUILD_FOLDER
set -euo pipefail

build=$(realpath "${1:?build folder}")
ziel=$(mktemp -d)
trap 'rm -rf "$ziel"' EXIT

fehler() {
    echo "installieren.sh: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$ziel" >/dev/null

eintrag=share/applications/de.zifferlix.zifferlix.desktop
metadaten=share/metainfo/de.zifferlix.zifferlix.metainfo.xml
klasse=share/applications/de.zifferlix.zifferlix-lernstand.desktop
for datei in games/zifferlix games/zifferlix-aufgaben games/zifferlix-lernstand "$eintrag" "$klasse" "$metadaten" \
    share/icons/hicolor/64x64/apps/zifferlix.png share/icons/hicolor/256x256/apps/zifferlix.png \
    share/man/man6/zifferlix.6.gz share/man/man6/zifferlix-aufgaben.6.gz \
    share/man/man6/zifferlix-lernstand.6.gz share/doc/zifferlix/copyright share/doc/zifferlix/changelog.gz; do
    [ -s "$ziel/$datei" ] || fehler "$datei was not installed"
done
[ -x "$ziel/games/zifferlix" ] || fehler "zifferlix is not executable"

eintrag="$ziel/$eintrag"
desktop-file-validate "$eintrag" || fehler "the desktop entry is not valid"
grep -qx 'Exec=zifferlix' "$eintrag" || fehler "the desktop entry does not start zifferlix"
grep -qx 'Icon=zifferlix' "$eintrag" || fehler "the desktop entry names no icon"
grep -q '^Categories=.*Education;' "$eintrag" || fehler "the desktop entry is not under Education"
grep -q '^Comment=.*Kommazahlen' "$eintrag" || fehler "the desktop entry has no German comment"
grep -q '^Comment\[en\]=.*decimal' "$eintrag" || fehler "the desktop entry has no English comment"
grep -q '^Name\[en\]=' "$eintrag" || fehler "the desktop entry has no English name"
grep -q '^Keywords\[en\]=' "$eintrag" || fehler "the desktop entry has no English keywords"
# The teacher's entry: the class window, in German and English, same icon.
klasse="$ziel/$klasse"
desktop-file-validate "$klasse" || fehler "the class window's desktop entry is not valid"
grep -qx 'Exec=zifferlix-lernstand --fenster' "$klasse" \
    || fehler "the class window's entry does not start zifferlix-lernstand --fenster"
grep -qx 'Name=Zifferlix – Lernstand der Klasse' "$klasse" || fehler "the class window's entry has no German name"
grep -q '^Name\[en\]=' "$klasse" || fehler "the class window's entry has no English name"
grep -qx 'Icon=zifferlix' "$klasse" || fehler "the class window's entry has another icon"
grep -q '^Categories=.*Education;' "$klasse" || fehler "the class window's entry is not under Education"
# The metadata belongs to this entry: its id is the entry's name.
grep -q '<id>de.zifferlix.zifferlix</id>' "$ziel/$metadaten" \
    || fehler "the metadata's id is not the desktop entry's name"
grep -q '<launchable type="desktop-id">de.zifferlix.zifferlix.desktop</launchable>' \
    "$ziel/$metadaten" || fehler "the metadata does not launch the desktop entry"

[ "$(identify -format '%wx%h' "$ziel/share/icons/hicolor/64x64/apps/zifferlix.png")" = 64x64 ] \
    || fehler "the small icon is not 64 x 64"
[ "$(identify -format '%wx%h' "$ziel/share/icons/hicolor/256x256/apps/zifferlix.png")" = 256x256 ] \
    || fehler "the large icon is not 256 x 256"

# The installed sampler runs from its new place.
zeilen=$("$ziel/games/zifferlix-aufgaben" --art 101 --level 1 --anzahl 3 --seed 1 | wc -l)
[ "$zeilen" = 3 ] || fehler "the installed sampler printed $zeilen lines"

# --help and --version need no display, print on standard output and end
# with exit code 0.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
ohne_bildschirm=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
for programm in zifferlix zifferlix-aufgaben zifferlix-lernstand; do
    antwort=$("${ohne_bildschirm[@]}" "$ziel/games/$programm" --version 2>&1) \
        || fehler "$programm --version ended with an error: $antwort"
    [ "$antwort" = "$programm $version" ] || fehler "$programm --version printed '$antwort'"
    hilfe=$("${ohne_bildschirm[@]}" "$ziel/games/$programm" --help 2>/dev/null) \
        || fehler "$programm --help ended with an error"
    grep -q "^Aufruf: $programm " <<<"$hilfe" || fehler "$programm --help printed no usage line"
done
# The game looks no further than --help: the other arguments keep waiting.
"${ohne_bildschirm[@]}" "$ziel/games/zifferlix" test -bkg --help -mm | grep -q '^Aufruf: zifferlix' \
    || fehler "zifferlix test -bkg --help -mm printed no help"
if "${ohne_bildschirm[@]}" "$ziel/games/zifferlix" test 2>/dev/null; then
    fehler "zifferlix without a display and without --help ended with exit code 0"
fi

# The manual pages render without a warning and describe what the programs'
# help names: every argument of the game, every task kind of the sampler.
seite() {
    MANWIDTH=80 man --warnings -E UTF-8 -l "$ziel/share/man/man6/$1.6.gz" 2>"$ziel/warnungen"
    [ ! -s "$ziel/warnungen" ] || fehler "the manual page of $1 warns: $(cat "$ziel/warnungen")"
}
spiel_seite=$(seite zifferlix)
for argument in -bkg -mm test --help --version wumpel.cfg UserFile BingoZeit LOGINNAME \
    ZIFFERLIX_HAND ZIFFERLIX_PROTOKOLL; do
    grep -q -- "$argument" <<<"$spiel_seite" || fehler "the game's manual page does not name $argument"
done
aufgaben_seite=$(seite zifferlix-aufgaben)
arten=$("$ziel/games/zifferlix-aufgaben" --help | awk '$1 ~ /^[0-9][0-9][0-9]$/ {print $1}')
[ -n "$arten" ] || fehler "the sampler's help lists no task kind"
liesmich=$(dirname "$(realpath "$0")")/../../README.md
for art in $arten; do
    grep -qE "^ +$art +[^ ]" <<<"$aufgaben_seite" \
        || fehler "the sampler's manual page does not list task kind $art"
    grep -qE "^\| *$art *\|" "$liesmich" || fehler "the README's table does not list task kind $art"
done
lernstand_seite=$(seite zifferlix-lernstand)
for argument in --ordner --csv --seit --help --version Lernstand=nein --server --klasse \
    --schulserver-einrichten --zuege-je-minute --klasse-einrichten --auskunft --loeschen; do
    grep -q -- "$argument" <<<"$lernstand_seite" \
        || fehler "the manual page of zifferlix-lernstand does not name $argument"
done
grep -q -- 'Lernstand' <<<"$spiel_seite" || fehler "the game's manual page does not name Lernstand"
echo "installed into a temporary prefix: programs in games, desktop entry, icons, metadata" \
    "and manual pages are in place; --help and --version answer without a display"
