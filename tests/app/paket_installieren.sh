#!/usr/bin/env bash
# Builds the Debian package in Release, installs it on this machine with
# apt-get (as root or through sudo), starts the installed zifferlix on a
# virtual X server until its title window appears, ends it with Alt+E and
# removes the package again. It changes the machine, so it is not part of
# the test suite: run it by hand.
#
#   tests/app/paket_installieren.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

cmake -S . -B build-paket -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZIFFERLIX_TESTS=OFF -DZIFFERLIX_BENCH=OFF >/dev/null
cmake --build build-paket >/dev/null
rm -f build-paket/zifferlix_*.deb
(cd build-paket && cpack -G DEB >/dev/null)
paket=$(realpath build-paket/zifferlix_*.deb)
echo "package: $paket"
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$paket" >/dev/null

source tests/app/xvfb_hilfen.sh
entfernen() {
    aufraeumen
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq zifferlix >/dev/null
}
trap entfernen EXIT
xvfb_starten

[ -x /usr/bin/zifferlix ] || fehler "/usr/bin/zifferlix is not installed"
starten programm LOGINNAME=paket -- /usr/bin/zifferlix
warte_auf_fokus '^Zifferlix v1.0 paket$'
echo "the installed zifferlix shows its title window"
xdotool key alt+e
warte_auf_ende "$pid"
[ "$code" = 0 ] || fehler "the installed program ended with exit code $code"
echo "installed from the package, started and ended with exit code 0; the package is removed again"
