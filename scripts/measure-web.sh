#!/usr/bin/env bash
# Measures the browser page's figures of the README on this machine: the
# build time from clean, the size of schemes.html (and gzip-compressed, as a
# web server sends it; and part by part), the first frame after navigation
# against a page that only fills a canvas (and the page's longest tasks
# until then; and the first contentful paint of both and of the page's copy
# without its script), what waiting at the end prompt costs, the
# timeline's budgets (its memory and the time to show a position, for Z 996,
# p' 1, y1 415) and Lighthouse's audit of the page served from
# 127.0.0.1. A benchmark, not a test: it asserts nothing.
# Run it after the test command (it uses build/test/schemes-render and
# tests/web/node_modules); on a quiet machine. Lighthouse, which only this
# script uses, it installs itself from tests/web/lighthouse/'s lock file.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/test/schemes-render ] && [ -d tests/web/node_modules ] ||
  { echo "run ./scripts/test.sh first" >&2; exit 2; }
./scripts/install-npm.sh tests/web/lighthouse

rm -rf build/web build/host-tools
start=$(date +%s%N)
page="$(./scripts/build-web.sh 2>/dev/null)"
end=$(date +%s%N)
echo "build from clean (host tool and page): $(( (end - start) / 1000000 )) ms"
echo "schemes.html: $(stat -c %s "$page") bytes, $(gzip -9c "$page" | wc -c) bytes gzip-compressed"
node tests/web/measure_size.mjs "$page"
SCHEMES_PAGE="$page" SCHEMES_RENDER="$PWD/build/test/schemes-render" node tests/web/measure.mjs
SCHEMES_PAGE="$page" node tests/web/measure_timeline.mjs
SCHEMES_PAGE="$page" node tests/web/lighthouse/lighthouse.mjs
