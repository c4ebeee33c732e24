#!/usr/bin/env bash
# Installs what is missing, builds the browser page and prints its path (and
# only that on standard output): one self-contained schemes.html that runs
# offline, from a file or any static web host.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh web

# The npm packages the page bundles, exactly as its lock file pins them.
./scripts/install-npm.sh console/web/page

# Debian's emscripten finds its JavaScript modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
jobs="$(nproc)"

# The glyph table and first screen generators run on this machine, not in
# the browser: this build (CMake preset "host-tools") makes those two tools
# and asks for nothing else (no window, no schemes-render). SCHEMES_HOST_TOOLS,
# when set, is a native build that has made them already (the test
# command's normal build): they are taken from there. The page's build
# (preset "web") names emscripten's toolchain itself.
tools="${SCHEMES_HOST_TOOLS:-}"
if [ -z "$tools" ]; then
  tools=build/host-tools
  cmake --preset host-tools >&2
  cmake --build --preset host-tools -j"$jobs" >&2
fi
tools=$(realpath "$tools")
cmake --preset web -DSCHEMES_FONT_TABLE_GENERATOR="$tools/font_table_generator" \
  -DSCHEMES_FIRST_SCREEN_GENERATOR="$tools/first_screen_generator" >&2
cmake --build --preset web -j"$jobs" >&2
echo "$PWD/build/web/console/web/schemes.html"
