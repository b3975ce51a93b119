#!/usr/bin/env bash
# Runs every real-window test (the tests whose names end in _xvfb) RUNS times
# (5 unless given) while stress-ng keeps the machine busy (two processes
# computing, one writing to the disk), and says how many runs passed and
# which tests failed in which run.
#
#   scripts/unter-last.sh [RUNS [BUILD]]
#
# Without BUILD it builds in build/ as scripts/test.sh does; BUILD names a
# build folder that is used as it is. Each run's output stays in
# BUILD/unter-last/lauf-N.log. stress-ng ends with the script, also on Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")/.."

laeufe=${1:-5}
build=${2:-}
[[ "$laeufe" =~ ^[1-9][0-9]*$ ]] || {
    echo "usage: $0 [RUNS [BUILD]]" >&2
    exit 2
}

if [ -z "$build" ]; then
    bash scripts/deps.sh
    build=build
    echo "== Build"
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build"
else
    [ -f "$build/CTestTestfile.cmake" ] || {
        echo "$0: $build is no build folder with tests" >&2
        exit 2
    }
fi
command -v stress-ng >/dev/null || {
    echo "$0: stress-ng is missing (scripts/deps.sh installs it)" >&2
    exit 2
}
protokolle="$build/unter-last"
mkdir -p "$protokolle"

last=
aufhoeren() {
    if [ -n "$last" ]; then
        kill "$last" 2>/dev/null || true
        wait "$last" 2>/dev/null || true
    fi
}
trap aufhoeren EXIT
trap 'exit 130' INT TERM HUP
stress-ng --cpu 2 --io 1 --quiet &
last=$!

bestanden=0
fehlschlaege=()
for lauf in $(seq "$laeufe"); do
    protokoll="$protokolle/lauf-$lauf.log"
    beginn=$SECONDS
    status=0
    ctest --test-dir "$build" -R '_xvfb$' --no-tests=error --output-on-failure --timeout 600 -j2 \
        >"$protokoll" 2>&1 || status=$?
    dauer=$((SECONDS - beginn))
    # ctest lists each failed test as "  12 - name (Failed)".
    gescheitert=$(sed -n '/^The following tests FAILED:/,$s/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' \
        "$protokoll" | tr '\n' ' ' | sed 's/ $//')
    zusammen=$(grep -E '^[0-9]+% tests passed' "$protokoll" || echo 'no tests ran')
    if [ "$status" = 0 ]; then
        bestanden=$((bestanden + 1))
        echo "run $lauf: passed in $dauer s ($zusammen)"
    else
        echo "run $lauf: FAILED in $dauer s: ${gescheitert:-see $protokoll} ($zusammen)"
        fehlschlaege+=("run $lauf: ${gescheitert:-see $protokoll}")
    fi
done

echo "$bestanden of $laeufe runs passed under load (logs in $protokolle)"
for zeile in "${fehlschlaege[@]}"; do
    echo "  $zeile"
done
[ "$bestanden" = "$laeufe" ]
