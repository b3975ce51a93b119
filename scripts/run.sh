#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
# Arguments are passed on to the game (for example -bkg or -mm).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZIFFERLIX_TESTS=OFF -DZIFFERLIX_BENCH=OFF >/dev/null
cmake --build build-release --target zifferlix zifferlix-aufgaben
exec ./build-release/src/app/zifferlix "$@"
