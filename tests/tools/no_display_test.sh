#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The editor started where no window can be shown, as on a text console or over ssh: --help
# and --version print their text and end with 0; a plain start says in one Russian line that it
# needs a graphical session and how to run it under xvfb-run, and ends with 1, never with a
# signal, also when the display it names has no server. "no_display_test.sh EDITOR VERSION"
set -uo pipefail
editor="$1"
version="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs the editor with the display variables removed and any further VAR=value given first;
# sets $code, $out and $err.
start() {
  local settings=()
  while [ $# -gt 0 ] && [[ "$1" == *=* ]]; do settings+=("$1"); shift; done
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" "$editor" "$@" \
    >"$root/out" 2>"$root/err" </dev/null
  code=$?
  out="$(cat "$root/out")"
  err="$(cat "$root/err")"
}

start --version
[ "$code" -eq 0 ] || fail "--version ended with $code: $err"
[ "$out" = "perceptron-editor $version" ] || fail "--version printed '$out'"

for help in --help -h; do
  start "$help"
  [ "$code" -eq 0 ] || fail "$help ended with $code: $err"
  grep -q -- '--version' <<<"$out" && grep -q 'файл.prc' <<<"$out" || fail "$help printed '$out'"
done

# A plain start, one naming a file, one asking for X, one for a display nobody serves.
for settings in "" "file.prc" "QT_QPA_PLATFORM=xcb" "DISPLAY=:987" "WAYLAND_DISPLAY=wayland-987"; do
  # shellcheck disable=SC2086
  start $settings
  what="a start with '${settings:-nothing}'"
  [ "$code" -eq 1 ] || fail "$what ended with $code (above 128 is a signal): $err"
  [ "$(wc -l <"$root/err")" -eq 1 ] || fail "$what printed more than one line: $err"
  grep -q 'графического сеанса' <<<"$err" && grep -q 'xvfb-run perceptron-editor' <<<"$err" ||
    fail "$what printed '$err'"
done

[ "$failures" -eq 0 ] || exit 1
echo "without a display: --help and --version answer, a start says why it cannot and ends with 1"
