#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs GoogleTest cases that only mean something for a user whom file permissions bind (root
# writes regardless of them, so the cases skip themselves as root): as root, on a copy of the
# test program in a folder of its own, as the unprivileged user "nobody"; as any other user,
# directly. Fails unless every case named ran and passed.
#   as_unprivileged_user.sh TEST_PROGRAM FILTER COUNT
set -euo pipefail
program="$1"
filter="$2"
count="$3"

run=("$program")
if [ "$(id -u)" -eq 0 ]; then
  copy="$(mktemp -d)"
  trap 'rm -rf "$copy"' EXIT
  cp "$program" "$copy/"
  chmod 755 "$copy" "$copy/$(basename "$program")"
  run=(setpriv --reuid=nobody --regid=nogroup --clear-groups
       env HOME="$copy" TMPDIR=/tmp "$copy/$(basename "$program")")
  echo "as the user nobody (uid $(id -u nobody)):"
fi

log="$("${run[@]}" --gtest_filter="$filter" 2>&1)" || { echo "$log"; exit 1; }
echo "$log"
grep -q '^\[  SKIPPED \]' <<<"$log" && { echo "FAIL: a case skipped itself"; exit 1; }
grep -Eq "^\[  PASSED  \] $count tests?\.$" <<<"$log" || { echo "FAIL: not all $count cases ran"; exit 1; }
