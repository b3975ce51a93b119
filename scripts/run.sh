#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
# Arguments are passed on to the game (for example -bkg or -mm).
set -euo pipefail
cd "$(dirname "$0")/.."

say() { echo "zifferlix: $*"; }

say "checking the Debian packages the game needs"
bash scripts/deps.sh

say "building in build-release (the first time takes a few minutes)"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZIFFERLIX_TESTS=OFF -DZIFFERLIX_BENCH=OFF \
    && cmake --build build-release --target zifferlix zifferlix-aufgaben zifferlix-lernstand; } >"$log" 2>&1; then
    cat "$log"
    say "the build failed (see above)"
    exit 1
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    say "no display to show the game on (DISPLAY is not set): run this on a desktop, or on a virtual one with: xvfb-run -a scripts/run.sh"
    exit 1
fi

say "starting the game"
exec ./build-release/src/app/zifferlix "$@"
