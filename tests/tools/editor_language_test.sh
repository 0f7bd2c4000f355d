#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The editor's language as a user's system and command line choose it, seen in its --help:
# English for an English interface language (LANG, LANGUAGE's first entry, en_DK too), Russian
# for every other (C, POSIX, German, Russian); --lang=en and --lang ru override it, an --lang
# after "--" is no option, and a wrong value ends the editor with 2 and says what it takes.
# "editor_language_test.sh EDITOR"
set -uo pipefail
# The checks below read UTF-8, whatever locale ctest runs them in.
export LC_ALL=C.UTF-8
editor="$1"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The help under a clean environment with the given VAR=value settings, then the arguments.
help_under() {
  local settings=()
  while [ $# -gt 0 ] && [[ "$1" =~ ^[A-Z_]+= ]]; do settings+=("$1"); shift; done
  env -i PATH=/usr/bin:/bin "${settings[@]}" "$editor" "$@" </dev/null 2>&1
}

has_cyrillic() { printf '%s' "$1" | grep -qP '[\x{0400}-\x{04FF}]'; }

expect() {
  local language="$1"
  shift
  local out
  out="$(help_under "$@")"
  case "$language" in
    en) if has_cyrillic "$out" || ! grep -q 'Perceptron file (\*.prc) to open at start.' <<<"$out"; then
          fail "$* should print the English help, printed: $out"
        fi ;;
    ru) grep -q 'Файл перцептрона (\*.prc), открываемый при запуске.' <<<"$out" ||
          fail "$* should print the Russian help, printed: $out" ;;
  esac
}

expect en LANG=en_US.UTF-8 --help
expect en LANG=en_GB.UTF-8 --help
expect en LANG=en_DK.UTF-8 --help
expect en LANGUAGE=en:ru LANG=ru_RU.UTF-8 --help
expect en LC_ALL=en_US.UTF-8 LANG=ru_RU.UTF-8 --help
expect ru LANG=ru_RU.UTF-8 --help
expect ru LANG=C --help
expect ru LANG=C.UTF-8 --help
expect ru LANG=POSIX --help
expect ru LANG=de_DE.UTF-8 --help
expect ru --help
expect en LANG=ru_RU.UTF-8 --lang=en --help
expect en LANG=ru_RU.UTF-8 --lang en --help
expect ru LANG=en_US.UTF-8 --lang=ru --help
expect ru LANG=en_US.UTF-8 --lang ru --help
expect ru LANG=ru_RU.UTF-8 --help -- --lang=en

for wrong in --lang=de --lang=EN --lang=; do
  out="$(help_under LANG=en_US.UTF-8 "$wrong" --help)"
  code=$?
  [ "$code" -eq 2 ] || fail "$wrong ended with $code, not 2"
  grep -q -- '--lang=.*: ru | en' <<<"$out" || fail "$wrong printed: $out"
done

[ "$failures" -eq 0 ] && echo "every language choice holds"
exit "$failures"
