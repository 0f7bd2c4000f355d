#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the Debian package in build/package with the compiler and
# linker flags that dpkg-buildflags gives, hardening included (fortify, stack protector, relro,
# bindnow), and prints where the .deb is. When hardening-check (package devscripts) is
# installed, it checks both programs as the package installs them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/package
tools/install-deps.sh

# bindnow is not among dpkg's default hardening features. The caller's options come after it,
# so that "hardening=-bindnow" and DEB_BUILD_OPTIONS=noopt still have their say.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all${DEB_BUILD_MAINT_OPTIONS:+ $DEB_BUILD_MAINT_OPTIONS}"
# CMake knows no CPPFLAGS, so _FORTIFY_SOURCE and the rest go in with the compiler's flags.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

# CMake reads CXXFLAGS and LDFLAGS on a first configure only, hence --fresh. The optimisation
# level is dpkg-buildflags' (-O2; noopt gives -O0 and drops fortify, which needs optimisation):
# the release type adds only NDEBUG, since its -O3 draws false -Wrestrict warnings from GCC 12.
CXXFLAGS="$cxxflags" LDFLAGS="$ldflags" cmake --fresh -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DPERCEPTRON_BUILD_TESTS=OFF -DPERCEPTRON_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(realpath "$build"/*.deb)"

if command -v hardening-check >/dev/null; then
  root="$(mktemp -d)"
  trap 'rm -rf "$root"' EXIT
  dpkg-deb -x "$deb" "$root"
  # Control flow protection needs every linked object built for it, the C library's start
  # files too, and Debian 12's are not: it is checked where dpkg-buildflags asks for it.
  skip=()
  [[ "$cxxflags" == *-fcf-protection* ]] || skip=(--nocfprotection)
  hardening-check "${skip[@]}" "$root"/usr/bin/perceptron-editor "$root"/usr/bin/perceptron-batch
else
  echo "hardening-check (package devscripts) is not installed; the programs are not checked"
fi
echo "$deb"
