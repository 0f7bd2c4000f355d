#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates docs/main-window.png, the README's picture: the editor under Xvfb with a small
# perceptron opened from the command line, an input computed (F9) and compared with a result
# (F10), driven with xdotool as a user would. "tools/make-screenshot.sh EDITOR" uses that
# editor instead of building one.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
editor="${1:-}"
if [ -z "$editor" ]; then
  "$repo/tools/install-deps.sh"
  (cd "$repo" && cmake --preset editor >/dev/null &&
    cmake --build --preset editor -j "$(nproc)" >/dev/null)
  editor="$repo/build/editor/app/perceptron-editor"
fi

editor="$(realpath "$editor")"
if [ -z "${DISPLAY:-}" ] || [ "${MAKE_SCREENSHOT_UNDER_XVFB:-}" != 1 ]; then
  MAKE_SCREENSHOT_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$editor"
fi

work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
# Three neurons, four axons: the example of the README's walk-through.
printf '%s\r\n' "Пример" 0 0 1 "0,0001" 3 4 \
  1 "0,5" 0 2 \
  "-1" 1 "1,5" 0 \
  "0,25" "-0,5" 2 1 >example.prc

export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru
export QT_QPA_PLATFORM=xcb
"$editor" example.prc &
pid=$!
window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Редактор однослойных перцептронов$' | head -n 1)"
sleep 1
menu_height=$(($(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p') - 486))

# Types one number per line into the list whose left edge is at `left` in the client area.
type_into_list() {
  local left="$1"
  shift
  xdotool mousemove --window "$window" $((left + 30)) $((menu_height + 280)) click 1
  sleep 0.2
  local first=1
  for number in "$@"; do
    [ "$first" = 1 ] || xdotool key Return
    first=0
    xdotool type --delay 30 -- "$number"
  done
}

type_into_list 248 1 2 -1 0,5
xdotool key F9
sleep 0.5
type_into_list 408 2 -1 -2,5
xdotool key F10
sleep 1
import -window "$window" "$repo/docs/main-window.png"
echo "wrote docs/main-window.png"
