#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL 15 cluster: initdb and pg_ctl run as the postgres
# user in a temporary folder it owns, the server listens on a loopback port only, and the
# cluster is stopped and removed when the command ends, however it ends. The command finds the
# cluster in QUILLMERE_TEST_POSTGRES_URL. If the cluster cannot start, this fails and says why:
# a database test is never skipped for want of a database.
#
#   scripts/with-test-postgres.sh [--durable] COMMAND [ARGS...]
#
# --durable keeps fsync on (benchmarks); tests run without it, which loses nothing but speed
# on a cluster thrown away afterwards.
set -euo pipefail

durable=off
if [ "${1:-}" = "--durable" ]; then
    durable=on
    shift
fi
if [ $# -eq 0 ]; then
    echo "usage: $0 [--durable] COMMAND [ARGS...]" >&2
    exit 2
fi

fail() {
    echo "with-test-postgres: $*" >&2
    exit 1
}

bin=/usr/lib/postgresql/15/bin
[ -x "$bin/initdb" ] && [ -x "$bin/pg_ctl" ] ||
    fail "PostgreSQL 15 is not installed ($bin/initdb); run scripts/install-deps.sh"

# As root, the cluster belongs to the postgres user (initdb refuses to run as root); otherwise
# it is the caller's own.
if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || fail "no postgres user on this machine"
    command -v runuser >/dev/null || fail "runuser is missing"
    as_pg() { runuser -u postgres -- "$@"; }
    owner=postgres
else
    as_pg() { "$@"; }
    owner=$(id -un)
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-pg.XXXXXX")
chown "$owner" "$dir"
chmod 700 "$dir"

stop_cluster() {
    if [ -f "$dir/data/postmaster.pid" ]; then
        as_pg "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
}
trap stop_cluster EXIT
trap 'exit 130' INT TERM

as_pg "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 ||
    fail "initdb failed: $(tail -n 5 "$dir/initdb.log")"

# A free loopback port: a few random tries, each one a real start.
started=
for _ in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    if as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$dir -c fsync=$durable -c max_connections=200" \
        start >/dev/null 2>&1; then
        started=yes
        break
    fi
done
[ -n "$started" ] || fail "PostgreSQL did not start: $(tail -n 5 "$dir/server.log" 2>/dev/null)"

export QUILLMERE_TEST_POSTGRES_URL="postgresql://postgres@127.0.0.1:$port/postgres"
status=0
"$@" || status=$?
exit $status
