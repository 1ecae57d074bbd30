#!/usr/bin/env bash
# The main job. With a display: the library in its test host under Wine. Without one: the native
# command-line tool on an example drive with the bundled tables.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# With a display: the Windows build, and the test host window that calls the library under Wine.
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  cmake --preset win32 >/dev/null
  cmake --build --preset win32
  export WINEPREFIX="$PWD/build/win32/wineprefix-run" WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  sh cmake/wine-setup.sh
  echo "run: starting torvhost.exe under Wine; its buttons call the library's two entry points"
  exec wine build/win32/torvhost.exe
fi
echo "run: no display (DISPLAY unset or unreachable), so no windows: the command-line example instead"
cmake --preset native >/dev/null
cmake --build --preset native
cd build/native
# 5.5 kW at 1450 rpm, trapezoidal profile, ratio 2, 20 teeth on the small pulley.
./toothedbelt calc --power 5.5 --speed 1450 --profile 1 --ratio 2 --z1 20
