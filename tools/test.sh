#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test; exits non-zero when any test fails.
# "tools/test.sh sanitize" runs the same tests under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
tools/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
