#!/usr/bin/env bash
# Builds the benchmarks into build/ and runs each. --quick runs them once with small sizes, as a
# check that they still build and run; without it they measure at full size.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh -DORDWRGHT_BENCH=ON
export QT_QPA_PLATFORM=offscreen
if [ "${1:-}" = "--quick" ]; then
  build/bench/designer/bench_orderpage 3
  build/bench/editor/bench_editor --quick
  build/bench/shell/bench_programlist --quick
else
  build/bench/designer/bench_orderpage
  build/bench/editor/bench_editor
  build/bench/shell/bench_programlist
fi
