#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/run.sh as a new user meets it: from a fresh clone of the committed sources, started
# from another folder on an X display (run it under xvfb-run), the editor comes up, works in
# that folder (the vector buffer "buff.txt" lands there), is closed through its menu, and the
# clone is left exactly as it was. Prints the seconds from the start to the visible window.
set -euo pipefail
repo="$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"
title='^Редактор однослойных перцептронов$'
source "$(dirname "$0")/x_waits.sh"

root="$(mktemp -d)"
pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
git clone -q "$repo" "$root/clone"
mkdir "$root/work"
cd "$root/work"

# On the display, whatever platform the caller's tests use.
export QT_QPA_PLATFORM=xcb
start=$(date +%s%N)
"$root/clone/tools/run.sh" >"$root/run.log" 2>&1 &
pid=$!
# The first start builds the editor: its own bound.
if ! window="$(timeout 900 xdotool search --sync --onlyvisible --name "$title" | head -n 1)"; then
  cat "$root/run.log"
  echo "FAIL: the editor's window did not appear"
  exit 1
fi
tenths=$((($(date +%s%N) - start) / 100000000))
echo "first start from a fresh clone: $((tenths / 10)).$((tenths % 10)) s"

fail() { echo "FAIL: $*"; exit 1; }
[ "$(readlink "/proc/$pid/cwd")" = "$root/work" ] || fail "the editor does not run in the caller's folder"
answers_input "$pid" "$window" || fail "the editor's window takes no input"

# Buffer the Input list: F3 in the window, the first kind ("Input") with the space bar, then OK.
windows="$(visible_windows "$pid")"
click_into "$window" 100 100 || fail "the window did not take the focus"
xdotool key F3
wait_until more_windows_than "$pid" "$windows" || fail "F3 showed no dialog"
xdotool key space key Return
wait_until test -f "$root/work/buff.txt" || fail "buff.txt was not written in the caller's folder"
wait_until windows_at_most "$pid" "$windows" || fail "the vector kind dialog stayed open"

# Close it as a user does: "Перцептрон" in the menu bar, then its last item "Выход".
xdotool mousemove --window "$window" 30 10 click 1
wait_until more_windows_than "$pid" "$windows" || fail "the menu did not open"
xdotool key Up key Return
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_until ended || fail "the editor did not close from its menu"
wait "$pid" || fail "the editor ended with an error: $(cat "$root/run.log")"
pid=

status="$(git -C "$root/clone" status --porcelain --ignored=no)"
[ -z "$status" ] || fail "the clone is not clean: $status"
[ ! -e "$root/clone/buff.txt" ] || fail "buff.txt landed in the repository"
echo "tools/run.sh: started in the caller's folder, closed, clone clean"
