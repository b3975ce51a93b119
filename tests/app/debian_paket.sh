#!/usr/bin/env bash
# Builds the Debian package from the build folder with cpack and checks what
# it holds and what it depends on.
#
#   debian_paket.sh BUILD_FOLDER
set -euo pipefail

build=$(realpath "${1:?build folder}")
ausgabe=$(mktemp -d)
trap 'rm -rf "$ausgabe"' EXIT

fehler() {
    echo "debian_paket.sh: $*" >&2
    exit 1
}

(cd "$build" && cpack -G DEB -B "$ausgabe" >/dev/null) || fehler "cpack failed"
paket=$(ls "$ausgabe"/zifferlix_*.deb 2>/dev/null | head -n1)
[ -n "$paket" ] || fehler "no zifferlix_*.deb was made"
echo "package: $(basename "$paket")"

inhalt=$(dpkg-deb -c "$paket" | awk '{print $6}')
for datei in ./usr/bin/zifferlix ./usr/bin/zifferlix-aufgaben \
    ./usr/share/applications/zifferlix.desktop \
    ./usr/share/icons/hicolor/64x64/apps/zifferlix.png \
    ./usr/share/icons/hicolor/256x256/apps/zifferlix.png; do
    grep -qx "$datei" <<<"$inhalt" || fehler "$datei is not in the package"
done

[ "$(dpkg-deb -f "$paket" Package)" = zifferlix ] || fehler "wrong package name"
abhaengig=$(dpkg-deb -f "$paket" Depends)
for noetig in libqt6widgets6 libqt6gui6 qt6-qpa-plugins libjpeg62-turbo fonts-liberation; do
    grep -q "$noetig" <<<"$abhaengig" || fehler "the package does not depend on $noetig"
done
echo "contents and dependencies ($abhaengig) are in order"
