#!/usr/bin/env bash
# Installs what is missing, builds Schemes and starts it. Arguments go to
# the program (schemes --help lists them). The install and build messages go
# to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh run
# Only the window program: schemes-render, the tests and the benchmarks are
# the test command's.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSCHEMES_RENDER=OFF -DSCHEMES_TESTS=OFF \
  -DSCHEMES_BENCHMARKS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target schemes >&2
exec ./build/release/schemes "$@"
