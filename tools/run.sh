#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
exec build/default/app/perceptron-editor "$@"
