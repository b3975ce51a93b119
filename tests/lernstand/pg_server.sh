#!/usr/bin/env bash
# A PostgreSQL 15 of its own for the record's tests: a cluster in a fresh
# folder, listening on a Unix socket in that folder only, run as an
# unprivileged user (nobody when started as root).
#   pg_server.sh start FOLDER   makes it (the first time) and starts it
#   pg_server.sh stop FOLDER    stops it (fast)
# FOLDER's parent must let the unprivileged user pass.
# The database "zifferlix" is made, owned by the cluster's superuser
# "verwalter". The role kind_pw logs in with a password (scram); every
# other role is trusted on the socket.
set -euo pipefail
PGBIN=/usr/lib/postgresql/15/bin
aktion=$1
ordner=$2

als() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u nobody -- "$@"
    else
        "$@"
    fi
}

case "$aktion" in
start)
    if [ -d "$ordner/daten" ]; then
        als "$PGBIN/pg_ctl" -D "$ordner/daten" -l "$ordner/server.log" -w start >/dev/null
        exit 0
    fi
    mkdir -p "$ordner"
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody: "$ordner"
    fi
    chmod 0755 "$ordner"
    als "$PGBIN/initdb" -D "$ordner/daten" -U verwalter -A trust --no-sync -E UTF8 \
        --locale=C.UTF-8 >"$ordner/initdb.log" 2>&1
    cat >"$ordner/daten/pg_hba.conf" <<HBA
local all kind_pw scram-sha-256
local all all trust
HBA
    cat >>"$ordner/daten/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$ordner'
max_connections = 400
CONF
    als "$PGBIN/pg_ctl" -D "$ordner/daten" -l "$ordner/server.log" -w start >/dev/null
    als "$PGBIN/createdb" -h "$ordner" -U verwalter zifferlix
    ;;
stop)
    als "$PGBIN/pg_ctl" -D "$ordner/daten" -m fast -w stop >/dev/null 2>&1 || true
    ;;
*)
    echo "pg_server.sh start|stop FOLDER" >&2
    exit 2
    ;;
esac
