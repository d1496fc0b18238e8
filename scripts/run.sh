#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
# xchm shows the help file.
scripts/setup.sh xchm
scripts/build.sh
exec build/app/ordwrght
