#!/usr/bin/env bash
# Builds the Debian package in Release (in build-release, as scripts/run.sh
# does), installs it on this machine with apt-get (as root or through sudo),
# reads its manual pages with man, starts the installed /usr/games/zifferlix
# on a virtual X server until its title window appears, ends it with Alt+E
# and removes the package again. It changes the machine, so it is not part
# of the test suite: run it by hand.
#
#   tests/app/paket_installieren.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZIFFERLIX_TESTS=OFF -DZIFFERLIX_BENCH=OFF >/dev/null
cmake --build build-release >/dev/null
rm -f build-release/zifferlix_*.deb
(cd build-release && cpack -G DEB >/dev/null)
paket=$(realpath build-release/zifferlix_*.deb)
echo "package: $paket"
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$paket" >/dev/null

source tests/app/xvfb_hilfen.sh
entfernen() {
    aufraeumen
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq zifferlix >/dev/null
}
trap entfernen EXIT

[ -x /usr/games/zifferlix ] || fehler "/usr/games/zifferlix is not installed"
[ -x /usr/games/zifferlix-aufgaben ] || fehler "/usr/games/zifferlix-aufgaben is not installed"
for seite in zifferlix zifferlix-aufgaben; do
    [ "$(man -w "$seite")" = "/usr/share/man/man6/$seite.6.gz" ] \
        || fehler "man finds no page for $seite in section 6"
    MANPAGER=cat MANWIDTH=80 man "$seite" 2>/dev/null | grep -q "^BEZEICHNUNG" \
        || fehler "man $seite shows no page"
done
echo "man zifferlix and man zifferlix-aufgaben show their pages"

xvfb_starten
starten programm LOGINNAME=paket -- /usr/games/zifferlix
warte_auf_fokus '^Zifferlix v1.0 paket$'
echo "the installed /usr/games/zifferlix shows its title window"
xdotool key alt+e
warte_auf_ende "$pid"
[ "$code" = 0 ] || fehler "the installed program ended with exit code $code"
echo "installed from the package, started and ended with exit code 0; the package is removed again"
