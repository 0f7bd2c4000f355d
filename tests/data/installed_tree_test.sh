#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build in $1 into a folder of its own and checks the installed desktop
# integration with the desktop's own tools: the menu entry, the metainfo, the *.prc file type
# and the program it opens with, the manual pages and the package documentation.
# Exits 77 (skipped) when a tool is missing, after running every check it has a tool for.
set -euo pipefail
build="$1"
app_id="$2"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
prefix="$root/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
missing=()
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
have() { command -v "$1" >/dev/null 2>&1 || { missing+=("$1"); return 1; }; }

share="$prefix/share"
programs=(perceptron-editor perceptron-batch)
pages=()
for program in "${programs[@]}"; do pages+=("man1/$program.1.gz" "ru/man1/$program.1.gz"); done
for file in "${programs[@]/#/bin/}" "${pages[@]/#/share/man/}" \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    "share/mime/packages/$app_id.xml" "share/icons/hicolor/scalable/apps/$app_id.svg" \
    share/doc/perceptron-editor/copyright share/doc/perceptron-editor/changelog.gz \
    share/doc/perceptron-editor/README.md share/doc/perceptron-editor/docs/manual.md \
    share/doc/perceptron-editor/docs/main-window.png \
    share/doc/perceptron-editor/docs/weights-window.png \
    share/perceptron-editor/manual/manual.html share/perceptron-editor/manual/manual.en.html \
    share/perceptron-editor/manual/main-window.png \
    share/perceptron-editor/manual/weights-window.png; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
# The help window's pages, Russian and English: the sections its windows open, and every picture
# they show.
for sections in "manual.html главное-окно окно-создать буфер-векторов \
      окно-обучение-на-наборе-примеров окно-веса-перцептрона" \
    "manual.en.html the-main-window the-create-window the-vector-buffer \
      the-training-on-a-set-of-examples-window the-perceptron-weights-window"; do
  set -- $sections
  manual="$share/perceptron-editor/manual/$1"
  shift
  [ -f "$manual" ] || continue
  for anchor in "$@"; do
    grep -q "<a name=\"$anchor\">" "$manual" || fail "$(basename "$manual") has no section $anchor"
  done
  for picture in $(grep -o '<img src="[^"]*"' "$manual" | sed 's/<img src="//; s/"$//' | sort -u); do
    [ -f "$(dirname "$manual")/$picture" ] || fail "$(basename "$manual") shows $picture, which is not installed"
  done
done
# Whatever else comes to be installed as a program has its manual pages too.
for program in "$prefix"/bin/*; do
  name="$(basename "$program")"
  for page in "man1/$name.1.gz" "ru/man1/$name.1.gz"; do
    [ -f "$share/man/$page" ] || fail "$name has no manual page $page"
  done
done
"$prefix/bin/perceptron-batch" --help >/dev/null || fail "the installed perceptron-batch does not start"

if have desktop-file-validate; then
  out="$(desktop-file-validate "$share/applications/$app_id.desktop" 2>&1 || true)"
  if grep -Eq 'error:|warning:' <<<"$out"; then fail "desktop-file-validate: $out"; fi
  grep -qx 'Exec=perceptron-editor %f' "$share/applications/$app_id.desktop" ||
    fail "the menu entry does not hand the file to the editor"
fi

if have appstreamcli; then
  appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate"
fi

# A perceptron file, and a Palm e-book that shares its extension and must keep its own type.
printf 'Ormak-001\r\n0\r\n0\r\n1\r\n0,0001\r\n1\r\n2\r\n0,5\r\n-3\r\n' >"$root/ormak.prc"
{ head -c 60 /dev/zero; printf 'BOOKMOBI'; head -c 64 /dev/zero; } >"$root/book.prc"

# The desktop's tools read the installed tree before the system's own.
export XDG_DATA_DIRS="$share:/usr/share"
export XDG_DATA_HOME="$root/home/.local/share"
export XDG_CONFIG_HOME="$root/home/.config"
export XDG_CONFIG_DIRS="$root/etc/xdg"
# xdg-mime then asks GLib, which reads shared-mime-info, instead of file(1), which does not.
export XDG_CURRENT_DESKTOP=GNOME

if have update-mime-database; then
  update-mime-database "$share/mime" || fail "update-mime-database refuses the file type"
  if have xdg-mime && have gio; then
    type="$(xdg-mime query filetype "$root/ormak.prc")"
    [ "$type" = application/x-perceptron ] || fail "ormak.prc is '$type'"
    type="$(xdg-mime query filetype "$root/book.prc")"
    [ "$type" != application/x-perceptron ] || fail "a Palm e-book is taken for a perceptron"
  fi
fi

if have update-desktop-database; then
  update-desktop-database "$share/applications"
  if have xdg-mime; then
    default="$(xdg-mime query default application/x-perceptron)"
    [ "$default" = "$app_id.desktop" ] || fail "*.prc opens with '$default'"
  fi
fi

if have man; then
  for page in "${pages[@]}"; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$share/man/$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "man $page: $warnings"
  done
fi

[ "$failures" -eq 0 ] || exit 1
if [ ${#missing[@]} -gt 0 ]; then
  echo "skipped checks, missing: ${missing[*]}"
  exit 77
fi
echo "installed tree checked"
