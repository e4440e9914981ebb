#!/usr/bin/env bash
# Set up, build and run every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phases.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
phase "tests" ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
