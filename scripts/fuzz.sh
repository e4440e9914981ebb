#!/usr/bin/env bash
# Fuzzes Formulo's splitter, parser and SVG geometry reader with libFuzzer.
# Usage: scripts/fuzz.sh [seconds]   (default 60; pass a large number to run longer)
# Crashing inputs are written to build-fuzz/ as crash-*; replay one with
#   build-fuzz/fuzz/formulo_fuzz build-fuzz/crash-<id>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/setup.sh
scripts/ensure-packages.sh clang libclang-rt-14-dev
cmake -S . -B build-fuzz -G Ninja -DFORMULO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
      ${VARLO_WERROR:+-DVARLO_WERROR="$VARLO_WERROR"} \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target formulo_fuzz
mkdir -p build-fuzz/corpus
cp -n tests/data/formulo/* build-fuzz/corpus/ 2>/dev/null || true
cd build-fuzz
exec fuzz/formulo_fuzz corpus -max_total_time="$seconds" -timeout=10 -max_len=65536 -rss_limit_mb=4096
