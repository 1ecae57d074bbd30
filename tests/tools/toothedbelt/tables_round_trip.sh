#!/bin/sh
# tables_round_trip.sh TOOL DATA_DIR BUILD_DIR: export the built tables of each family, compare with the
# CSV text they were built from, import that text and compare with the built files.
tool=$1 data=$2 built=$3
out=$(mktemp -d) || exit 1
trap 'rm -rf "$out"' EXIT
round_trip() {
  standard=$1
  shift
  "$tool" tables export --standard "$standard" --tables "$built" "$out/$standard/csv" >/dev/null || exit 1
  "$tool" tables import --standard "$standard" "$out/$standard/csv" "$out/$standard/dbf" >/dev/null || exit 1
  for t in "$@"; do
    cmp "$out/$standard/csv/$t.csv" "$data/$t.csv" || exit 1
    cmp "$out/$standard/dbf/$t.dbf" "$built/$t.dbf" || exit 1
  done
}
round_trip ost torv_b21 torv_b23 torv_b24 torv_b25 torv_b26
round_trip iso iso_sections iso_widths iso_lengths iso_zmin
