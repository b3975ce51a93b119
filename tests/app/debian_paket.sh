#!/usr/bin/env bash
# Builds the Debian package from the build folder with cpack and checks what
# it holds, what it depends on, who maintains it, and that its changelog,
# metadata and manual pages speak of the package's own version.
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
for datei in ./usr/games/zifferlix ./usr/games/zifferlix-aufgaben ./usr/games/zifferlix-lernstand \
    ./usr/share/applications/de.zifferlix.zifferlix.desktop \
    ./usr/share/metainfo/de.zifferlix.zifferlix.metainfo.xml \
    ./usr/share/icons/hicolor/64x64/apps/zifferlix.png \
    ./usr/share/icons/hicolor/256x256/apps/zifferlix.png \
    ./usr/share/man/man6/zifferlix.6.gz ./usr/share/man/man6/zifferlix-aufgaben.6.gz \
    ./usr/share/man/man6/zifferlix-lernstand.6.gz \
    ./usr/share/doc/zifferlix/copyright ./usr/share/doc/zifferlix/changelog.gz; do
    grep -qx "$datei" <<<"$inhalt" || fehler "$datei is not in the package"
done
# Games live in /usr/games; nothing of the package goes to /usr/bin.
! grep -q '^\./usr/bin/' <<<"$inhalt" || fehler "the package puts files into /usr/bin"

[ "$(dpkg-deb -f "$paket" Package)" = zifferlix ] || fehler "wrong package name"
[ "$(dpkg-deb -f "$paket" Section)" = games ] || fehler "the package is not in section games"
wartung=$(dpkg-deb -f "$paket" Maintainer)
grep -qE '^[^<>]+ <[^@<>]+@[a-z0-9-]+(\.[a-z0-9-]+)+>$' <<<"$wartung" \
    || fehler "the maintainer '$wartung' has no address at a real domain"
abhaengig=$(dpkg-deb -f "$paket" Depends)
for noetig in libqt6widgets6 libqt6gui6 qt6-qpa-plugins libjpeg62-turbo fonts-liberation \
    libqt6sql6-sqlite libqt6printsupport6 libcups2; do
    grep -q "$noetig" <<<"$abhaengig" || fehler "the package does not depend on $noetig"
done

# The changelog's newest entry, the metadata's releases and the manual pages
# all name the version of the package.
version=$(dpkg-deb -f "$paket" Version)
dpkg-deb -x "$paket" "$ausgabe/wurzel"
wurzel="$ausgabe/wurzel/usr/share"
neueste=$(gunzip -c "$wurzel/doc/zifferlix/changelog.gz" | head -n1)
[[ "$neueste" == "zifferlix ($version) "* ]] \
    || fehler "the changelog's newest entry '$neueste' is not version $version"
grep -q "<release version=\"$version\" date=\"" "$wurzel/metainfo/de.zifferlix.zifferlix.metainfo.xml" \
    || fehler "the metadata has no release $version"
for seite in zifferlix zifferlix-aufgaben zifferlix-lernstand; do
    gunzip -c "$wurzel/man/man6/$seite.6.gz" | grep -q "^\.TH .* \"Zifferlix $version\"" \
        || fehler "the manual page of $seite does not name version $version"
done
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$wurzel/doc/zifferlix/copyright" || fehler "the copyright file is not machine-readable"
echo "contents, maintainer ($wartung), dependencies ($abhaengig) and version $version are in order"
