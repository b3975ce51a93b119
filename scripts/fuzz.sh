#!/usr/bin/env bash
# Fuzzes every parser that has a target in tests/fuzz: builds the targets
# with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz, runs each for SECONDS (60 by default; up to FUZZ_JOBS, else
# as many as there are processors, at once) on a copy of its corpus, and
# prints per target the inputs tried and the findings (crash, leak, timeout
# and out-of-memory inputs). The corpus grows in build-fuzz/lauf/NAME/korpus,
# so a second run goes on from where the first stopped (FUZZ_NEU=1 starts
# from the committed corpus alone). Findings are kept in the folder it
# names; a finding makes the exit status 1. Not part of scripts/test.sh:
# the corpus itself runs there as the tests fuzz_NAME.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

sekunden=${1:-60}
if ! [[ "$sekunden" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [SECONDS]" >&2
    exit 2
fi
jobs=${FUZZ_JOBS:-$(nproc)}

bash scripts/deps.sh

build=build-fuzz
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
    -DZIFFERLIX_FUZZ=ON -DZIFFERLIX_TESTS=OFF -DZIFFERLIX_BENCH=OFF)
if command -v ccache >/dev/null; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

ziele=()
for ordner in tests/fuzz/corpus/*/; do
    ziele+=("$(basename "$ordner")")
done

echo "== Build (clang, libFuzzer, ASan, UBSan) in $build"
cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build" --target "${ziele[@]/#/fuzz_}"

lauf="$PWD/$build/lauf"
befunde="$PWD/$build/befunde-$(date +%Y%m%d-%H%M%S)"
if [ "${FUZZ_NEU:-0}" = 1 ]; then
    rm -rf "$lauf"
fi
mkdir -p "$lauf" "$befunde"
# Files the targets write go to memory where there is some.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
# A smaller quarantine and shorter allocation stacks than ASan's own: freed
# memory is used again sooner, and every input runs faster.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=32:malloc_context_size=10:max_malloc_fill_size=64}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One target: its corpus copied (beside what earlier runs found), then
# fuzzed until the time is up or the first finding.
fuzzen() {
    local ziel=$1
    mkdir -p "$lauf/$ziel/korpus" "$befunde/$ziel"
    cp -r "tests/fuzz/corpus/$ziel/." "$lauf/$ziel/korpus/"
    rm -f "$lauf/$ziel/log"
    "$build/tests/fuzz/fuzz_$ziel" -max_total_time="$sekunden" -timeout=30 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$befunde/$ziel/" \
        "$lauf/$ziel/korpus" >"$lauf/$ziel/log" 2>&1 || true
}

echo "== Fuzzing ${#ziele[@]} targets for $sekunden s each, $jobs at once"
laufend=0
for ziel in "${ziele[@]}"; do
    if [ "$laufend" -ge "$jobs" ]; then
        wait -n || true
        laufend=$((laufend - 1))
    fi
    fuzzen "$ziel" &
    laufend=$((laufend + 1))
done
wait

echo
printf '%-18s %14s %9s\n' target runs findings
alle=0
gefunden=0
for ziel in "${ziele[@]}"; do
    log="$lauf/$ziel/log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ -z "$runs" ]; then
        runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
    fi
    runs=${runs:-0}
    befund=$(find "$befunde/$ziel" -maxdepth 1 -type f \
        \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    printf '%-18s %14s %9s\n' "$ziel" "$runs" "$befund"
    alle=$((alle + runs))
    gefunden=$((gefunden + befund))
done
printf '%-18s %14s %9s\n' total "$alle" "$gefunden"
echo
echo "Logs: $lauf/NAME/log"
if [ "$gefunden" -gt 0 ]; then
    echo "Findings (their inputs): $befunde"
    exit 1
fi
rmdir "$befunde"/* "$befunde" 2>/dev/null || true
echo "No findings."
