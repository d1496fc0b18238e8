#!/usr/bin/env bash
# Configures and builds into build/. Options go to CMake's configure step; BUILD_TARGET, when
# set, builds only that target.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build -j"$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
