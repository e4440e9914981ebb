#!/usr/bin/env bash
# Set up, build the app alone (the tests and benchmarks build with the test
# command) and start it in a phone-sized window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh varlo
exec build/src/Varlo "$@"
