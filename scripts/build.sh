#!/usr/bin/env bash
# Set up what is missing, then configure and build into build/: the named
# targets, or everything when none is named.
# Release by default: without debug info the whole build takes a quarter less.
# VARLO_WERROR=ON (as CI sets it) makes a warning in our own code stop the build.
# A unity build: each compiler run takes sixteen of the app's files, so the
# precompiled Qt headers are loaded once for them all; it halves the app's
# build on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phases.sh
scripts/setup.sh
phase "configure" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-Release}" \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
  ${VARLO_WERROR:+-DVARLO_WERROR="$VARLO_WERROR"} >/dev/null
phase "build${1:+ of $*}" cmake --build build ${1:+--target "$@"}
