#!/usr/bin/env bash
# The main job: builds the native tree and runs the command-line tool on an example drive with the bundled tables.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native
cd build/native
# 5.5 kW at 1450 rpm, trapezoidal profile, ratio 2, 20 teeth on the small pulley.
./toothedbelt --power 5.5 --speed 1450 --profile 1 --ratio 2 --teeth 20
