#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, in
# stages:
#   1. the format: clang-format's check of every C++ source outside tests/;
#   2. warnings as errors: the normal build (CMake preset "test");
#   3. the normal build's tests: all of them, the window's end-to-end tests
#      included;
#   4. the browser page, built to WebAssembly and driven in headless Chromium,
#      and its packages for course platforms, launched by a platform's runtime;
#   5. AddressSanitizer with UndefinedBehaviorSanitizer: all tests again;
#   6. ThreadSanitizer: every test that starts a thread again (labels
#      "threads" and "window");
#   7. the Debian package: built, checked, installed, used and removed
#      (skipped, and said so, where a schemes package is installed that the
#      test did not install: it never touches a teacher's own Schemes).
# The builds' folders and options are CMakePresets.json's; the tests of a
# stage are chosen by their CTest labels there. A stage that fails does not
# stop the others, except those that need what it builds. At the end a
# summary says how each stage ended; any failure or sanitizer finding makes
# the command fail.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
summary=()
failed=0

# The summary comes last whatever happens, and the virtual display goes.
xvfb_pid=""
finish() {
  local status=$?
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ "${#summary[@]}" -gt 0 ]; then
    echo "== Summary"
    printf '%s\n' "${summary[@]}"
  fi
  if [ "$status" -eq 0 ] && [ "$failed" -ne 0 ]; then status=1; fi
  exit "$status"
}
trap finish EXIT

# stage NAME COMMAND...: runs the command with -e in a shell of its own and
# notes how it ended, in the summary and in stage_status. Status 77 means
# skipped, for the reason in SKIP_REASON. Never call it as a condition
# (if, ||, &&): bash ignores -e in everything a condition runs.
stage_status=0
stage() {
  local name=$1
  shift
  echo "== $name"
  set +e
  (set -e; "$@")
  stage_status=$?
  set -e
  case $stage_status in
    0) summary+=("passed   $name") ;;
    77) summary+=("SKIPPED  $name: ${SKIP_REASON:-skipped}") ;;
    *) summary+=("FAILED   $name (status $stage_status)"); failed=1 ;;
  esac
}

# A stage that cannot run because one it needs failed.
not_run() {
  summary+=("not run  $1: it needs $2")
  failed=1
}

./scripts/install-deps.sh test

# The window's end-to-end tests need a display: start a virtual one when
# there is none.
if [ -z "${DISPLAY:-}" ]; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$display"
  for _ in $(seq 100); do xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && break; sleep 0.1; done
fi

# Every C++ source but the tests', as .clang-format writes it. A folder that
# is missing is an error.
check_format() {
  local sources
  sources=$(find console flow winding diagram tools bench -name '*.cpp' -o -name '*.h')
  # shellcheck disable=SC2086
  clang-format --dry-run -Werror $sources
  echo "$(wc -w <<<"$sources") files as .clang-format writes them"
}

build() {  # build PRESET: configure (its warnings shown) and build
  cmake --preset "$1"
  cmake --build --preset "$1" -j"$jobs"
}

page_tests() {
  local page packages
  page="$(./scripts/build-web.sh)"
  packages="$(./scripts/build-course.sh)"
  # build-course.sh prints the two packages' paths, one per line, and nothing
  # else: a teacher's script may take them as they come.
  local course="$PWD/build/course"
  if [ "$packages" != "$course/schemes-scorm12.zip"$'\n'"$course/schemes-scorm2004.zip" ]; then
    printf 'build-course.sh printed other than the two packages'"'"' paths:\n%s\n' "$packages" >&2
    return 1
  fi
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  SCHEMES_PAGE="$page" SCHEMES_RENDER="$PWD/build/test/schemes-render" SCHEMES_COURSE="$course" \
    node --test --test-concurrency=1 tests/web/*.test.mjs
}

sanitized() {  # sanitized PRESET TEST-PRESET...: builds and runs those tests
  build "$1"
  shift
  for tests in "$@"; do ctest --preset "$tests" -j"$jobs"; done
}

stage "the format of the C++ sources" check_format
stage "warnings as errors: the normal build" build test
if [ "$stage_status" -eq 0 ]; then
  stage "the normal build: all tests" ctest --preset test -j"$jobs"
  stage "the browser page and its course packages in headless Chromium" page_tests
else
  not_run "the normal build: all tests" "the normal build"
  not_run "the browser page and its course packages in headless Chromium" "the normal build's schemes-render"
fi
stage "AddressSanitizer and UndefinedBehaviorSanitizer: all tests" sanitized asan asan asan-window
stage "ThreadSanitizer: every test that starts a thread" sanitized tsan tsan
if [ -x build/test/schemes-render ]; then
  SKIP_REASON="a schemes package is installed that the test did not install" \
    stage "the Debian package" tests/package/package_test.sh build/test
else
  not_run "the Debian package" "the normal build"
fi
