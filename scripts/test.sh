#!/usr/bin/env bash
# Builds every configuration and runs every test: natively, then the 32-bit and the 64-bit Windows
# builds under Wine and Xvfb, and the three builds' results against each other.
set -euo pipefail
cd "$(dirname "$0")/.."

# Whatever the run starts ends with it, also when a test fails or the run is interrupted: the Xvfb
# of display.sh and the Wine servers the Windows tests keep running for their prefixes.
StopOwnDisplay() { :; }
CleanUp() {
  for tree in win32 win64; do
    if [ -d "build/$tree/wineprefix" ]; then WINEPREFIX="$PWD/build/$tree/wineprefix" wineserver -k 2>/dev/null || true; fi
  done
  StopOwnDisplay
}
trap CleanUp EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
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
