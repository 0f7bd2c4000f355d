#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
ctest --preset default -j "$(nproc)"
