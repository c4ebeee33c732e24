#!/usr/bin/env bash
# Installs the Debian packages Schemes needs, only those that are missing.
#   install-deps.sh run    what building and running the program needs
#   install-deps.sh package  that, plus what making the Debian package and
#                          checking it needs (manual pages, the icon, lintian)
#   install-deps.sh test   all of the above, plus what the tests need (a virtual
#                          display, a keyboard driver, fonts for the message box)
set -euo pipefail

build_packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev zlib1g-dev console-setup-linux)
test_packages=(libgtest-dev libbenchmark-dev libx11-dev xvfb xdotool x11-apps xfonts-base xauth)
package_packages=(help2man netpbm dpkg-dev file lintian desktop-file-utils appstream man-db)

packages=("${build_packages[@]}")
if [ "${1:-run}" = test ]; then packages+=("${test_packages[@]}"); fi
if [ "${1:-run}" = test ] || [ "${1:-run}" = package ]; then packages+=("${package_packages[@]}"); fi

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
