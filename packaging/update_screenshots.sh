#!/usr/bin/env bash
# Replaces packaging/screenshots with the pictures the windowed test takes of a real race
# (run after the look of the game changed; the metadata names their size).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ctest --test-dir "$build" -L window --output-on-failure
cp "$build"/screenshots/{start,race,result}.png packaging/screenshots/
file packaging/screenshots/*.png
