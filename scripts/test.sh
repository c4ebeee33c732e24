#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, in
# stages:
#   1. the format: clang-format's check of every C++ source outside tests/;
#   2. warnings as errors: the normal build (CMake preset "test"), which
#      also makes the tools the page's build runs;
#   3. the normal build's tests: all of them, the window's end-to-end tests
#      included;
#   4. the browser page, built to WebAssembly once and driven in headless
#      Chromium, and its packages for course platforms, made from that page
#      and launched by a platform's runtime; the test files side by side;
#   5. AddressSanitizer with UndefinedBehaviorSanitizer: all tests again;
#   6. ThreadSanitizer: every test that starts a thread again (labels
#      "threads" and "window");
#   7. the Debian package: built, checked, installed, used and removed
#      (skipped, and said so, where a schemes package is installed that the
#      test did not install: it never touches a teacher's own Schemes).
# The builds' folders and options are CMakePresets.json's; the tests of a
# stage are chosen by their CTest labels there. A stage that fails does not
# stop the others, except those that need what it builds. At the end a
# summary says how each stage ended and how long it took; any failure or
# sanitizer finding makes the command fail.
#
#   test.sh --quick   the loop for a change, before committing: the format,
#                     the normal build and its tests, and the browser stage
#                     when the change touches the page (console/web/,
#                     tests/web/ or the page's scripts) against main.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
case "${1:-}" in
  "") ;;
  --quick) quick=true ;;
  *) echo "usage: test.sh [--quick]" >&2; exit 2 ;;
esac

jobs="$(nproc)"
summary=()
failed=0
started=$SECONDS

# The summary comes last whatever happens, and the virtual display goes.
xvfb_pid=""
finish() {
  local status=$?
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ "${#summary[@]}" -gt 0 ]; then
    echo "== Summary"
    printf '%s\n' "${summary[@]}"
    printf '%5d s  in all\n' $((SECONDS - started))
  fi
  if [ "$status" -eq 0 ] && [ "$failed" -ne 0 ]; then status=1; fi
  exit "$status"
}
trap finish EXIT

# stage NAME COMMAND...: runs the command with -e in a shell of its own and
# notes how it ended and its wall time, in the summary and in stage_status.
# Status 77 means skipped, for the reason in SKIP_REASON. Never call it as a
# condition (if, ||, &&): bash ignores -e in everything a condition runs.
stage_status=0
stage() {
  local name=$1 begun=$SECONDS
  shift
  echo "== $name"
  set +e
  (set -e; "$@")
  stage_status=$?
  set -e
  local took
  took=$(printf '%5d s  ' $((SECONDS - begun)))
  case $stage_status in
    0) summary+=("${took}passed   $name") ;;
    77) summary+=("${took}SKIPPED  $name: ${SKIP_REASON:-skipped}") ;;
    *) summary+=("${took}FAILED   $name (status $stage_status)"); failed=1 ;;
  esac
}

# A stage that cannot run because one it needs failed.
not_run() {
  summary+=("        not run  $1: it needs $2")
  failed=1
}

# The lists of every script this command runs are checked here, once.
stage "the Debian packages the tests need, installed where missing" ./scripts/install-deps.sh test
if [ "$stage_status" -ne 0 ]; then exit 1; fi
export SCHEMES_DEPS_CHECKED=test

# The window's end-to-end tests need a display: a virtual one is started
# when there is none, on the first free number, which Xvfb writes once it
# accepts clients.
start_display() {
  local numbers log number="" ready=false
  numbers=$(mktemp)
  log=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$numbers" 2>"$log" &
  xvfb_pid=$!
  for _ in $(seq 300); do
    if read -r number <"$numbers"; then ready=true; break; fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! $ready; then
    # Xvfb's own words, on one line: from its fatal error on, else its last.
    local said why
    said=$(sed 's/(EE)//g; s/^[[:space:]]*//; s/[[:space:]]*$//' "$log" | grep -v '^$' || true)
    why=$(sed -n '/Fatal server error/,$p' <<<"$said" | paste -sd ' ')
    [ -n "$why" ] || why=$(tail -n 1 <<<"$said")
    summary+=("        FAILED   the virtual display (Xvfb): ${why:-not started within 30 s}")
    failed=1
    rm -f "$numbers" "$log"
    exit 1
  fi
  rm -f "$numbers" "$log"
  export DISPLAY=":$number"
  echo "== the virtual display $DISPLAY"
}
if [ -z "${DISPLAY:-}" ]; then start_display; fi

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

# Whether the change at hand touches the page: its files differ from main's
# (committed or not, or new), or no main is known to compare with.
page_changed() {
  local base="" ref
  for ref in main origin/main; do
    base=$(git merge-base HEAD "$ref" 2>/dev/null) && break
  done
  [ -n "$base" ] || return 0
  { git diff --name-only "$base"; git ls-files --others --exclude-standard; } |
    grep -qE '^(console/web/|tests/web/|scripts/(build-web|build-course|install-npm)\.sh$)'
}

page_tests() {
  local page packages
  # The page's build runs the glyph table and first screen generators of
  # the normal build.
  page="$(SCHEMES_HOST_TOOLS=build/test ./scripts/build-web.sh)"
  packages="$(SCHEMES_PAGE="$page" ./scripts/build-course.sh)"
  # build-course.sh prints the two packages' paths, one per line, and nothing
  # else: a teacher's script may take them as they come.
  local course="$PWD/build/course"
  if [ "$packages" != "$course/schemes-scorm12.zip"$'\n'"$course/schemes-scorm2004.zip" ]; then
    printf 'build-course.sh printed other than the two packages'"'"' paths:\n%s\n' "$packages" >&2
    return 1
  fi
  ./scripts/install-npm.sh tests/web
  # Each file starts its own browser, serves on its own free port and
  # writes only in folders of its own: as many run at once as there are
  # processors.
  SCHEMES_PAGE="$page" SCHEMES_RENDER="$PWD/build/test/schemes-render" SCHEMES_COURSE="$course" \
    node --test --test-concurrency="$jobs" tests/web/*.test.mjs
}

sanitized() {  # sanitized PRESET: builds and runs the tests of that preset
  build "$1"
  ctest --preset "$1" -j"$jobs"
}

browser_stage="the browser page and its course packages in headless Chromium"
stage "the format of the C++ sources" check_format
stage "warnings as errors: the normal build" build test
built=$stage_status
if [ "$built" -eq 0 ]; then
  stage "the normal build: all tests" ctest --preset test -j"$jobs"
  if $quick && ! page_changed; then
    SKIP_REASON="the change does not touch the page (--quick)" stage "$browser_stage" exit 77
  else
    stage "$browser_stage" page_tests
  fi
else
  not_run "the normal build: all tests" "the normal build"
  not_run "$browser_stage" "the normal build's schemes-render and page tools"
fi
if $quick; then exit 0; fi
stage "AddressSanitizer and UndefinedBehaviorSanitizer: all tests" sanitized asan
stage "ThreadSanitizer: every test that starts a thread" sanitized tsan
if [ "$built" -eq 0 ]; then
  SKIP_REASON="a schemes package is installed that the test did not install" \
    stage "the Debian package" env SCHEMES_PAGE="$PWD/build/web/console/web/schemes.html" \
      tests/package/package_test.sh build/test
else
  not_run "the Debian package" "this run's normal build"
fi
