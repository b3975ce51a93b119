#!/usr/bin/env bash
# Opens the class window on a school server of its own (as an unprivileged
# user, socket only) with a child of a million turns, and prints the figures.
#   bench/klasse_last.sh BUILD_FOLDER
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
ordner=$(mktemp -d)
chmod 0711 "$ordner"
trap 'bash "$hier/../tests/lernstand/pg_server.sh" stop "$ordner/pg"; rm -rf "$ordner"' EXIT
bash "$hier/../tests/lernstand/pg_server.sh" start "$ordner/pg"
"$build/bench/zifferlix-klasse-last" "$ordner/pg"
