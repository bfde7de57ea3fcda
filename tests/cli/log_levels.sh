#!/bin/sh
# A normal run keeps its diagnostic lines off the terminal but writes every
# line to the log file in the data directory; --verbose and STOWAWAY_LOG=debug
# show them on the terminal too.
# Usage: log_levels.sh STOWAWAY_EXE WORK_DIR
set -eu
exe="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
unset STOWAWAY_LOG || true
fail() { echo "$1"; shift; for f in "$@"; do echo "--- $f"; cat "$f"; done; exit 1; }

"$exe" --headless --data-dir "$work/plain" --frames 120 >"$work/plain.out" 2>"$work/plain.err"
grep -q '\[info\]' "$work/plain.err" && fail "a normal run printed info lines:" "$work/plain.err"
grep -q '^\[info\] False ===> True$' "$work/plain/stowaway.log" || fail "the log file lacks the start-of-level line:" "$work/plain/stowaway.log"

"$exe" --headless --data-dir "$work/verbose" --frames 120 --verbose >"$work/verbose.out" 2>"$work/verbose.err"
grep -q '^\[info\] False ===> True$' "$work/verbose.err" || fail "--verbose did not show the info lines:" "$work/verbose.err"

STOWAWAY_LOG=debug "$exe" --headless --data-dir "$work/env" --frames 120 >"$work/env.out" 2>"$work/env.err"
grep -q '^\[info\] False ===> True$' "$work/env.err" || fail "STOWAWAY_LOG=debug did not show the info lines:" "$work/env.err"

# A second run keeps the first run's log beside the new one.
"$exe" --headless --data-dir "$work/plain" --frames 30 >/dev/null 2>&1
[ -s "$work/plain/stowaway.log.1" ] || fail "the previous run's log was not kept"
echo "ok"
