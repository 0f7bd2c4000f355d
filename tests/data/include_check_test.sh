#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The include check itself: on a small tree with one planted fault of each kind it fails and
# names every one, and on the same tree mended it passes. "include_check_test.sh CHECKER"
set -euo pipefail
checker="$1"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
file() { mkdir -p "$(dirname "$root/$1")"; printf '%s\n' "${@:2}" >"$root/$1"; }

file core/number.h '#pragma once'
file core/pool.h '#pragma once' '#include "core/slices.h"'
file core/slices.h '#pragma once' '#include <vector>'
file storage/file.h '#pragma once' '#include "core/number.h"'
file ui/common/text.h '#pragma once' '#include <QString>' '#include "storage/file.h"'
file ui/widgets/list.h '#pragma once' '#include "ui/common/text.h"'
file ui/charts/chart.h '#pragma once' '#include "ui/common/text.h"'
file ui/dialogs/Unit2.h '#pragma once' '#include "ui/widgets/list.h"' '#include "ui/charts/chart.h"'
file ui/main_window/Unit1.h '#pragma once' '#include "ui/dialogs/Unit2.h"'
file ui/program_windows.h '#pragma once' '#include "ui/main_window/Unit1.h"'
file app/main.cpp '#include "ui/program_windows.h"' '#include "ui/common/text.h"'
file batch/main.cpp '#include "storage/file.h"'
"$checker" "$root" >"$root/sound.log" || { cat "$root/sound.log"; echo "FAIL: a sound tree"; exit 1; }

# One fault of each kind.
file core/number.h '#pragma once' '#include <QString>'
file core/slices.h '#pragma once' '#include "core/pool.h"'
file ui/widgets/list.h '#pragma once' '#include "ui/charts/chart.h"'
file ui/common/text.h '#pragma once' '#include "ui/dialogs/Unit2.h"'
file app/main.cpp '#include "ui/main_window/Unit1.h"'
file batch/main.cpp '#include "ui/common/text.h"'
file ui/stray.cpp '#include "ui/common/text.h"'
if "$checker" "$root" >"$root/faults.log"; then
  cat "$root/faults.log"
  echo "FAIL: the planted faults passed"
  exit 1
fi
failures=0
for expected in \
  'core/number.h:2: #include QString: core/ includes no Qt header' \
  'ui/widgets/list.h:2: #include ui/charts/chart.h: ui/widgets and ui/charts never include each other' \
  'ui/common/text.h:2: #include ui/dialogs/Unit2.h: ui/common must not include ui/dialogs' \
  'app/main.cpp:1: #include ui/main_window/Unit1.h: app/ reaches the windows through' \
  'batch/main.cpp:1: #include ui/common/text.h: batch/ reaches only storage/ and core/' \
  'ui/stray.cpp: lies directly in ui/' \
  'include circle: core/pool -> core/slices -> core/pool'; do
  grep -qF "$expected" "$root/faults.log" || { echo "FAIL: not reported: $expected"; failures=1; }
done
[ "$failures" -eq 0 ] || { cat "$root/faults.log"; exit 1; }
echo "the include check passes a sound tree and names each of seven planted faults"
