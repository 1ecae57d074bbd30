#!/usr/bin/env bash
# Builds both configurations and runs every test: natively, then the Windows build under Wine and Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

for preset in native asan win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

ctest --preset native -j8
ctest --preset asan -j8
# Every reader of outside input under the fuzzer for a short while.
bash scripts/fuzz.sh

# Windows tests need a display for their real windows.
source scripts/display.sh
ctest --preset win32
