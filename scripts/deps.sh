#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Packages already present are skipped; works as root or through sudo.
set -euo pipefail

PACKAGES=(
    cmake g++ ninja-build pkg-config
    qt6-base-dev qt6-translations-l10n libjpeg-dev
    libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
    xvfb xauth xdotool x11-utils imagemagick openbox
    fonts-liberation clang-format desktop-file-utils poppler-utils
    lintian appstream man-db groff-base
    libqt6sql6-sqlite sqlite3 libsqlite3-dev
    postgresql-15 postgresql-client-15 libqt6sql6-psql libpq-dev
    cups cups-client printer-driver-cups-pdf libcups2-dev
    at-spi2-core dbus python3 python3-pyatspi jq
    orca speech-dispatcher speech-dispatcher-espeak-ng locales
    libreoffice-calc-nogui
    clang libfuzzer-14-dev libclang-rt-14-dev stress-ng
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
else
    SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
