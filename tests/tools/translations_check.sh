#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The windows' translation is whole: lupdate run over the sources (as the update_translations
# target runs it) neither adds a text nor drops one, and no text is left untranslated.
# Usage: translations_check.sh LUPDATE SOURCE_DIR
set -eu
lupdate=$1
source=$2
ts=$source/translations/perceptron-editor_en.ts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/check.ts"
cd "$source"
"$lupdate" ui app/command_line.cpp -ts "$work/check.ts" -no-obsolete -locations none \
  >"$work/lupdate.log" 2>&1 || { cat "$work/lupdate.log"; exit 1; }
status=0
if ! cmp -s "$ts" "$work/check.ts"; then
  echo "lupdate changes translations/perceptron-editor_en.ts (texts added or gone):"
  diff -u "$ts" "$work/check.ts" | grep '^[-+] *<source>' || diff -u "$ts" "$work/check.ts" | head -40
  status=1
fi
unfinished=$(grep -c 'type="unfinished"' "$work/check.ts" || true)
if [ "$unfinished" -ne 0 ]; then
  echo "$unfinished texts without an English translation:"
  grep -B2 'type="unfinished"' "$work/check.ts" | grep '<source>'
  status=1
fi
[ $status -eq 0 ] && echo "every text of the windows has its English translation"
exit $status
