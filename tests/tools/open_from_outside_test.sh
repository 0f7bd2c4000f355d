#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opening a .prc file from outside the editor over a real X display (run it under xvfb-run):
# named on the command line, as a file manager starts it, and dropped on the window with the
# X drag-and-drop protocol, which the offscreen window tests do not reach; a stand-in for a
# file manager drags the file with xdotool. The file was opened when Save (F2, OK) then
# writes back to it. "open_from_outside_test.sh EDITOR DRAG_FILE"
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

# A perceptron file with fractions under the comma of the Russian locale, dated long ago.
make_file() {
  printf '%s\r\n' "$2" 0 0 1 "0,0001" 1 2 "0,5" "-3" >"$1"
  touch -d '2000-01-01' "$1"
}

# Starts the editor with the given arguments and sets $window.
start_editor() {
  "$editor" "$@" >>editor.log 2>&1 &
  pids+=($!)
  window="$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1)" ||
    fail "the editor's window did not appear: $(cat editor.log)"
  sleep 1
}

stop_editor() {
  kill "${pids[-1]}"
  wait "${pids[-1]}" 2>/dev/null || true
  unset 'pids[-1]'
}

# Save writes to the opened file after its question; a click makes the window active first.
expect_saved_back() {
  xdotool mousemove --window "$window" 100 100 click 1 sleep 0.3 key F2 sleep 1 key Return
  sleep 1
  [ "$(stat -c %Y "$1")" -gt 946684800 ] || fail "$3: Save did not write to $1"
  printf '%s\n' "$2" 0 0 1 "0,0001" 1 2 "0,5" "-3" >expected.txt
  tr -d '\r' <"$1" | cmp -s - expected.txt || fail "$3: the saved file differs: $(cat "$1")"
}

# Named on the command line, relative to the folder the editor starts in.
make_file named.prc "Названный"
start_editor named.prc
expect_saved_back named.prc "Названный" "a file named on the command line"
stop_editor

# Dropped on the Input list: press on the source, move in steps onto the list, let go.
make_file dropped.prc "Брошенный"
start_editor
"$drag_file" "$root/dropped.prc" 700 650 >drag.log 2>&1 &
pids+=($!)
source="$(timeout 30 xdotool search --sync --onlyvisible --name '^drag source$' | head -n 1)" ||
  fail "the drag source did not appear"
sleep 1
xdotool mousemove --window "$source" 50 30 mousedown 1
for _ in 1 2 3 4 5 6 7 8; do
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
expect_saved_back dropped.prc "Брошенный" "a dropped file"

echo "a .prc file named on the command line and one dropped on the window opened and saved back"
