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
source "$(dirname "$0")/x_waits.sh"

root="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$root"
wait_until display_ready || fail "the X display $DISPLAY takes no connection"
export QT_QPA_PLATFORM=xcb LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
# In a sanitizer build: libxkbcommon-x11 hands strndup a keymap name without a final NUL, which
# the strict string checks take for an overflow before the window is even built.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"

# A perceptron file with fractions under the comma of the Russian locale, dated long ago.
make_file() {
  printf '%s\r\n' "$2" 0 0 1 "0,0001" 1 2 "0,5" "-3" >"$1"
  touch -d '2000-01-01' "$1"
}

# Starts the editor with the given arguments and sets $window and $editor_pid.
start_editor() {
  "$editor" "$@" >>editor.log 2>&1 &
  editor_pid=$!
  pids+=("$editor_pid")
  window="$(timeout "$patience" xdotool search --sync --onlyvisible --name "$title" | head -n 1)" ||
    fail "the editor's window did not appear: $(cat editor.log)"
  answers_input "$editor_pid" "$window" || fail "the editor's window takes no input"
}

stop_editor() {
  kill "$editor_pid"
  wait "$editor_pid" 2>/dev/null || true
  unset 'pids[-1]'
}

written_since_2000() { [ "$(stat -c %Y "$1")" -gt 946684800 ]; }

# Save writes to the opened file after its question; a click makes the window active first.
expect_saved_back() {
  local windows
  windows="$(visible_windows "$editor_pid")"
  click_into "$window" 100 100 || fail "$3: the window did not take the focus"
  xdotool key F2
  wait_until more_windows_than "$editor_pid" "$windows" || fail "$3: Save asked nothing"
  xdotool key Return
  wait_until written_since_2000 "$1" || fail "$3: Save did not write to $1"
  printf '%s\n' "$2" 0 0 1 "0,0001" 1 2 "0,5" "-3" >expected.txt
  tr -d '\r' <"$1" | cmp -s - expected.txt || fail "$3: the saved file differs: $(cat "$1")"
}

# Named on the command line, relative to the folder the editor starts in.
make_file named.prc "Названный"
start_editor named.prc
expect_saved_back named.prc "Названный" "a file named on the command line"
stop_editor

# Dropped on the Input list: press on the source, move in steps onto the list, let go once the
# window has said it takes the file.
make_file dropped.prc "Брошенный"
start_editor
"$drag_file" "$root/dropped.prc" 700 650 >drag.log 2>&1 &
pids+=($!)
source="$(timeout "$patience" xdotool search --sync --onlyvisible --name '^drag source$' | head -n 1)" ||
  fail "the drag source did not appear"
xdotool mousemove --window "$source" 50 30 mousedown 1
wait_until grep -q '^dragging' drag.log || fail "the drag did not start: $(cat drag.log)"
for _ in 1 2 3 4 5 6 7 8; do
  xdotool mousemove_relative -- -20 -20
done
xdotool mousemove --window "$window" 280 320
xdotool mousemove --window "$window" 285 330
wait_until grep -q '^target action [1-9]' drag.log ||
  fail "the window did not offer to take the file: $(cat drag.log)"
xdotool mouseup 1
wait_until grep -q '^drop action' drag.log || fail "the drop did not end: $(cat drag.log)"
grep -q 'drop action 1' drag.log || fail "the window did not take the drop: $(cat drag.log)"
expect_saved_back dropped.prc "Брошенный" "a dropped file"

echo "a .prc file named on the command line and one dropped on the window opened and saved back"
