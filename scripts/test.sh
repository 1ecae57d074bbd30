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

# Windows tests need a display for their real windows. The tests that show windows share one lock
# (xvfb_display) and run one at a time; the others run beside them. Each tree also checks the
# other tree's library, and the 64-bit tree compares the tools of all three builds: all are built
# by now, so a missing one is a failure.
source scripts/display.sh
export TB_CROSS_CHECK_REQUIRED=1
ctest --preset win32 -j8
ctest --preset win64 -j8
