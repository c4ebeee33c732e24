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
# The two sanitizer stages run beside the others, their compiles at the
# lowest priority, on a virtual display of their own: they take the
# processor time the others leave, and their output comes after the
# others'.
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
started=$SECONDS
# Each stage's line of the summary, in a file named by its place in it: the
# stages that run beside the others write theirs from their own shell.
results=$(mktemp -d)

# The summary comes last whatever happens; the stages running beside and the
# virtual displays go.
xvfb_pids=()
beside_pid=""
finish() {
  local status=$?
  if [ -n "$beside_pid" ]; then kill -- "-$beside_pid" 2>/dev/null || true; fi
  if [ "${#xvfb_pids[@]}" -gt 0 ]; then kill "${xvfb_pids[@]}" 2>/dev/null || true; fi
  if compgen -G "$results/[0-9]*" >/dev/null; then
    echo "== Summary"
    cat "$results"/[0-9]*
    printf '%5d s  in all\n' $((SECONDS - started))
    if grep -qE '^ *([0-9]+ s)? *(FAILED|not run)' "$results"/[0-9]*; then failed=1; fi
  fi
  rm -rf "$results"
  if [ "$status" -eq 0 ] && [ "$failed" -ne 0 ]; then status=1; fi
  exit "$status"
}
failed=0
trap finish EXIT
# Interrupted, the command still ends as above.
trap 'exit 130' INT TERM

# The summary's line of the stage at PLACE (two digits: the stages' order).
note() {
  echo "$2" >"$results/$1"
}

# stage PLACE NAME COMMAND...: runs the command with -e in a shell of its own
# and notes how it ended and its wall time, in the summary and in
# stage_status. Status 77 means skipped, for the reason in SKIP_REASON. Never
# call it as a condition (if, ||, &&): bash ignores -e in everything a
# condition runs.
stage_status=0
stage() {
  local place=$1 name=$2 begun=$SECONDS
  shift 2
  echo "== $name"
  set +e
  (set -e; "$@")
  stage_status=$?
  set -e
  local took
  took=$(printf '%5d s  ' $((SECONDS - begun)))
  case $stage_status in
    0) note "$place" "${took}passed   $name" ;;
    77) note "$place" "${took}SKIPPED  $name: ${SKIP_REASON:-skipped}" ;;
    *) note "$place" "${took}FAILED   $name (status $stage_status)"; failed=1 ;;
  esac
}

# A stage that cannot run because one it needs failed.
not_run() {
  note "$1" "        not run  $2: it needs $3"
  failed=1
}

# The lists of every script this command runs are checked here, once.
stage 01 "the Debian packages the tests need, installed where missing" ./scripts/install-deps.sh test
if [ "$stage_status" -ne 0 ]; then exit 1; fi
export SCHEMES_DEPS_CHECKED=test

# The window's end-to-end tests need a display: a virtual one is started
# when there is none, on the first free number, which Xvfb writes once it
# accepts clients; start_display sets `display` to its name.
start_display() {
  local numbers log number="" ready=false pid
  numbers=$(mktemp)
  log=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$numbers" 2>"$log" &
  pid=$!
  xvfb_pids+=("$pid")
  for _ in $(seq 300); do
    if read -r number <"$numbers"; then ready=true; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! $ready; then
    # Xvfb's own words, on one line: from its fatal error on, else its last.
    local said why
    said=$(sed 's/(EE)//g; s/^[[:space:]]*//; s/[[:space:]]*$//' "$log" | grep -v '^$' || true)
    why=$(sed -n '/Fatal server error/,$p' <<<"$said" | paste -sd ' ')
    [ -n "$why" ] || why=$(tail -n 1 <<<"$said")
    note 00 "        FAILED   the virtual display (Xvfb): ${why:-not started within 30 s}"
    failed=1
    rm -f "$numbers" "$log"
    exit 1
  fi
  rm -f "$numbers" "$log"
  display=":$number"
  echo "== the virtual display $display"
}
display=""
if [ -z "${DISPLAY:-}" ]; then
  start_display
  export DISPLAY=$display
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

# sanitized PRESET: builds and runs the tests of that preset. Its compile
# runs at the lowest priority, taking the processor time the other stages
# leave; its tests do not, as the window tests' waits for the program's
# window are timed and a starved program would miss them.
sanitized() {
  cmake --preset "$1"
  nice -n 19 cmake --build --preset "$1" -j"$jobs"
  ctest --preset "$1" -j"$jobs"
}

asan_stage="AddressSanitizer and UndefinedBehaviorSanitizer: all tests"
tsan_stage="ThreadSanitizer: every test that starts a thread"
browser_stage="the browser page and its course packages in headless Chromium"

# The sanitizer stages, beside the others from the start: their compiles at
# the lowest priority (sanitized), in a process group of their own (stopped
# with the command), their window tests on a display of their own, where no
# other test's window takes their keys.
sanitizers_beside() {
  (
    export DISPLAY=$1
    stage 06 "$asan_stage" sanitized asan
    stage 07 "$tsan_stage" sanitized tsan
  ) >"$results/sanitizers.log" 2>&1 &
  beside_pid=$!
}

stage 02 "the format of the C++ sources" check_format
if ! $quick; then
  start_display
  set -m
  sanitizers_beside "$display"
  set +m
fi
stage 03 "warnings as errors: the normal build" build test
built=$stage_status
if [ "$built" -eq 0 ]; then
  stage 04 "the normal build: all tests" ctest --preset test -j"$jobs"
  if $quick && ! page_changed; then
    SKIP_REASON="the change does not touch the page (--quick)" stage 05 "$browser_stage" exit 77
  else
    stage 05 "$browser_stage" page_tests
  fi
else
  not_run 04 "the normal build: all tests" "the normal build"
  not_run 05 "$browser_stage" "the normal build's schemes-render and page tools"
fi
if $quick; then exit 0; fi
if [ "$built" -eq 0 ]; then
  SKIP_REASON="a schemes package is installed that the test did not install" \
    stage 08 "the Debian package" env SCHEMES_PAGE="$PWD/build/web/console/web/schemes.html" \
      tests/package/package_test.sh build/test
else
  not_run 08 "the Debian package" "this run's normal build"
fi
echo "== waiting for the sanitizer stages, which ran beside the others"
wait "$beside_pid" || true
beside_pid=""
cat "$results/sanitizers.log"
