#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the normal build: all tests, the window's end-to-end tests included;
#   2. the browser page, built to WebAssembly and driven in headless Chromium;
#   3. AddressSanitizer with UndefinedBehaviorSanitizer: all tests again;
#   4. ThreadSanitizer: every test that starts a thread again;
#   5. the Debian package: built, checked, installed, used and removed
#      (skipped, and said so, where a schemes package is installed that the
#      test did not install: it never touches a teacher's own Schemes).
# Any failure or sanitizer finding fails the command; at the end a summary
# says how each stage ended.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh test

jobs="$(nproc)"

# The tests that run the program in its window under the display.
window_runs='^(WindowRun|SchemesPresets)\.'

summary=()
passed() { summary+=("passed   $1"); }

build() {  # build DIR [cmake options...]; TARGETS="a b" builds only those
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  # shellcheck disable=SC2086
  cmake --build "$dir" -j"$jobs" ${TARGETS:+--target $TARGETS}
}

# The window's end-to-end tests need a display: start a virtual one when
# there is none.
xvfb_pid=""
cleanup() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$display"
  for _ in $(seq 100); do xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && break; sleep 0.1; done
fi

echo "== Normal build: all tests"
build build/test
ctest --test-dir build/test --output-on-failure -j"$jobs"
passed "the normal build: all tests"

echo "== The browser page in headless Chromium"
page="$(./scripts/build-web.sh)"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
SCHEMES_PAGE="$page" SCHEMES_RENDER="$PWD/build/test/schemes-render" \
  node --test --test-concurrency=1 tests/web/*.test.mjs
passed "the browser page in headless Chromium"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer: all tests"
build build/asan -DSCHEMES_SANITIZE=address -DSCHEMES_BENCHMARKS=OFF
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
ASAN_OPTIONS="detect_leaks=1" ctest --test-dir build/asan --output-on-failure -j"$jobs" -E "$window_runs"
# The window's process also runs the display libraries, which leave
# allocations behind at exit (some in libraries already unloaded, so they
# cannot be told apart): leak checking is off there, the rest stays on.
ASAN_OPTIONS="detect_leaks=0" ctest --test-dir build/asan --output-on-failure -R "$window_runs"
passed "AddressSanitizer and UndefinedBehaviorSanitizer"

echo "== ThreadSanitizer: every test that starts a thread"
# Labelled "threads": the in-process tests that start threads of their own
# (the preset keys' among them) and the window's tests, each of which runs
# the program's threads.
TARGETS="schemes schemes-render schemes_window_tests error_dialog_sample schemes_thread_tests schemes_preset_keys_tests" \
  build build/tsan -DSCHEMES_SANITIZE=thread -DSCHEMES_BENCHMARKS=OFF
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/sanitizers/tsan.supp" \
  ctest --test-dir build/tsan --output-on-failure -j"$jobs" -L threads
passed "ThreadSanitizer"

echo "== The Debian package: built, checked, installed, used and removed"
package_status=0
tests/package/package_test.sh build/test || package_status=$?
case $package_status in
  0) passed "the Debian package" ;;
  77) summary+=("SKIPPED  the Debian package: a schemes package is installed that the test did not install") ;;
  *) exit "$package_status" ;;
esac

echo "== Summary"
printf '%s\n' "${summary[@]}"
