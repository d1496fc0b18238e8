#!/usr/bin/env bash
# Sets up, builds and runs every test: the Qt tests under CTest and the browser test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -f tests/e2e/package.json ]; then
  (cd tests/e2e && npm ci --no-audit --no-fund)
fi
cd build
ctest --output-on-failure -j"$(nproc)"
