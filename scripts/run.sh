#!/usr/bin/env bash
# Sets up, builds the program (not the tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -eq 0 ]; then
  echo "Warning: running as root. Web browsers refuse to start as root (Chromium: \"Running as root" \
       "without --no-sandbox is not supported\"), so View in browser would show nothing." \
       "Run this as a normal user; the set-up step uses sudo where it must." >&2
fi
# xchm shows the help file; xdg-open tells it is one through `file`, and without it hands the
# file to the web browser.
scripts/setup.sh xchm file
BUILD_TARGET=ordwrght scripts/build.sh
exec build/app/ordwrght
