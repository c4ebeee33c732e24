#!/usr/bin/env bash
# Installs the Debian packages Schemes needs, only those that are missing.
#   install-deps.sh run    what building and running the program needs
#   install-deps.sh web    what building the browser page needs
#   install-deps.sh package  what building the program needs, plus what making
#                          the Debian package and checking it needs (manual
#                          pages, the icon, lintian)
#   install-deps.sh test   all of the above, plus what the tests need (a virtual
#                          display, a keyboard driver, fonts for the message
#                          box, a browser to test the page in)
set -euo pipefail

build_packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev zlib1g-dev console-setup-linux)
build_packages+=(libgif-dev libcli11-dev)  # schemes-render: the GIF and the command line
test_packages=(libgtest-dev libbenchmark-dev libx11-dev xvfb xdotool x11-apps xfonts-base xauth)
web_packages=(g++ cmake make pkg-config libpng-dev zlib1g-dev console-setup-linux emscripten)
package_packages=(help2man netpbm dpkg-dev file lintian desktop-file-utils appstream man-db)
browser_test_packages=(chromium nodejs)
# npm comes with some builds of nodejs; Debian's own npm package only where
# the command is missing.
if ! command -v npm >/dev/null 2>&1; then browser_test_packages+=(npm); fi

case "${1:-run}" in
  run) packages=("${build_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  package) packages=("${build_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"
                  "${package_packages[@]}" "${browser_test_packages[@]}") ;;
  *) echo "usage: install-deps.sh [run|web|package|test]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
