#!/usr/bin/env bash
# Installs the npm packages of FOLDER exactly as its lock file pins them
# (npm ci), and again only when the lock file has changed since the last
# install: a build or a test run downloads nothing it already has.
#   install-npm.sh FOLDER
# Everything npm says goes to standard error.
set -euo pipefail
folder=${1:?usage: install-npm.sh FOLDER}
stamp="$folder/node_modules/.installed-package-lock.json"
if ! cmp -s "$folder/package-lock.json" "$stamp"; then
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error) >&2
  cp "$folder/package-lock.json" "$stamp"
fi
