#!/usr/bin/env bash
# Builds the fuzz targets alone into build-fuzz/ and runs each with libFuzzer:
#   formulo_fuzz  Formulo's splitter, parser and SVG geometry reader
#   store_fuzz    the reading of a damaged store file and the salvage of its rows
# Usage: scripts/fuzz.sh [seconds per target]   (default 60)
# Crashing inputs are written to build-fuzz/ as crash-*; replay one with
#   build-fuzz/fuzz/<target> build-fuzz/crash-<id>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/setup.sh
scripts/ensure-packages.sh clang libclang-rt-14-dev
cmake -S . -B build-fuzz -G Ninja -DVARLO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
      ${VARLO_WERROR:+-DVARLO_WERROR="$VARLO_WERROR"} \
      -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz

# Each target grows its own corpus from the seeds checked in. The targets run
# side by side, each a single process.
declare -A seeds=([formulo_fuzz]=tests/data/formulo [store_fuzz]=fuzz/seeds/store)
cd build-fuzz
declare -A runs
for target in "${!seeds[@]}"; do
  mkdir -p "corpus/$target"
  cp -n "../${seeds[$target]}"/* "corpus/$target/" 2>/dev/null || true
  echo "Fuzzing $target for ${seconds}s"
  fuzz/"$target" "corpus/$target" -max_total_time="$seconds" -timeout=10 -max_len=65536 -rss_limit_mb=4096 \
    -print_final_stats=1 2>"$target.log" &
  runs[$target]=$!
done
failed=0
for target in "${!runs[@]}"; do
  if wait "${runs[$target]}"; then
    echo "$target:"
    grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "$target.log" || true
  else
    tail -n 60 "$target.log"
    failed=1
  fi
done
exit "$failed"
