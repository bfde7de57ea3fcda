#!/bin/sh
# The command line a player expects: --help lists every option on a line of
# its own, --version names the version, and an unknown or malformed option
# gives a usage line on standard error and exit code 2, before anything runs.
# Usage: command_line.sh STOWAWAY_EXE WORK_DIR
set -eu
exe="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
fail() { echo "$1"; shift; for f in "$@"; do echo "--- $f"; cat "$f"; done; exit 1; }

"$exe" --help >"$work/help.txt" 2>"$work/help.err" || fail "--help did not exit 0" "$work/help.err"
[ ! -s "$work/help.err" ] || fail "--help wrote to standard error" "$work/help.err"
head -n 1 "$work/help.txt" | grep -q '^Usage: stowaway ' || fail "--help does not start with a usage line" "$work/help.txt"
for option in --headless --data-dir --frames --fps --seed --screenshot --script --verbose --autoplay --levels --help --version; do
  n=$(grep -c -- "^  .*$option\\b" "$work/help.txt" || true)
  [ "$n" = 1 ] || fail "--help has $n lines for $option, not 1" "$work/help.txt"
done
"$exe" -h >"$work/h.txt" && cmp -s "$work/help.txt" "$work/h.txt" || fail "-h is not --help" "$work/h.txt"

"$exe" --version >"$work/version.txt" || fail "--version did not exit 0"
grep -Eq '^stowaway [0-9]+\.[0-9]+\.[0-9]+$' "$work/version.txt" || fail "--version says something else" "$work/version.txt"
[ "$(wc -l <"$work/version.txt")" = 1 ] || fail "--version prints more than a line" "$work/version.txt"

# Each case: the arguments, and a word the error line must name.
check_usage() {
  word="$1"
  shift
  rc=0
  "$exe" --data-dir "$work/data" "$@" >"$work/out.txt" 2>"$work/err.txt" || rc=$?
  [ "$rc" = 2 ] || fail "$* exited $rc, not 2" "$work/out.txt" "$work/err.txt"
  grep -q -- "$word" "$work/err.txt" || fail "$* does not name $word" "$work/err.txt"
  grep -q '^Usage: stowaway ' "$work/err.txt" || fail "$* gives no usage line" "$work/err.txt"
  [ ! -s "$work/out.txt" ] || fail "$* wrote to standard output" "$work/out.txt"
  [ ! -e "$work/data" ] || fail "$* touched the data directory before stopping"
}
check_usage --bogus --bogus
check_usage --fullscreen --headless --fullscreen
check_usage -x -x
check_usage --frames --frames abc
check_usage --fps --fps 300
check_usage --seed --seed -3
check_usage --levels --autoplay --levels 0-40
check_usage --levels --autoplay --levels
check_usage --data-dir --data-dir
echo "ok"
