#!/usr/bin/env bash
# Set up what is missing, then configure and build into build/: the named
# targets, or everything when none is named.
# Release by default: without debug info the whole build takes a quarter less.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phases.sh
scripts/setup.sh
phase "configure" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-Release}" >/dev/null
phase "build${1:+ of $*}" cmake --build build ${1:+--target "$@"}
