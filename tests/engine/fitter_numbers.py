"""The fitter's numbers of a belt worked out from the standards' tables, apart from the library's code.

    python3 fitter_numbers.py              # prints the drives of FitterNumbersTest.cpp, 9 decimals
    python3 fitter_numbers.py TOOTHEDBELT  # every row of `calc --format csv` on a grid of drives

For one belt of a drive: the belt calculation up to the pretension F0 (the approximate centre
distance a, the wrap angle with the factor 57, the teeth in mesh, the allowed tension, the width
raised to the next standard width), then at the exact centre distance AEX (the root of the exact
pitch-line length, found by bisection) the free span t, its natural frequency at F0, the test
deflection of 16 mm per metre of span, the force that gives it, and the load on the shafts at rest.
The second form checks every listed row: the tool's A, B and F0 are those worked out here (so the
row is the belt computed here), and its six values match to the third decimal.
"""
import csv
import json
import math
import os
import subprocess
import sys

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from belt_geometry import exact_centre_distance  # noqa: E402


def table(name):
    with open(os.path.join(DATA, name + ".csv"), newline="") as f:
        return [{k: float(v) for k, v in row.items()} for row in csv.DictReader(f)]


DRIVE_ROWS = table("torv_b24")
WIDTHS = [row["B"] for row in table("torv_b26")]


def drive_row(module, speed):
    rows = [r for r in DRIVE_ROWS if r["M"] == module]
    if speed <= rows[0]["N1"]:
        return rows[0]
    if speed >= rows[-1]["N1"]:
        return rows[-1]
    for a, b in zip(rows, rows[1:]):
        if a["N1"] <= speed <= b["N1"]:
            return b if abs(speed - a["N1"]) > abs(speed - b["N1"]) else a
    raise ValueError("no drive row")


def standard_width(b):
    return next((w for w in WIDTHS if w > b), b)


def belt(power, speed, ratio, z1, module, zp, kd=1.0, inside=0, outside=0):
    """The belt of zp teeth: a dict of A, B, F0 and the six values, unrounded."""
    row = drive_row(module, speed)
    q = row["Q"] / 10000
    z2 = round(z1 * ratio)   # ties to even, as the tooth counts are rounded
    d1, d2, p = z1 * module, z2 * module, math.pi * module
    s = zp - (z1 + z2) / 2
    e = (z2 - z1) / 2 / math.pi
    a = p / 4 * (s + math.sqrt(s * s - 8 * e * e))
    alpha = 180 - 57 * (d2 - d1) / a
    z0 = round(z1 * alpha / 360)
    cz = 1.0 if z0 >= 6 else 1 - 0.2 * (6 - z0)
    cr = 0.7 if outside else {0: 1.0, 1: 0.9, 2: 0.8}[inside]
    v = math.pi * d1 * speed / 60000
    useful = row["F01"] * cz * cr - q * v * v
    b = standard_width(power * 1000 / v / useful * kd)
    f0 = 1.2 * b * q * v * v * 10
    aex = exact_centre_distance(d1, d2, zp * p)
    delta = (d2 - d1) / 2
    span = math.sqrt(aex * aex - delta * delta)
    freq = 1 / (2 * span / 1000) * math.sqrt(f0 / (b * q))
    defl = 0.016 * span
    return {"A": a, "B": b, "F0": f0, "SPAN": span, "FREQ": freq, "DEFL": defl, "FDEF": 4 * f0 * defl / span,
            "FR0": 2 * f0 * math.cos(math.asin(delta / aex)), "AEX": aex}


NEW = ["SPAN", "FREQ", "DEFL", "FDEF", "FR0", "AEX"]

# power, speed, ratio, z1, module, kd, rollers inside, outside; the belts of FitterNumbersTest.cpp.
TEST_DRIVES = [
    ((5.5, 1450, 2, 20, 5), [53, 60]),                 # the worked example, and ZP 60 (on the help page)
    ((10, 970, 4, 22, 7), [100]),                      # A and AEX 1.9 mm apart
    ((2.2, 1450, 2.5, 20, 4, 1.4), [63, 250]),         # the shortest and the longest belt of module 4
    ((0.1, 500, 5, 13, 1), [71, 112]),                 # module 1, widths 200 and 125
    ((0.37, 3000, 1, 16, 2), [80]),                    # equal pulleys: the span is AEX, FR0 is 2 F0
    ((5.5, 1450, 2, 20, 5, 1.4, 2, 1), [80]),          # rollers: Cr 0.7
]

# The grid the tool is run on: calc's arguments (its first module).
TOOL_GRID = [
    ["--power", "5.5", "--speed", "1450", "--ratio", "2", "--z1", "20"],
    ["--power", "10", "--speed", "970", "--ratio", "4", "--z1", "22"],
    ["--power", "2.2", "--speed", "1450", "--ratio", "2.5", "--z1", "20", "--kd", "1.4"],
    ["--power", "0.1", "--speed", "500", "--ratio", "5", "--z1", "13"],
    ["--power", "0.37", "--speed", "3000", "--ratio", "1", "--z1", "16"],
    ["--power", "11", "--speed", "1500", "--ratio", "2.5", "--z1", "24", "--rollers-inside", "1", "--kd", "1.25"],
    ["--power", "5.5", "--speed", "1450", "--ratio", "2", "--z1", "20", "--kd", "1.4", "--rollers-inside", "2",
     "--roller-outside", "1"],
]


def print_test_drives():
    """One line of the test's table a belt: the drive, ZP, A, F0, then the six values unrounded."""
    for drive, belts in TEST_DRIVES:
        for zp in belts:
            args = list(drive) + [1.0, 0, 0][len(drive) - 5:]
            v = belt(*args[:5], zp, *args[5:])
            print("{{%s}, %d, %s}," % (", ".join("%g" % x for x in args), zp,
                                       ", ".join("%.9f" % v[k] for k in ["A", "F0"] + NEW)))


def check_tool(tool):
    failures, rows = [], 0
    for args in TOOL_GRID:
        out = subprocess.run([tool, "calc", *args, "--format", "json"], capture_output=True, check=True).stdout
        result = json.loads(out)
        module = result["module"]
        opt = dict(zip(args[::2], args[1::2]))
        for listed in result["variants"]:
            rows += 1
            want = belt(float(opt["--power"]), float(opt["--speed"]), float(opt["--ratio"]), int(opt["--z1"]), module,
                        listed["ZP"], float(opt.get("--kd", 1)), int(opt.get("--rollers-inside", 0)),
                        int(opt.get("--roller-outside", 0)))
            for key in ["A", "B", "F0"] + NEW:
                if abs(listed[key] - want[key]) > 0.0005 + 1e-9:
                    failures.append("%s ZP %d: %s %s, worked out %.6f" % (" ".join(args), listed["ZP"], key,
                                                                          listed[key], want[key]))
    for f in failures:
        print(f)
    print("%d rows of %d drives, %d differences" % (rows, len(TOOL_GRID), len(failures)))
    return 1 if failures or rows < len(TOOL_GRID) else 0


if __name__ == "__main__":
    if len(sys.argv) > 1:
        sys.exit(check_tool(sys.argv[1]))
    print_test_drives()
