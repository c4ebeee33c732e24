#!/usr/bin/env bash
# Installs the Debian packages Schemes needs, only those that are missing.
# This file is the one list of what each command of the README installs.
#   install-deps.sh run      building and running the program (scripts/run.sh)
#   install-deps.sh web      building the browser page (scripts/build-web.sh)
#   install-deps.sh course   the page's packages for course platforms (scripts/build-course.sh)
#   install-deps.sh package  building the Debian package (scripts/package.sh)
#   install-deps.sh test     all of the above, and what the tests need (scripts/test.sh)
#   install-deps.sh --list SET   prints the packages of SET on one line, installs nothing
# While it installs, everything it says goes to standard error, so that a
# script that prints a path prints only that path.
set -euo pipefail

# The program in its window: the compiler and build tools, SDL2 (found
# through pkg-config), zlib for the tool that makes the glyph table, and the
# VGA console fonts that table is made from.
run_packages=(g++ cmake make pkg-config libsdl2-dev zlib1g-dev console-setup-linux)
# schemes-render: PNG pictures, GIF animations and its command line.
render_packages=(libpng-dev libgif-dev libcli11-dev)
# The browser page: the glyph tool and the first screen's (libpng) built for
# this machine, the program compiled to WebAssembly, the page's scripts
# bundled by esbuild, Node.js,
# which writes the page, and npm, which installs the npm packages the page
# bundles from console/web/page/package-lock.json.
web_packages=(g++ cmake make zlib1g-dev libpng-dev console-setup-linux emscripten esbuild nodejs)
# npm comes with some builds of nodejs; Debian's own npm package only where
# the command is missing.
if ! command -v npm >/dev/null 2>&1; then web_packages+=(npm); fi
# The packages for course platforms: the page, and zip, which packs each
# with its manifest.
course_packages=(zip)
# The Debian package: the browser page it holds (the web set above), its
# manual pages (help2man) and icon (netpbm), dpkg's tools, and the checks
# packagers run (lintian, desktop-file-validate, appstreamcli, man).
package_packages=(help2man netpbm dpkg-dev file lintian desktop-file-utils appstream man-db)
# The tests: GoogleTest and Google Benchmark; a virtual display (Xvfb, with
# xauth, the fonts the message box needs and xdpyinfo to see it is up), a
# keyboard driver and window tools for the window's end-to-end tests;
# Chromium and Node.js for the page's tests (their npm packages come from
# tests/web/package-lock.json; no browser is downloaded), Node.js also for
# the check of the documentation's links (tests/docs/); WebKitGTK's
# WebDriver (webkit2gtk-driver, which brings WebKitGTK and its MiniBrowser),
# so that the page is also tested in Safari's engine; unzip, which opens
# the course platforms' packages for their tests; clang-format for the check
# of the sources' format.
test_packages=(libgtest-dev libbenchmark-dev libx11-dev xvfb xauth xfonts-base x11-utils x11-apps
               xdotool chromium webkit2gtk-driver nodejs unzip clang-format)

packages_of() {
  case "$1" in
    run) echo "${run_packages[@]}" ;;
    web) echo "${web_packages[@]}" ;;
    course) echo "${web_packages[@]}" "${course_packages[@]}" ;;
    package) echo "${run_packages[@]}" "${render_packages[@]}" "${web_packages[@]}" "${package_packages[@]}" ;;
    test) echo "${run_packages[@]}" "${render_packages[@]}" "${package_packages[@]}" \
               "${web_packages[@]}" "${course_packages[@]}" "${test_packages[@]}" ;;
    *) echo "usage: install-deps.sh [run|web|course|package|test] | --list SET" >&2; exit 2 ;;
  esac
}

# Each package once, in the order first named.
unique() { tr ' ' '\n' | awk '!seen[$0]++'; }

if [ "${1:-}" = --list ]; then
  packages_of "${2:-run}" >/dev/null
  packages_of "${2:-run}" | unique | paste -sd ' '
  exit 0
fi

set_name=${1:-run}
packages_of "$set_name" >/dev/null
# The test command checks its list ("test", which holds every other) once
# and says so to the scripts it runs: they check nothing again.
if [ "${SCHEMES_DEPS_CHECKED:-}" = test ]; then exit 0; fi
# One question to dpkg for the whole list: the packages it knows as
# installed; every other one is missing.
wanted=$(packages_of "$set_name" | unique)
# shellcheck disable=SC2086
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' $wanted 2>/dev/null |
            awk '$1 == "ii" { sub(/:.*/, "", $2); print $2 }' || true)
missing=()
for package in $wanted; do
  grep -qxF "$package" <<<"$installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >&2
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
