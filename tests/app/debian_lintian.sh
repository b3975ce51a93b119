#!/usr/bin/env bash
# Builds the Debian package from the build folder with cpack and lets Debian's
# own checkers judge it: lintian must report no error and no warning (notes
# may stay), AppStream must accept the software-centre metadata as installed,
# the desktop entry must be valid and man must render the manual pages
# without a warning.
#
#   debian_lintian.sh BUILD_FOLDER
set -euo pipefail

build=$(realpath "${1:?build folder}")
ausgabe=$(mktemp -d)
trap 'rm -rf "$ausgabe"' EXIT

fehler() {
    echo "debian_lintian.sh: $*" >&2
    exit 1
}

(cd "$build" && cpack -G DEB -B "$ausgabe" >/dev/null) || fehler "cpack failed"
paket=$(ls "$ausgabe"/zifferlix_*.deb 2>/dev/null | head -n1)
[ -n "$paket" ] || fehler "no zifferlix_*.deb was made"

command -v lintian >/dev/null || fehler "lintian is not installed (scripts/deps.sh installs it)"
optionen=(--fail-on error,warning --tag-display-limit 0)
[ "$(id -u)" -ne 0 ] || optionen+=(--allow-root)
set +e
# lintian leaves files of its own in the temporary folder: they go with ours.
mkdir -p "$ausgabe/tmp"
befund=$(TMPDIR="$ausgabe/tmp" lintian "${optionen[@]}" "$paket" 2>&1)
ergebnis=$?
set -e
[ -z "$befund" ] || echo "$befund"
case $ergebnis in
    0) ;;
    2) fehler "lintian reports errors or warnings for $(basename "$paket")" ;;
    *) fehler "lintian itself failed (exit code $ergebnis)" ;;
esac
! grep -qE '^(E|W): ' <<<"$befund" || fehler "lintian reports errors or warnings"
echo "lintian: no error and no warning"

dpkg-deb -x "$paket" "$ausgabe/wurzel"
wurzel="$ausgabe/wurzel/usr/share"
appstreamcli validate --no-net "$wurzel/metainfo/de.zifferlix.zifferlix.metainfo.xml" \
    || fehler "AppStream does not accept the metadata"
# The tree as installed: file names, desktop entry and icon belong together.
appstreamcli validate-tree --no-net "$ausgabe/wurzel" \
    || fehler "AppStream does not accept the installed tree"
for eintrag in "$wurzel"/applications/de.zifferlix.*.desktop; do
    desktop-file-validate "$eintrag" || fehler "$(basename "$eintrag") is not valid"
done

for seite in "$wurzel"/man/man6/*.6.gz; do
    warnungen=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$seite" 2>&1 >/dev/null)
    [ -z "$warnungen" ] || fehler "man warns about $(basename "$seite"): $warnungen"
done
echo "AppStream, the desktop entry and the manual pages are in order"
