#!/usr/bin/env bash
# Set up, build and start the app in a phone-sized window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/src/Varlo "$@"
