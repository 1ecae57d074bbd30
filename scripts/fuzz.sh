#!/usr/bin/env bash
# Builds the fuzz targets and runs each one for a bounded time on a copy of its seed corpus.
# Usage: scripts/fuzz.sh [seconds per target, default 20, at most 60]
# The targets run side by side; any crash, leak, sanitizer report or broken check fails the script,
# and the input that caused it is kept in build/fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ] || [ "$seconds" -gt 60 ]; then
  echo "fuzz: give the seconds per target as a number from 1 to 60" >&2
  exit 2
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

build=build/fuzz
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The readers open real files: keep them in memory where a memory file system exists.
scratch=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm

pids=()
names=()
for corpus in fuzz/corpus/*/; do
  name="$(basename "$corpus")"
  exe="$build/fuzz_$name"
  [ -x "$exe" ] || { echo "fuzz: $exe was not built" >&2; exit 1; }
  cp -r "$corpus" "$work/$name"
  mkdir -p "$build/findings/$name"
  TMPDIR="$scratch" "$exe" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name/" "$work/$name" >"$work/$name.log" 2>&1 &
  pids+=("$!")
  names+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log")"
    cov="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$name.log" | sed -E 's/.*(cov: [0-9]+ ft: [0-9]+).*/\1/' || true)"
    echo "fuzz: $name passed, $runs runs, $cov"
  else
    echo "fuzz: $name FAILED; its log:" >&2
    grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' "$work/$name.log" | tail -40 >&2
    failed=1
  fi
done
exit "$failed"
