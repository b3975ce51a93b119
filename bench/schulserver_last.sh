#!/usr/bin/env bash
# Runs a benchmark of the school's server once against a PostgreSQL 15 of
# its own (as an unprivileged user, socket only) and prints the figures: the
# server's load (zifferlix-schulserver-last), or the class window over a
# child of a million turns (zifferlix-klasse-last).
#   bench/schulserver_last.sh BUILD_FOLDER [PROGRAM]
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
ordner=$(mktemp -d)
chmod 0711 "$ordner"
trap 'bash "$hier/../tests/lernstand/pg_server.sh" stop "$ordner/pg"; rm -rf "$ordner"' EXIT
bash "$hier/../tests/lernstand/pg_server.sh" start "$ordner/pg"
"$build/bench/${2:-zifferlix-schulserver-last}" "$ordner/pg"
