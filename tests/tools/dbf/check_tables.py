"""Opens the built tables (both families) with an independent dBase reader and compares every cell with the CSV text."""
import csv
import sys

import dbf

csv_dir, dbf_dir = sys.argv[1], sys.argv[2]
failures = 0
for name in ["torv_b21", "torv_b23", "torv_b24", "torv_b25", "torv_b26",
             "iso_sections", "iso_widths", "iso_lengths", "iso_zmin"]:
    with open(f"{csv_dir}/{name}.csv", newline="") as f:
        rows = list(csv.reader(f))
    header, expected = rows[0], rows[1:]
    table = dbf.Table(f"{dbf_dir}/{name}.dbf")
    table.open()
    try:
        names = [n.upper() for n in table.field_names]
        if names != header:
            print(f"{name}: fields {names}, expected {header}")
            failures += 1
        if len(table) != len(expected):
            print(f"{name}: {len(table)} rows, expected {len(expected)}")
            failures += 1
        for i, (record, row) in enumerate(zip(table, expected)):
            for column, (got, text) in enumerate(zip(record, row)):
                # A section's code and a width code are texts (character fields), the rest numbers.
                if isinstance(got, str):
                    if got.rstrip() != text:
                        print(f"{name} row {i + 1} {header[column]}: {got!r}, expected {text!r}")
                        failures += 1
                elif abs(float(got) - float(text)) > 1e-9:
                    print(f"{name} row {i + 1} {header[column]}: {got}, expected {text}")
                    failures += 1
    finally:
        table.close()
sys.exit(1 if failures else 0)
