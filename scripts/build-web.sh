#!/usr/bin/env bash
# Installs what is missing, builds the browser page and prints its path (and
# only that on standard output): one self-contained schemes.html that runs
# offline, from a file or any static web host.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh web

# Debian's emscripten finds its JavaScript modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
jobs="$(nproc)"

# The glyph table generator runs on this machine, not in the browser: this
# build makes that one tool and asks for nothing else (no window, no
# schemes-render).
cmake -S . -B build/host-tools -DCMAKE_BUILD_TYPE=Release -DSCHEMES_WINDOW=OFF -DSCHEMES_RENDER=OFF \
  -DSCHEMES_TESTS=OFF -DSCHEMES_BENCHMARKS=OFF >/dev/null
cmake --build build/host-tools -j"$jobs" --target font_table_generator >/dev/null

emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release \
  -DSCHEMES_FONT_TABLE_GENERATOR="$PWD/build/host-tools/font_table_generator" \
  -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node >/dev/null
cmake --build build/web -j"$jobs" >&2
echo "$PWD/build/web/console/web/schemes.html"
