#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/run.sh as a new user meets it: from a fresh clone of the committed sources, started
# from another folder on an X display (run it under xvfb-run), the editor comes up, works in
# that folder (the vector buffer "buff.txt" lands there), is closed through its menu, and the
# clone is left exactly as it was. Prints the seconds from the start to the visible window.
set -euo pipefail
repo="$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"
title='^Редактор однослойных перцептронов$'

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
if ! window="$(timeout 300 xdotool search --sync --onlyvisible --name "$title" | head -n 1)"; then
  cat "$root/run.log"
  echo "FAIL: the editor's window did not appear"
  exit 1
fi
tenths=$((($(date +%s%N) - start) / 100000000))
echo "first start from a fresh clone: $((tenths / 10)).$((tenths % 10)) s"
sleep 1

fail() { echo "FAIL: $*"; exit 1; }
[ "$(readlink "/proc/$pid/cwd")" = "$root/work" ] || fail "the editor does not run in the caller's folder"

# Buffer the Input list: a click makes the window active, F3, the first kind ("Input") with the space bar, then OK.
xdotool mousemove --window "$window" 100 100 click 1 sleep 0.3 key F3
sleep 1
xdotool key space sleep 0.3 key Return
sleep 1
[ -f "$root/work/buff.txt" ] || fail "buff.txt was not written in the caller's folder"

# Close it as a user does: "Перцептрон" in the menu bar, then its last item "Выход".
xdotool mousemove --window "$window" 30 10 click 1 sleep 0.5 key Up sleep 0.3 key Return
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$pid" 2>/dev/null; then fail "the editor did not close from its menu"; fi
wait "$pid" || fail "the editor ended with an error: $(cat "$root/run.log")"
pid=

status="$(git -C "$root/clone" status --porcelain --ignored=no)"
[ -z "$status" ] || fail "the clone is not clean: $status"
[ ! -e "$root/clone/buff.txt" ] || fail "buff.txt landed in the repository"
echo "tools/run.sh: started in the caller's folder, closed, clone clean"
