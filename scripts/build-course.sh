#!/usr/bin/env bash
# Installs what is missing, builds the browser page and writes its packages
# for course platforms (Moodle, ILIAS, Canvas, Chamilo, Open edX): a SCORM
# 1.2 and a SCORM 2004 (4th edition) zip file, each with its manifest and
# the page. Prints their paths, one per line, and only that on standard
# output. The page's own dialog (For a course platform…) makes the same
# packages in the browser; this takes the same settings as options:
#   build-course.sh [--title TEXT] [--set Z/P/Y1,...] [--practice 1|U|0]
#                   [--mastery 0-100] [--lang CODE] [--version 12|2004]
#   build-course.sh [LAUNCH_DATA] [--title TEXT] [--mastery 0-100] [--version 12|2004]
# --set is the exercise every student of the course gets (one winding, or
# up to ten one after another), --practice whether they are asked for the
# coil sides (1: all phases, U: phase U, 0: no practice), --mastery the
# score from which a practice passes (80 without it), --lang the language
# the page opens in (without it, the student's browser's), --version the
# one package to write (without it, both). LAUNCH_DATA instead is a query
# of the page's link, such as 'z=36&p=2&y1=7&practice=1', handed to the
# page as it stands. With no exercise the student types the values.
# SCHEMES_PAGE, when set, is a schemes.html already built this way (the
# test command's): the packages are made from it, nothing is built.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh course
page="${SCHEMES_PAGE:-}"
if [ -z "$page" ]; then page="$(./scripts/build-web.sh)"; fi
[ -f "$page" ] || { echo "build-course.sh: no page at $page" >&2; exit 1; }
node console/web/course/write_packages.mjs "$PWD/build/course" "$page" "$@"
