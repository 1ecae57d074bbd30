#!/bin/sh
# tables_round_trip.sh TOOL DATA_DIR BUILD_DIR: export the built tables, compare with the CSV text they
# were built from, import that text and compare with the built files.
tool=$1 data=$2 built=$3
out=$(mktemp -d) || exit 1
trap 'rm -rf "$out"' EXIT
"$tool" tables export --tables "$built" "$out/csv" >/dev/null || exit 1
"$tool" tables import "$out/csv" "$out/dbf" >/dev/null || exit 1
for t in torv_b21 torv_b23 torv_b24 torv_b25 torv_b26; do
  cmp "$out/csv/$t.csv" "$data/$t.csv" || exit 1
  cmp "$out/dbf/$t.dbf" "$built/$t.dbf" || exit 1
done
