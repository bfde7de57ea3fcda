#!/bin/sh
# Runs one case of the map tool's command line: map_tool_cases.sh TOOL DIR CASE.
# Bad input must end with the named message and a non-zero exit, and must not
# leave the output files behind (not even half of one); good input must write
# what it was asked for.
set -u
tool=$1 dir=$2 case=$3
rm -rf "$dir" && mkdir -p "$dir" || exit 1
out="$dir/map.json" png="$dir/map.png" err="$dir/stderr"

# fails CODE MESSAGE ARGS...: the run exits with CODE, says MESSAGE, writes nothing.
fails() {
  code=$1 message=$2
  shift 2
  "$tool" "$@" --write "$out" --png "$png" >/dev/null 2>"$err"
  rc=$?
  [ "$rc" -eq "$code" ] || { echo "exit $rc, expected $code"; cat "$err"; exit 1; }
  grep -qF -- "$message" "$err" || { echo "no \"$message\" in:"; cat "$err"; exit 1; }
  leftovers=$(ls -A "$dir" | grep -v '^stderr$')
  [ -z "$leftovers" ] || { echo "left behind: $leftovers"; exit 1; }
  echo "ok: $message"
}

case $case in
  unknown_room) fails 1 "Room 5 is out of range: rooms are 1 to 4" --main --room 5,1 ;;
  link_out_of_range) fails 1 "Link 9 is out of range: the main room has links 1 to 4" --main --room 1,9 ;;
  room_before_main) fails 1 "Build the main room before room 2" --room 2,1 --main ;;
  remove_without_point)
    fails 1 "RemoveLastTaskPoint: index -1 is out of range: no task point has been made" --main --remove-task ;;
  missing_template)
    mkdir -p "$dir/content/Map" && printf '{"map": ["#.#"]}\n' >"$dir/content/Map/Main Room.json"
    "$tool" --content "$dir/content" --main --room 1,1 >/dev/null 2>"$err"
    rc=$?
    [ "$rc" -eq 1 ] || { echo "exit $rc"; exit 1; }
    grep -qF "The main room template has no link points" "$err" || { cat "$err"; exit 1; } ;;
  broken_read)
    printf '{"maps": [' >"$dir/in.json"
    "$tool" --read "$dir/in.json" --write "$out" 2>"$err"
    rc=$?
    [ "$rc" -eq 1 ] && grep -qF "is not a MapsData JSON object" "$err" && [ ! -e "$out" ] || { echo "exit $rc"; cat "$err"; exit 1; } ;;
  bad_arguments)
    for args in "--room" "--room x,1" "--room 1,1,sideways" "--task 1" "--task nan,2" "--frobnicate" ""; do
      # shellcheck disable=SC2086
      "$tool" $args --write "$out" >/dev/null 2>"$err"
      rc=$?
      [ "$rc" -eq 2 ] || { echo "'$args': exit $rc, expected 2"; exit 1; }
      grep -q "usage: stowaway-map" "$err" || { echo "'$args': no usage"; exit 1; }
      [ ! -e "$out" ] || { echo "'$args' wrote a file"; exit 1; }
    done ;;
  unwritable_output)
    "$tool" --main --write "$dir/no/such/dir/map.json" 2>"$err"
    rc=$?
    [ "$rc" -eq 1 ] && grep -qF "cannot write" "$err" || { echo "exit $rc"; cat "$err"; exit 1; } ;;
  round_trip)
    # A written map reads back with the same rooms, and a picture is drawn.
    "$tool" --id "Deck A" --main --room 1,1 --room 3,2,flip,Lab --room 4,3,,Reactor --task 2,3 --task 4,4 --remove-task \
      --write "$out" --png "$png" --tasks >"$dir/tasks" 2>"$err" || { cat "$err"; exit 1; }
    [ "$(cat "$dir/tasks")" = "2 3" ] || { echo "task points: $(cat "$dir/tasks")"; exit 1; }
    [ -s "$png" ] || { echo "no picture"; exit 1; }
    "$tool" --read "$out" --print >"$dir/again.json" 2>"$err" || { cat "$err"; exit 1; }
    cmp "$out" "$dir/again.json" || { echo "read back differs:"; cat "$out" "$dir/again.json"; exit 1; }
    grep -qF '{"id":"Room 3","position":[8.0,0.0,0.0],"rotation":[0.0,270.0,0.0],"flip":true,"linkIndex":2,"tag":"Lab"}' "$out" ||
      { cat "$out"; exit 1; }
    ls -A "$dir" | grep -q 'tmp' && { echo "a temporary file was left"; exit 1; }
    echo "ok: round trip" ;;
  *) echo "unknown case $case"; exit 1 ;;
esac
exit 0
