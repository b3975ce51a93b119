#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a packager would, and checks
# what desktop menus need: both programs, a valid desktop entry and the icons.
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

for datei in bin/zifferlix bin/zifferlix-aufgaben share/applications/zifferlix.desktop \
    share/icons/hicolor/64x64/apps/zifferlix.png share/icons/hicolor/256x256/apps/zifferlix.png; do
    [ -s "$ziel/$datei" ] || fehler "$datei was not installed"
done
[ -x "$ziel/bin/zifferlix" ] || fehler "zifferlix is not executable"

eintrag="$ziel/share/applications/zifferlix.desktop"
desktop-file-validate "$eintrag" || fehler "the desktop entry is not valid"
grep -qx 'Exec=zifferlix' "$eintrag" || fehler "the desktop entry does not start zifferlix"
grep -qx 'Icon=zifferlix' "$eintrag" || fehler "the desktop entry names no icon"
grep -q '^Categories=.*Education;' "$eintrag" || fehler "the desktop entry is not under Education"
grep -q '^Comment=.*Kommazahlen' "$eintrag" || fehler "the desktop entry has no German comment"

[ "$(identify -format '%wx%h' "$ziel/share/icons/hicolor/64x64/apps/zifferlix.png")" = 64x64 ] \
    || fehler "the small icon is not 64 x 64"
[ "$(identify -format '%wx%h' "$ziel/share/icons/hicolor/256x256/apps/zifferlix.png")" = 256x256 ] \
    || fehler "the large icon is not 256 x 256"

# The installed sampler runs from its new place.
zeilen=$("$ziel/bin/zifferlix-aufgaben" --art 101 --level 1 --anzahl 3 --seed 1 | wc -l)
[ "$zeilen" = 3 ] || fehler "the installed sampler printed $zeilen lines"
echo "installed into a temporary prefix: programs, desktop entry and icons are in place"
