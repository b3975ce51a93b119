#!/usr/bin/env bash
# Runs the school server's load once against a PostgreSQL 15 of its own
# (as an unprivileged user, socket only) and prints the figures.
#   bench/schulserver_last.sh BUILD_FOLDER
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
ordner=$(mktemp -d)
chmod 0711 "$ordner"
trap 'bash "$hier/../tests/lernstand/pg_server.sh" stop "$ordner/pg"; rm -rf "$ordner"' EXIT
bash "$hier/../tests/lernstand/pg_server.sh" start "$ordner/pg"
"$build/bench/zifferlix-schulserver-last" "$ordner/pg"
