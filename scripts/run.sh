#!/usr/bin/env bash
# Installs what is missing, builds Schemes and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSCHEMES_TESTS=OFF -DSCHEMES_BENCHMARKS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target schemes
exec ./build/release/schemes
