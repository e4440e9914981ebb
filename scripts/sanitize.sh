#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs them; arguments go to ctest (e.g. -R tst_CoreDataContainer).
# A finding fails its test; the sanitizer's report is in the test's output.
# JOBS sets the build's parallelism (default: all cores).
# It also compiles every file by itself, not in unity batches: a file that
# leans on an include or a helper of another file in its batch fails here.
# .ci/weekly runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Without the vptr check: JavaScriptCore is built without type information,
# and its shared pointers, released through our instrumented copy of the same
# template, read as objects of no type.
flags="-fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer -g1"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=OFF \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
# The tests and the helpers they start; the benches are left out.
cmake --build build-sanitize --target tests/all -j "${JOBS:-$(nproc)}"

# Leak checking is off: its tracer crashes at the exit of tests that start
# multimedia threads (tst_CameraService), failing them for nothing found.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-sanitize --output-on-failure -j "${JOBS:-$(nproc)}" "$@"
