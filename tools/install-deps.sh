#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the editor needs to build, run and be tested.
# Quick when everything is already there: apt is only called for what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config dpkg-dev file
  qt6-base-dev qt6-svg-dev libqt6opengl6-dev libqt6svg6 libgl-dev libxkbcommon-dev
  zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev libfann-dev python3 python3-numpy python3-sklearn
  xvfb xauth xclip imagemagick fonts-dejavu-core fonts-dejavu-extra fonts-liberation locales
  qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
  desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi

if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A Russian locale, whose decimal separator is a comma, to run the editor as its users do.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  echo "Generating the locale ru_RU.UTF-8"
  "${sudo[@]}" localedef -i ru_RU -c -f UTF-8 -A /usr/share/locale/locale.alias ru_RU.UTF-8
fi

# The digits exercise pack takes its sets from the hand-written digits that python3-sklearn
# ships (1797 examples of 8 x 8 pixels), not from the repository: three examples in ten, spread
# evenly through the file, become the teacher's test set, the others the students' training set.
digits=/usr/lib/python3/dist-packages/sklearn/datasets/data/digits.csv.gz
pack="$(dirname "$0")/../examples/exercises/digits"
if [ -f "$digits" ] && [ -d "$pack" ] && { [ ! -s "$pack/train.csv" ] || [ ! -s "$pack/test.csv" ]; }; then
  echo "Writing the digits exercise sets into examples/exercises/digits"
  zcat "$digits" | awk -v train="$pack/train.csv.new" -v test="$pack/test.csv.new" \
    'NF { if (NR % 10 == 0 || NR % 10 == 3 || NR % 10 == 6) print > test; else print > train }'
  mv "$pack/train.csv.new" "$pack/train.csv"
  mv "$pack/test.csv.new" "$pack/test.csv"
fi
