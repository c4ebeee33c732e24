#!/usr/bin/env bash
# The Debian package as a user meets it: builds it (scripts/package.sh),
# checks it as packagers do (lintian, desktop-file-validate, appstreamcli),
# installs it with apt-get, uses the installed programs, removes it and
# checks that none of its files remain.
#   tests/package/package_test.sh BUILD_DIR
# BUILD_DIR is a normal build with its tests built: its schemes-render draws
# the expected picture and its window tests drive the installed schemes.
# The browser page it holds is opened as the menu entry opens it, and in
# headless Chromium from its installed path (tests/package/page_starts.mjs).
# Needs root or sudo (it installs the package) and an X display
# (scripts/test.sh starts one). It installs and removes only its own
# package: the one it installs is removed however the test ends (one left by
# an earlier run of this test that was killed is recognised and removed
# first), and when a schemes package is installed that this test did not
# install (a teacher's own Schemes), it changes nothing and ends with status
# 77, "skipped", saying why.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:?usage: package_test.sh BUILD_DIR}")
[ -n "${DISPLAY:-}" ] || { echo "package test: needs an X display (DISPLAY is not set)" >&2; exit 2; }

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
work=$(mktemp -d)
installed_by_us=false
# What dpkg lists of the package this test installed, kept until it is
# removed: a package left behind by a killed run is known by it.
marker="$build/package-test-installed.md5sums"
remove_package() {
  $sudo apt-get remove --purge -y -qq schemes >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; return 1; }
}
cleanup() {
  if $installed_by_us && dpkg-query -W -f='${Status}' schemes 2>/dev/null | grep -q installed; then
    remove_package && rm -f "$marker" || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
fail() { echo "package test: FAILED: $*" >&2; exit 1; }
step() { echo "-- $*"; }
export DEBIAN_FRONTEND=noninteractive

if dpkg-query -W -f='${Status}' schemes 2>/dev/null | grep -q "install ok installed"; then
  if [ -f "$marker" ] && cmp -s "$marker" /var/lib/dpkg/info/schemes.md5sums; then
    step "removing the schemes package an earlier run of this test left installed"
    remove_package
    rm -f "$marker"
  else
    echo "package test: SKIPPED: a schemes package ($(dpkg-query -W -f='${Version}' schemes)) is" \
      "installed that this test did not install; it stays as it is. Remove it" \
      "(sudo apt remove schemes) to run this test." >&2
    exit 77
  fi
fi

step "building the package"
deb=$(./scripts/package.sh)
[ -f "$deb" ] || fail "scripts/package.sh printed '$deb', which is no file"
echo "$deb: $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends | sed 's/^/Depends: /'

step "lintian"
# Errors and warnings fail; the package's overrides explain those it keeps.
lintian --fail-on error,warning "$deb" || fail "lintian reported errors or warnings"
echo "lintian: no errors, no warnings"

step "installing it with apt-get"
installed_by_us=true
$sudo apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt-get install"; }
cp /var/lib/dpkg/info/schemes.md5sums "$marker"
# Every path in the package, as usr/bin/schemes.
dpkg-deb -c "$deb" | awk '{ print substr($6, 3) }' | sed 's|/$||' | grep -v '^$' >"$work/paths"

step "the installed commands"
[ "$(command -v schemes)" = /usr/bin/schemes ] || fail "schemes is not /usr/bin/schemes"
[ "$(command -v schemes-render)" = /usr/bin/schemes-render ] || fail "schemes-render is not on the PATH"
version=$(sed -n 's/^project(schemes VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(schemes --version)" = "schemes $version" ] || fail "schemes --version: $(schemes --version)"
[ "$(schemes-render --version)" = "schemes-render $version" ] || fail "schemes-render --version"
(cd "$work" && schemes-render 24 2 5 -o installed.png && "$build/schemes-render" 24 2 5 -o built.png) ||
  fail "schemes-render 24 2 5 (installed, or $build/schemes-render)"
cmp <(pngtopam "$work/installed.png") <(pngtopam "$work/built.png") ||
  fail "the installed schemes-render draws another picture than the build's"
echo "schemes-render 24 2 5: the same picture as $build/schemes-render"

step "the manual pages"
for page in schemes schemes-render; do
  found=$(man -w "$page") || {
    grep -rs "path-exclude.*man" /etc/dpkg/dpkg.cfg.d/ >&2 && echo "(dpkg leaves manual pages out here)" >&2
    fail "man -w $page finds no page"
  }
  [ "$found" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page: $found"
  echo "man -w $page: $found"
done

step "the menu entry, its icon and the AppStream data"
desktop=/usr/share/applications/org.example.schemes.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
echo "desktop-file-validate: passed"
exec_command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ "$(command -v "$exec_command")" = /usr/bin/schemes ] || fail "Exec=$exec_command does not start /usr/bin/schemes"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 48 128 256; do
  file=/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$file" ] || fail "Icon=$icon: no $file"
  dimensions=$(file -b "$file")
  [[ "$dimensions" == "PNG image data, $size x $size,"* ]] || fail "$file: $dimensions"
done
echo "Exec=$exec_command resolves to /usr/bin/schemes; Icon=$icon has 48, 128 and 256 pixel images"
appstreamcli validate --no-net /usr/share/metainfo/org.example.schemes.metainfo.xml ||
  fail "appstreamcli validate"

step "the browser page and its menu entry"
page=/usr/share/schemes/schemes.html
cmp "$page" "${SCHEMES_PAGE:-build/web/console/web/schemes.html}" || fail "$page is not the page scripts/build-web.sh built"
page_desktop=/usr/share/applications/org.example.schemes.page.desktop
desktop-file-validate "$page_desktop" || fail "desktop-file-validate $page_desktop"
[ "$(sed -n 's/^Exec=//p' "$page_desktop")" = "xdg-open $page" ] ||
  fail "$page_desktop: Exec=$(sed -n 's/^Exec=//p' "$page_desktop") does not open $page"
[ "$(sed -n 's/^Icon=//p' "$page_desktop")" = "$icon" ] || fail "$page_desktop: not the icon $icon"
# The entry's command as the desktop runs it, xdg-open as installed, on a
# desktop it knows nothing of (no default application, no mailcap): it
# hands the page to $BROWSER, here a script that notes what it is given.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s"\n' "$work/opened" >"$work/browser"
chmod +x "$work/browser"
mkdir "$work/no-desktop"
: >"$work/no-mailcap"
# shellcheck disable=SC2046 # the entry's command, split into words as the desktop splits it
env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
  XDG_DATA_HOME="$work/no-desktop" XDG_DATA_DIRS="$work/no-desktop" XDG_CONFIG_HOME="$work/no-desktop" \
  XDG_CONFIG_DIRS="$work/no-desktop" MAILCAPS="$work/no-mailcap" BROWSER="$work/browser" \
  $(sed -n 's/^Exec=//p' "$page_desktop") || fail "the page's menu entry: its command failed"
[ "$(cat "$work/opened")" = "$page" ] || fail "the page's menu entry opened '$(cat "$work/opened")', not $page"
echo "$page_desktop: xdg-open hands the browser $page"
# The page opened from there in a browser: its program starts and draws.
[ -d tests/web/node_modules ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
SCHEMES_RENDER="$build/schemes-render" node tests/package/page_starts.mjs "file://$page" ||
  fail "the installed page in Chromium"
grep -q 'org.example.schemes.page.desktop' /usr/share/metainfo/org.example.schemes.metainfo.xml ||
  fail "the AppStream data does not name the page's menu entry"
zcat /usr/share/man/man1/schemes.1.gz | grep -qF "$page" || fail "the manual page does not name the page"

step "the installed schemes: its options, no display, and its window under $DISPLAY"
# The window tests of the build, with the installed program in place of the
# build's own: the window appears with its title, draws what the build's
# schemes-render draws, and a close ends it with status 0.
SCHEMES_UNDER_TEST=/usr/bin/schemes "$build/tests/window/schemes_window_tests" \
  --gtest_filter='WindowRun.CloseAtTheEndPromptEndsAtOnce:SchemesOptions.*:*SchemesUsageError.*:*SchemesWithoutADisplay.*:SchemesVideoDriver.*' \
  --gtest_brief=1 || fail "the installed schemes"

step "removing the package"
remove_package
installed_by_us=false
rm -f "$marker"
left=0
while read -r path; do
  [ -e "/$path" ] || continue
  # A folder may stay when other packages use it too (/usr/bin, the icon theme's).
  if [ -d "/$path" ] && dpkg-query -S "/$path" >/dev/null 2>&1; then continue; fi
  echo "left behind: /$path" >&2
  left=$((left + 1))
done <"$work/paths"
[ "$left" -eq 0 ] || fail "$left paths of the package remain after its removal"
echo "removed: none of its $(wc -l <"$work/paths") paths remain"
echo "package test: passed"
