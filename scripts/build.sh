#!/usr/bin/env bash
# Set up what is missing, then configure and build everything into build/.
# Release by default: without debug info the whole build takes a quarter less.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-Release}" >/dev/null
cmake --build build
