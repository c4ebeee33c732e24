#!/usr/bin/env bash
# Installs what is missing, builds the Debian package of Schemes in
# build/package and prints the path of the .deb (and only that on standard
# output). The package holds the browser page too, which this builds first
# (scripts/build-web.sh). SCHEMES_PAGE, when set, is a schemes.html already
# built that way (the test command's): the package takes it as it is.
# The compiler and linker flags are Debian's own (dpkg-buildflags, with all
# hardening on), as for a package built by Debian's tools.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh package

page="${SCHEMES_PAGE:-}"
if [ -z "$page" ]; then page="$(./scripts/build-web.sh)"; fi
[ -f "$page" ] || { echo "package.sh: no page at $page" >&2; exit 1; }

build=build/package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake preset "package"; CMake does not read CPPFLAGS: they go with the
# compiler flags.
cmake --preset package \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" -DSCHEMES_PAGE_FILE="$page" >&2
cmake --build --preset package -j"$(nproc)" >&2
rm -f "$build"/schemes_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
package=$(ls "$build"/schemes_*.deb)
echo "$PWD/$package"
