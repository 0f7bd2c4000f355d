# SPDX-License-Identifier: GPL-3.0-or-later
# Waiting for a program on an X display, sourced by the scripts that drive the editor with
# xdotool: each step waits for what the last one should bring about (a window shown, a file
# written, a process ended) instead of sleeping a fixed time, so a slow or busy machine only
# makes them take longer. `patience` seconds bound every wait.
patience="${patience:-60}"

# wait_until COMMAND...: runs COMMAND every tenth of a second until it succeeds; fails after
# `patience` seconds.
wait_until() {
  local deadline=$((SECONDS + patience))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# The X server takes connections. xvfb-run starts the command when its server says it is ready,
# but on a loaded machine the first connection can still be refused a moment later.
display_ready() { xdotool getdisplaygeometry >/dev/null 2>&1; }

# The number of visible windows of process $1: a dialog, a message box or a menu shown adds one.
visible_windows() {
  xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l
}

# For wait_until: process PID shows more windows than COUNT, or at most COUNT.
more_windows_than() { [ "$(visible_windows "$1")" -gt "$2" ]; }
windows_at_most() { [ "$(visible_windows "$1")" -le "$2" ]; }

# Clicks into window $1 at ($2, $3) and gives it the keyboard focus, as a window manager would;
# without one, a program that still takes itself for the active window after another took the
# focus does not ask for it again. Keys typed next go to the window.
click_into() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  timeout "$patience" xdotool windowfocus --sync "$1"
}

# The editor (process PID, main window WINDOW) has taken an input event: its first menu opens at
# a click and closes again at Escape. It handles events in order, so whatever it was asked to do
# before, at start-up, is done by then.
answers_input() {
  local pid="$1" window="$2" windows
  windows="$(visible_windows "$pid")"
  xdotool mousemove --window "$window" 30 10 click 1
  wait_until more_windows_than "$pid" "$windows" || return 1
  xdotool key Escape
  wait_until windows_at_most "$pid" "$windows"
}
