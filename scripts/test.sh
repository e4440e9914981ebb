#!/usr/bin/env bash
# Set up, build and run every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phases.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# One case more than cores: the longest cases spend much of their time waiting
# out animations, and the extra case uses what they leave idle.
phase "tests" ctest --test-dir build --output-on-failure -j "$(($(nproc) + 1))" "$@"
