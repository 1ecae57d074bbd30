"""The ISO 5296 belts of `toothedbelt calc --standard iso` and `explore --standard iso` against the method
worked out apart from the program (tests/support/expected_iso_drive.py, from the CSV tables of data/).

    python3 iso_matches_method.py TOOTHEDBELT DATA_DIR

calc: a grid of drives across all six sections, every variant and the drive's values against the
method's, in JSON, and the CSV saying the same; the refusals (fewest teeth, speed band) with exit 3;
no belt with exit 6. explore: every row is the summary of calc's list for that section and count,
the sections are those whose speed band admits the speed, the counts run from ZMIN to 120 / U, and
the best rows follow the ranking rule.
"""
import csv
import io
import json
import math
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TOOL, DATA = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import expected_iso_drive as method  # noqa: E402

failures = []

GRID = [  # section, power kW, speed rpm, ratio, z1, Ka
    ("MXL", 0.02, 3000, 2, 16, 1.0),
    ("MXL", 0.01, 1450, 1, 20, 1.5),
    ("MXL", 0.01, 8000, 3.2, 18, 1.2),
    ("MXL", 0.003, 860, 5, 12, 1.3),        # fewer than six teeth in mesh; one length too wide
    ("XL", 0.03, 1450, 2, 12, 1.4),
    ("XL", 0.08, 2900, 1.5, 16, 1.7),
    ("XL", 0.006, 700, 4, 10, 1.0),
    ("XL", 0.1, 9000, 1, 60, 1.0),          # above 33 m/s: every length left out, exit 6
    ("L", 0.5, 1450, 2.5, 16, 1.4),
    ("L", 0.4, 960, 1, 20, 1.6),
    ("L", 1.0, 3000, 1.8, 22, 1.3),
    ("L", 0.3, 1450, 4, 14, 1.2),
    ("H", 5.5, 1450, 2, 20, 1.4),
    ("H", 5, 970, 3, 24, 1.8),
    ("H", 11, 970, 3, 24, 1.8),             # even 76.2 mm is too narrow: exit 6
    ("H", 3, 2900, 1.25, 26, 1.3),
    ("H", 1.5, 860, 5, 14, 1.3),
    ("XH", 22, 970, 2, 26, 1.5),
    ("XH", 15, 1450, 1.5, 28, 1.6),
    ("XH", 18, 730, 3, 24, 1.4),
    ("XXH", 30, 1160, 1.6, 26, 1.3),
    ("XXH", 30, 580, 2.5, 30, 1.7),
]


def check(condition, what):
    if not condition:
        failures.append(what)


def run(args):
    p = subprocess.run([TOOL] + args, capture_output=True)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def calc_args(section, power, speed, ratio, z1, ka):
    return ["calc", "--standard", "iso", "--section", section, "--power", str(power), "--speed", str(speed),
            "--ratio", str(ratio), "--z1", str(z1), "--kd", str(ka)]


def close(a, b):
    # Both round to 3 decimals; a value on the edge of a rounding may differ in the last place.
    return abs(a - b) <= 0.0011


def compare_drive(label, got, want):
    for key in ["Z1", "Z2", "ZMIN", "D1", "D2", "DA1", "DA2", "V", "P0", "PD"]:
        check(close(got[key], want[key]), f"{label}: {key} {got[key]} against {want[key]}")
    check(got["section"] == want["section"] and got["standard"] == "ISO 5296", f"{label}: section {got['section']}")
    gv, wv = got["variants"], want["variants"]
    check([v["ZB"] for v in gv] == [v["ZB"] for v in wv], f"{label}: lengths {[v['ZB'] for v in gv]} against {[v['ZB'] for v in wv]}")
    for g, w in zip(gv, wv):
        for key, value in w.items():
            ok = g[key] == value if isinstance(value, str) or isinstance(value, int) and key != "KZ" else close(g[key], value)
            check(ok, f"{label}, ZB {w['ZB']}: {key} {g[key]} against {value}")


belts = 0
for drive in GRID:
    label = " ".join(map(str, drive))
    want = method.drive(DATA, *drive)
    code, out, err = run(calc_args(*drive) + ["--format", "json"])
    if "stop" in want:
        check(code == 3, f"{label}: exit {code}, the method stops: {want['stop']}")
        continue
    expected_code = 0 if want["variants"] else 6
    check(code == expected_code, f"{label}: exit {code} against {expected_code}: {err}")
    got = json.loads(out)
    compare_drive(label, got, want)
    belts += len(got["variants"])
    # Every left-out candidate is named with its reason.
    notes = [line for line in err.split("\n") if line.startswith("note: ")]
    check(len(notes) == len(want["left_out"]), f"{label}: {len(notes)} notes against {len(want['left_out'])} left out")
    # The CSV holds the same rows under the same names.
    code, out, _ = run(calc_args(*drive) + ["--format", "csv"])
    rows = list(csv.DictReader(io.StringIO(out)))
    check(len(rows) == len(got["variants"]), f"{label}: CSV rows {len(rows)}")
    for row, v in zip(rows, got["variants"]):
        for key, value in v.items():
            same = row[key] == value if isinstance(value, str) else math.isclose(float(row[key]), value)
            check(same, f"{label}: CSV {key} {row[key]} against JSON {value}")
check(belts > 250, f"the grid lists only {belts} belts")

# The refusals, worked out from the tables: below ZMIN of the band, above the last band.
for args, why in [(("H", 5, 1450, 2, 17, 1), "fewest teeth 18 at 1450 rpm"),
                  (("XH", 10, 4000, 2, 40, 1), "XH has no band above 3500 rpm"),
                  (("XXH", 10, 1800, 2, 40, 1), "XXH has no band above 1750 rpm"),
                  (("MXL", 0.01, 800, 2, 11, 1), "MXL up to 870 rpm takes 12")]:
    want = method.drive(DATA, *args)
    check("stop" in want, f"{args}: the method does not stop")
    code, out, err = run(calc_args(*args))
    check(code == 3 and out == "" and err.strip() != "", f"{args} ({why}): exit {code}, out {out!r}")

# explore against calc, for every row.
for power, speed, ratio, ka in [(3, 1450, 2, 1.5), (0.2, 5000, 1, 1.2), (40, 800, 3, 1.6)]:
    base = ["--standard", "iso", "--power", str(power), "--speed", str(speed), "--ratio", str(ratio), "--kd", str(ka)]
    code, out, err = run(["explore"] + base + ["--format", "json"])
    label = f"explore {power} {speed} {ratio} {ka}"
    space = json.loads(out)
    sections = [r["CODE"] for r in method.table(DATA, "iso_sections")]
    admitted = []
    for s in sections:
        bands = [(float(r["NMAX"]), int(r["ZMIN"])) for r in method.table(DATA, "iso_zmin") if r["CODE"] == s]
        zmin = next((z for nmax, z in bands if speed <= nmax), None)
        if zmin is not None:
            admitted.append((s, zmin))
    expected_rows = [(s, z1) for s, zmin in admitted for z1 in range(zmin, math.floor(120 / ratio) + 1)]
    check([(r["SECTION"], r["Z1"]) for r in space["space"]] == expected_rows, f"{label}: rows {len(space['space'])}")
    for r in space["space"]:
        want = method.drive(DATA, r["SECTION"], power, speed, ratio, r["Z1"], ka)
        variants = want["variants"]
        check(r["BELTS"] == len(variants), f"{label} {r['SECTION']} {r['Z1']}: BELTS {r['BELTS']} against {len(variants)}")
        check(close(r["D2"], want["D2"]) and close(r["V"], want["V"]), f"{label} {r['SECTION']} {r['Z1']}: D2, V")
        if variants:
            check(close(r["BMIN"], min(v["B"] for v in variants)), f"{label} {r['SECTION']} {r['Z1']}: BMIN")
            check(close(r["AMIN"], min(v["A"] for v in variants)), f"{label} {r['SECTION']} {r['Z1']}: AMIN")
            check(close(r["AMAX"], max(v["A"] for v in variants)), f"{label} {r['SECTION']} {r['Z1']}: AMAX")
        else:
            check(r["REASON"] != "", f"{label} {r['SECTION']} {r['Z1']}: no reason")
    with_belt = [r for r in space["space"] if r["BELTS"] > 0]
    ranked = sorted(with_belt, key=lambda r: (r["D2"], r["BMIN"]))[:3]   # sorted is stable: the space's order
    check(space["best"] == ranked, f"{label}: best {[(r['SECTION'], r['Z1']) for r in space['best']]}")
    check(code == (0 if with_belt else 6), f"{label}: exit {code}")
    # The plot: per section a point for each count with a belt, a cross in both panels for the others.
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "space.svg")
        code, _, err = run(["explore"] + base + ["--format", "csv", "--plot", path])
        check(code in (0, 6), f"{label}: --plot exit {code}: {err}")
        root = ET.parse(path).getroot()
    svg = "{http://www.w3.org/2000/svg}"
    groups = {(g.get("class"), g.get("data-section")): g for g in root.iter(svg + "g")}
    texts = ["".join(t.itertext()) for t in root.iter(svg + "text")]
    for s, _ in admitted:
        rows = [r for r in space["space"] if r["SECTION"] == s]
        points = len(groups[("belts", s)].findall(svg + "circle"))
        check(points == sum(r["BELTS"] > 0 for r in rows), f"{label}: section {s}: {points} points")
        strokes = len(groups[("no-belt", s)].findall(svg + "line"))
        check(strokes == 2 * 2 * sum(r["BELTS"] == 0 for r in rows), f"{label}: section {s}: {strokes} cross strokes")
        check(f"{s} ISO 5296" in texts, f"{label}: no legend entry for {s}")

if failures:
    print("\n".join(failures[:60]))
    print(f"{len(failures)} failures")
    sys.exit(1)
print(f"every ISO drive as the method gives it ({belts} belts on the grid)")
