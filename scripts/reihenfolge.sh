#!/usr/bin/env bash
# Runs every GoogleTest program of the ctest suite with its tests together
# in one process, in a shuffled order, once for each seed: a test that
# depends on what an earlier one left behind fails here, while ctest, which
# runs each test in a process of its own, never sees it.
#
#   scripts/reihenfolge.sh [BUILD_DIR] [SEEDS...]    (default: build 1 2 3)
#
# The tests are read from `ctest --show-only=json-v1` in BUILD_DIR and
# grouped by program, environment, working folder and other arguments;
# each group runs as ctest would run one of its tests, with
# --gtest_shuffle --gtest_random_seed=SEED --gtest_filter=<its tests>.
# Tests that need a ctest fixture get its set-up and clean-up tests run by
# ctest around their group. ZIFFERLIX_REIHENFOLGE_PROGRAMME="a_tests b_tests"
# takes only those programs. The output of each run is kept in
# BUILD_DIR/reihenfolge/. Exit code 0 when every run passed.
set -uo pipefail

build=${1:-build}
shift || true
seeds=("$@")
if [ ${#seeds[@]} -eq 0 ]; then
    seeds=(1 2 3)
fi
for seed in "${seeds[@]}"; do
    if ! [[ $seed =~ ^[0-9]+$ ]]; then
        echo "reihenfolge.sh: a seed is a whole number, not '$seed'" >&2
        exit 2
    fi
done
build=$(cd "$build" 2>/dev/null && pwd) || {
    echo "reihenfolge.sh: no build folder '${1:-build}'" >&2
    exit 2
}
protokolle=$build/reihenfolge
mkdir -p "$protokolle"

if ! json=$(cd "$build" && ctest --show-only=json-v1); then
    echo "reihenfolge.sh: ctest cannot list the tests of $build" >&2
    exit 2
fi

# One line of JSON per group: the program, its arguments besides the
# filter, the environment, the working folder, the fixtures it needs, the
# filter's patterns and their time limits.
gruppen=$(jq -c --arg nur "${ZIFFERLIX_REIHENFOLGE_PROGRAMME:-}" '
    def eigenschaft($name): [(.properties // [])[] | select(.name == $name) | .value] | first;
    ($nur | split(" ") | map(select(. != ""))) as $auswahl
    | [.tests[]
        | select(.command != null and eigenschaft("DISABLED") != true)
        | (.command[1:] | map(select(startswith("--gtest_filter=")))) as $filter
        | select($filter | length == 1)
        | {
            programm: .command[0],
            argumente: (.command[1:] | map(select(startswith("--gtest_filter=") | not))),
            umgebung: (eigenschaft("ENVIRONMENT") // []),
            ordner: (eigenschaft("WORKING_DIRECTORY") // ""),
            fixtures: (eigenschaft("FIXTURES_REQUIRED") // [] | sort),
            muster: ($filter[0] | ltrimstr("--gtest_filter=")),
            frist: (eigenschaft("TIMEOUT") // 1500)
          }
        | select(($auswahl | length) == 0
            or (.programm | split("/") | last) as $p | $auswahl | index($p) != null)]
    | group_by([.programm, .argumente, .umgebung, .ordner, .fixtures])
    | .[]
    | {
        programm: .[0].programm,
        argumente: .[0].argumente,
        umgebung: .[0].umgebung,
        ordner: .[0].ordner,
        fixtures: .[0].fixtures,
        filter: (map(.muster) | unique | join(":")),
        frist: (map(.frist) | add)
      }' <<<"$json") || {
    echo "reihenfolge.sh: the list of tests cannot be read" >&2
    exit 2
}

# The ctest tests that set up or clean up fixture $2 ("FIXTURES_SETUP" or
# "FIXTURES_CLEANUP" in $1), as a regular expression of their names.
fixture_tests() {
    jq -r --arg art "$1" --arg name "$2" '
        [.tests[]
            | select([(.properties // [])[] | select(.name == $art) | .value[]]
                | index($name) != null)
            | .name
            | gsub("(?<z>[][.*+?^$(){}|\\\\])"; "\\\(.z)")]
        | if length == 0 then "" else "^(" + join("|") + ")$" end' <<<"$json"
}

# Runs the set-up (or clean-up) of the fixtures named in $2 through ctest.
fixtures_laufen() {
    local art=$1 fixtures=$2 name muster
    while IFS= read -r name; do
        [ -n "$name" ] || continue
        muster=$(fixture_tests "$art" "$name")
        if [ -n "$muster" ]; then
            (cd "$build" && ctest -R "$muster" --output-on-failure) >>"$3" 2>&1 || return 1
        fi
    done < <(jq -r '.[]' <<<"$fixtures")
}

# Runs one group at one seed; output in file $3. Prints the failing tests,
# or what went wrong, and returns non-zero on failure; the number of tests
# that ran goes to the file $4.
gruppe_laufen() {
    local gruppe=$1 seed=$2 protokoll=$3 anzahl_datei=$4
    local programm ordner filter frist fixtures
    local -a umgebung argumente
    programm=$(jq -r '.programm' <<<"$gruppe")
    ordner=$(jq -r '.ordner' <<<"$gruppe")
    filter=$(jq -r '.filter' <<<"$gruppe")
    frist=$(jq -r '.frist | ceil' <<<"$gruppe")
    fixtures=$(jq -c '.fixtures' <<<"$gruppe")
    mapfile -t umgebung < <(jq -r '.umgebung[]' <<<"$gruppe")
    mapfile -t argumente < <(jq -r '.argumente[]' <<<"$gruppe")
    [ -n "$ordner" ] || ordner=$build
    : >"$protokoll"

    if ! fixtures_laufen FIXTURES_SETUP "$fixtures" "$protokoll"; then
        echo "the set-up of $(jq -r 'join(", ")' <<<"$fixtures") failed"
        fixtures_laufen FIXTURES_CLEANUP "$fixtures" "$protokoll"
        return 1
    fi
    local code=0
    (cd "$ordner" && exec env ${umgebung[@]+"${umgebung[@]}"} \
        timeout --kill-after=10 "$frist" "$programm" ${argumente[@]+"${argumente[@]}"} \
        --gtest_shuffle --gtest_random_seed="$seed" --gtest_filter="$filter") \
        >>"$protokoll" 2>&1 </dev/null || code=$?
    fixtures_laufen FIXTURES_CLEANUP "$fixtures" "$protokoll" || true

    sed -n 's/^\[==========\] \([0-9]*\) tests\? from .* ran\..*/\1/p' "$protokoll" \
        | head -1 >"$anzahl_datei"
    [ "$code" -eq 0 ] && return 0
    local fehler
    fehler=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\)\( (\|, \).*/\1/p' "$protokoll" | sort -u \
        | paste -sd ' ')
    if [ -n "$fehler" ]; then
        echo "$fehler"
    elif [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then
        echo "timed out after ${frist} s in $(sed -n 's/^\[ RUN      \] //p' "$protokoll" | tail -1)"
    else
        echo "ended with exit code $code in $(sed -n 's/^\[ RUN      \] //p' "$protokoll" | tail -1)"
    fi
    return 1
}

bestanden=0
gescheitert=0
# A program that is not built has no tests listed, only this stand-in.
while IFS= read -r name; do
    echo "${name%_NOT_BUILT}: FAILED (not built)"
    gescheitert=$((gescheitert + 1))
done < <(jq -r --arg nur "${ZIFFERLIX_REIHENFOLGE_PROGRAMME:-}" '
    ($nur | split(" ") | map(select(. != ""))) as $auswahl
    | .tests[].name | select(endswith("_NOT_BUILT"))
    | rtrimstr("_NOT_BUILT") as $p
    | select(($auswahl | length) == 0 or ($auswahl | index($p) != null))' \
    <<<"$json")
mapfile -t programme < <(jq -r '.programm' <<<"$gruppen" | awk '!gesehen[$0]++')
if [ ${#programme[@]} -eq 0 ] && [ "$gescheitert" -eq 0 ]; then
    echo "reihenfolge.sh: no GoogleTest program in the tests of $build" >&2
    exit 2
fi
for programm in ${programme[@]+"${programme[@]}"}; do
    name=$(basename "$programm")
    mapfile -t eigene < <(jq -c --arg p "$programm" 'select(.programm == $p)' <<<"$gruppen")
    for seed in "${seeds[@]}"; do
        tests=0
        meldungen=()
        for i in "${!eigene[@]}"; do
            protokoll=$protokolle/$name-$i-seed$seed.log
            if ! meldung=$(gruppe_laufen "${eigene[$i]}" "$seed" "$protokoll" "$protokoll.anzahl");
            then
                umgebung=$(jq -r '.umgebung | join(" ")' <<<"${eigene[$i]}")
                meldungen+=("[$umgebung] $meldung (see $protokoll)")
            fi
            anzahl=$(cat "$protokoll.anzahl" 2>/dev/null)
            tests=$((tests + ${anzahl:-0}))
            rm -f "$protokoll.anzahl"
        done
        if [ ${#meldungen[@]} -eq 0 ]; then
            echo "$name seed $seed: passed ($tests tests in ${#eigene[@]} process(es))"
            bestanden=$((bestanden + 1))
        else
            echo "$name seed $seed: FAILED ($tests tests in ${#eigene[@]} process(es)):"
            printf '    %s\n' "${meldungen[@]}"
            gescheitert=$((gescheitert + 1))
        fi
    done
done
echo "$bestanden passed, $gescheitert failed"
[ "$gescheitert" -eq 0 ]
