#!/usr/bin/env bash
# Installs what is missing, builds Schemes and starts it. Arguments go to
# the program (schemes --help lists them). The install and build messages go
# to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh run
# Only the window program (CMake preset "release"): schemes-render, the tests
# and the benchmarks are the test command's.
cmake --preset release >&2
cmake --build --preset release -j"$(nproc)" >&2
exec ./build/release/schemes "$@"
