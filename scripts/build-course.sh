#!/usr/bin/env bash
# Installs what is missing, builds the browser page and writes its packages
# for course platforms (Moodle, ILIAS, Canvas, Chamilo, Open edX): a SCORM
# 1.2 and a SCORM 2004 (4th edition) zip file, each with its manifest and
# the page. Prints their paths, one per line, and only that on standard
# output.
#   build-course.sh [LAUNCH_DATA]
# LAUNCH_DATA, the exercise every student of the course gets, is a query
# of the page's link, such as 'z=36&p=2&y1=7&practice=1'; without it the
# student types the values.
# SCHEMES_PAGE, when set, is a schemes.html already built this way (the
# test command's): the packages are made from it, nothing is built.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh course
page="${SCHEMES_PAGE:-}"
if [ -z "$page" ]; then page="$(./scripts/build-web.sh)"; fi
[ -f "$page" ] || { echo "build-course.sh: no page at $page" >&2; exit 1; }
node console/web/course/write_packages.mjs "$PWD/build/course" "$page" "${1:-}"
