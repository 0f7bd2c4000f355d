#!/usr/bin/env bash
# Dropping a .prc file on the editor over a real X display (run it under xvfb-run), with the
# X drag-and-drop protocol that the offscreen window tests do not reach: a stand-in for a
# file manager drags the file onto the window's Input list with xdotool. The drop has opened
# the file when Save (F2, OK) then writes back to it. "drop_test.sh EDITOR DRAG_FILE"
set -euo pipefail
editor="$(realpath "$1")"
drag_file="$(realpath "$2")"
title='^Редактор однослойных перцептронов$'

root="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$root"
export QT_QPA_PLATFORM=xcb LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
# In a sanitizer build: libxkbcommon-x11 hands strndup a keymap name without a final NUL, which
# the strict string checks take for an overflow before the window is even built.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
# The comma as in the file: the numbers here have fractions.
printf '%s\r\n' "Брошенный" 0 0 1 "0,0001" 1 2 "0,5" "-3" >dropped.prc
printf 'Брошенный\n0\n0\n1\n0,0001\n1\n2\n0,5\n-3\n' >expected.txt

"$editor" >editor.log 2>&1 &
pids+=($!)
window="$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1)" ||
  fail "the editor's window did not appear"
"$drag_file" "$root/dropped.prc" 700 650 >drag.log 2>&1 &
pids+=($!)
source="$(timeout 30 xdotool search --sync --onlyvisible --name '^drag source$' | head -n 1)" ||
  fail "the drag source did not appear"
sleep 1
touch -d '2000-01-01' dropped.prc

# Press on the source, move in steps onto the Input list, let go.
xdotool mousemove --window "$source" 50 30 mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove_relative -- -20 -20
  sleep 0.1
done
xdotool mousemove --window "$window" 280 320
sleep 0.3
xdotool mousemove --window "$window" 285 330
sleep 0.3
xdotool mouseup 1
sleep 1
grep -q 'drop action 1' drag.log || fail "the window did not take the drop: $(cat drag.log)"

# Save writes to the opened file after its question; a click makes the window active first.
xdotool mousemove --window "$window" 100 100 click 1 sleep 0.3 key F2 sleep 1 key Return
sleep 1
[ "$(stat -c %Y dropped.prc)" -gt 946684800 ] || fail "Save did not write to the dropped file"
tr -d '\r' <dropped.prc | cmp -s - expected.txt || fail "the saved file differs: $(cat dropped.prc)"
echo "a dropped .prc file opened and saved back"
