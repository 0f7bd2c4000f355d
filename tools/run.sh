#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the editor and perceptron-batch in build/editor (a release
# build without debug information; tests and benchmarks are left to tools/test.sh) and starts
# the editor in the caller's current folder, where the vector buffer "buff.txt" then lives.
# Arguments go to the editor: "tools/run.sh file.prc" opens a file.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
(
  cd "$repo"
  tools/install-deps.sh
  cmake --preset editor >/dev/null
  cmake --build --preset editor -j "$(nproc)"
)
echo "perceptron-batch, the command-line tool, is $repo/build/editor/batch/perceptron-batch"
exec "$repo/build/editor/app/perceptron-editor" "$@"
