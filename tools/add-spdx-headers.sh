#!/usr/bin/env bash
# Adds the licence line "SPDX-License-Identifier: GPL-3.0-or-later" to every source file of
# the project that lacks it: C++ sources and headers, CMake files and shell scripts. With
# --check it changes nothing, lists the files that lack the line and fails when there is one.
# "add-spdx-headers.sh [--check] [SOURCE_FOLDER]"; the folder defaults to this script's project.
set -euo pipefail
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
root="${1:-$(dirname "$0")/..}"
cd "$root"
licence='SPDX-License-Identifier: GPL-3.0-or-later'

source_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard
  else
    find . -path ./build -prune -o -path ./.git -prune -o -type f -print | sed 's|^\./||'
  fi | grep -E '(\.(cpp|h|cmake|sh)|(^|/)CMakeLists\.txt|^\.ci/run)$' | sort
}

missing=0
while IFS= read -r file; do
  [ -f "$file" ] || continue
  if head -n 3 "$file" | grep -q 'SPDX-License-Identifier:'; then continue; fi
  missing=$((missing + 1))
  if [ "$check" = 1 ]; then
    echo "no licence line: $file"
    continue
  fi
  case "$file" in
    *.cpp | *.h) comment="// $licence" ;;
    *) comment="# $licence" ;;
  esac
  if [ ! -s "$file" ]; then
    echo "$comment" >"$file"
  elif head -n 1 "$file" | grep -q '^#!'; then
    # After the interpreter line, which has to stay first.
    sed -i "1a $comment" "$file"
  else
    sed -i "1i $comment" "$file"
  fi
done < <(source_files)

if [ "$check" = 1 ] && [ "$missing" -gt 0 ]; then
  echo "$missing source files lack the licence line; tools/add-spdx-headers.sh adds it"
  exit 1
fi
[ "$check" = 1 ] || echo "licence line added to $missing files"
