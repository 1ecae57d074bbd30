#!/usr/bin/env bash
# Builds every configuration and runs every test: natively, then the 32-bit and the 64-bit Windows
# builds under Wine and Xvfb, and the three builds' results against each other.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

for preset in native asan win32 win64; do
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
# The 64-bit tree also compares the tools of all three builds, which are built by now.
TB_CROSS_CHECK_REQUIRED=1 ctest --preset win64
