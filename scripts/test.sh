#!/usr/bin/env bash
# Installs what is missing, builds, checks the formatting and runs every test.
# Set ZIFFERLIX_SANITIZE=1 to build and test with ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${ZIFFERLIX_SANITIZE:-0}" = 1 ]; then
    build=build-sanitize
    options+=(-DZIFFERLIX_SANITIZE=ON)
fi

echo "== Formatting"
git ls-files -co --exclude-standard -- '*.cpp' '*.h' \
    | xargs -r clang-format --dry-run -Werror

echo "== Build"
cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build"

echo "== Tests"
cd "$build"
ctest --output-on-failure --timeout 600 -j2
