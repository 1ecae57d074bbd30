"""The drawing of a designed drive, read by an independent DXF reader (Debian's python3-ezdxf).

usage: check_drive_dxf.py TOOTHEDBELT OUTDIR

Runs the tool for a few drives, writes each listed row's drawing with --dxf, and measures what the
file holds against the row the tool listed (its JSON) and the profile row of data/torv_b21.csv:
the audit finds no error; millimetres; the layers and their line types; both pulleys' pitch,
outside and root circles at (0, 0) and (A, 0); the straight runs of the belt tangent to both pitch
circles; the pitch line's length against zp*p; Z grooves per pulley; the DIMENSION values read back,
their type and the direction of their arrows; the view from above with each pulley in its place;
the entry count each table of the file's header gives against the entries it holds.
"""
import csv
import json
import math
import os
import subprocess
import sys

import ezdxf
from ezdxf import recover

TOOL, OUTDIR = sys.argv[1], sys.argv[2]
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PROFILE = {float(r["M"]): {k: float(v) for k, v in r.items()}
           for r in csv.DictReader(open(os.path.join(SOURCE, "data", "torv_b21.csv")))}
DRIVES = [  # power kW, speed rpm, ratio, small-pulley teeth, the rows to draw
    (2.2, 1450, 2.5, 20, [1, 5, -1]),
    (0.3, 3000, 1.5, 14, [1, -1]),
    (10, 970, 4, 22, [1]),
]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def near(a, b, tol):
    return abs(a - b) <= tol


def measure(path, drive, row, module):
    doc, auditor = recover.readfile(path)
    check(not auditor.has_errors, f"{path}: audit errors {[str(e) for e in auditor.errors]}")
    check(doc.dxfversion >= "AC1015", f"{path}: version {doc.dxfversion}")
    check(doc.header.get("$INSUNITS") == 4, f"{path}: $INSUNITS {doc.header.get('$INSUNITS')}")
    check(doc.header.get("$MEASUREMENT") == 1, f"{path}: $MEASUREMENT")
    if doc.dxfversion < "AC1021":
        check(doc.header.get("$DWGCODEPAGE") == "ANSI_1251", f"{path}: code page {doc.header.get('$DWGCODEPAGE')}")
    layers = {l.dxf.name: l.dxf.linetype.upper() for l in doc.layers}
    for name in ["PITCH", "PULLEY", "TEETH", "BELT", "CENTRE", "DIM", "TEXT", "SIDE"]:
        check(name in layers, f"{path}: no layer {name}")
    pattern = doc.linetypes.get(layers.get("PITCH", "")).pattern_tags.tags if "PITCH" in layers else []
    elements = [t.value for t in pattern if t.code == 49]
    # Dash-dot: a dash, a gap, a dot (length 0), a gap.
    check(len(elements) == 4 and elements[0] > 0 and elements[2] == 0 and elements[1] < 0 and elements[3] < 0,
          f"{path}: PITCH line type {layers.get('PITCH')} {elements}")
    msp = doc.modelspace()
    A = row["A"]
    c1, c2 = (0.0, 0.0), (A, 0.0)
    z1, z2 = drive["Z1"], drive["Z2"]
    d1, d2 = drive["D1"], drive["D2"]

    def circles(layer):
        return [(e.dxf.center.x, e.dxf.center.y, e.dxf.radius) for e in msp.query(f'CIRCLE[layer=="{layer}"]')]

    def has_circle(layer, c, r, tol=1e-6):
        return any(near(x, c[0], tol) and near(y, c[1], tol) and near(rr, r, tol) for x, y, rr in circles(layer))

    for c, d, da, df in [(c1, d1, row["DA1"], row["DF1"]), (c2, d2, row["DA2"], row["DF2"])]:
        check(has_circle("PITCH", c, d / 2), f"{path}: pitch circle {d} at {c}")
        check(has_circle("PULLEY", c, da / 2), f"{path}: outside circle {da} at {c}")
        check(has_circle("PULLEY", c, df / 2), f"{path}: root circle {df} at {c}")

    # The belt's pitch line: two runs tangent to both pitch circles, the arcs on them.
    r1, r2 = d1 / 2, d2 / 2
    runs, length = 0, 0.0
    for line in msp.query('LINE[layer=="BELT"]'):
        (ax, ay), (bx, by) = (line.dxf.start.x, line.dxf.start.y), (line.dxf.end.x, line.dxf.end.y)
        seg = math.hypot(bx - ax, by - ay)

        def dist(px, py):
            return abs((bx - ax) * (ay - py) - (ax - px) * (by - ay)) / seg

        if near(dist(*c1), r1, 1e-6) and near(dist(*c2), r2, 1e-6):
            runs += 1
            length += seg
    check(runs == 2, f"{path}: {runs} runs tangent to both pitch circles")
    for arc in msp.query('ARC[layer=="BELT"]'):
        for c, r in [(c1, r1), (c2, r2)]:
            if near(arc.dxf.center.x, c[0], 1e-6) and near(arc.dxf.radius, r, 1e-6):
                sweep = (arc.dxf.end_angle - arc.dxf.start_angle) % 360
                length += math.radians(sweep) * r
                if c == c1:
                    # The table's ALFA: 180 - 57 (D2 - D1) / A; the drawing's the exact wrap angle.
                    x = (r2 - r1) / A
                    tol = 2 * math.degrees(math.asin(x) - x) + (360 / math.pi - 114) * x + 0.001
                    check(near(sweep, row["ALFA"], tol), f"{path}: wrap {sweep} against ALFA {row['ALFA']}")
    # The method's centre distance makes the belt around the pulleys longer than zp*p by at most
    # delta^4 / (6 A^3); the listed A, D1 and D2 are rounded to 3 decimals (2 * 0.0005 in A).
    delta = r2 - r1
    error = length - row["ZP"] * math.pi * module
    check(-0.002 <= error <= delta ** 4 / (6 * A ** 3) + 0.002,
          f"{path}: pitch line {length} against zp*p {row['ZP'] * math.pi * module}")

    # Z grooves per pulley, each from the outside circle, as wide as the profile's SH.
    profile = PROFILE[module]
    counts = {1: 0, 2: 0}
    for g in msp.query('LWPOLYLINE[layer=="TEETH"]'):
        pts = [(p[0], p[1]) for p in g.get_points("xy")]
        # The pulley whose outside circle the groove starts on.
        off1 = abs(math.hypot(pts[0][0] - c1[0], pts[0][1] - c1[1]) - row["DA1"] / 2)
        off2 = abs(math.hypot(pts[0][0] - c2[0], pts[0][1] - c2[1]) - row["DA2"] / 2)
        which = 1 if off1 < off2 else 2
        c, da = (c1, row["DA1"]) if which == 1 else (c2, row["DA2"])
        counts[which] += 1
        check(near(math.hypot(pts[0][0] - c[0], pts[0][1] - c[1]), da / 2, 1e-6), f"{path}: groove off the outside circle")
        check(near(math.hypot(pts[-1][0] - pts[0][0], pts[-1][1] - pts[0][1]), profile["SH"], 1e-6),
              f"{path}: groove width")
    check(counts == {1: z1, 2: z2}, f"{path}: grooves {counts} against {z1}, {z2}")
    notes = [t.dxf.text for t in msp.query('TEXT[layer=="TEETH"]')]
    check(notes == ["профиль впадин по значениям таблиц"], f"{path}: groove note {notes}")

    # The dimensions as the reader measures them.
    dims = {}
    for dim in msp.query("DIMENSION"):
        dims.setdefault(dim.dxf.layer, []).append(round(dim.get_measurement(), 6))
    check(sorted(dims.get("DIM", [])) == sorted([A, row["DA1"], row["DA2"]]), f"{path}: DIM values {dims.get('DIM')}")
    check(sorted(dims.get("SIDE", [])) == sorted([row["B0"], row["B0"], row["B"]]), f"{path}: SIDE values {dims.get('SIDE')}")
    for dim in msp.query("DIMENSION"):
        check(dim.get_geometry_block() is not None, f"{path}: a dimension without its block")
    # Every dimension a linear (rotated) one, its picture's two arrows with their tips on the ends of
    # the dimension line, pointing outwards at the extension lines.
    for dim in msp.query("DIMENSION"):
        check(dim.dimtype == 0, f"{path}: dimension type {dim.dimtype}")
        block = dim.get_geometry_block()
        if block is None:
            continue
        solids = list(block.query("SOLID"))
        check(len(solids) == 2, f"{path}: {len(solids)} arrows in {block.name}")
        if len(solids) != 2:
            continue
        tips = [(s_.dxf.vtx0.x, s_.dxf.vtx0.y) for s_ in solids]
        for s_, other in zip(solids, reversed(tips)):
            tip = (s_.dxf.vtx0.x, s_.dxf.vtx0.y)
            base = ((s_.dxf.vtx2.x + s_.dxf.vtx3.x) / 2, (s_.dxf.vtx2.y + s_.dxf.vtx3.y) / 2)
            check(math.dist(base, other) < math.dist(tip, other), f"{path}: an arrow of {block.name} points inwards")

    # The view from above: each pulley a rectangle B0 high and as wide as its outside circle, under
    # its own centre (0 and A), both on one line; the belt over both, B high.
    rects = []
    for pl in msp.query('LWPOLYLINE[layer=="SIDE"]'):
        xs = [p[0] for p in pl.get_points("xy")]
        ys = [p[1] for p in pl.get_points("xy")]
        rects.append(((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2, max(xs) - min(xs), max(ys) - min(ys)))
    pulleys = sorted(r for r in rects if near(r[3], row["B0"], 1e-6) and not near(r[3], row["B"], 1e-6))
    check(len(pulleys) == 2, f"{path}: side views {rects}")
    if len(pulleys) == 2:
        (x1, y1, w1, _), (x2, y2, w2, _) = pulleys
        check(near(x1, 0, 1e-6) and near(w1, row["DA1"], 1e-6), f"{path}: small pulley from above at {x1}, {w1} wide")
        check(near(x2, A, 1e-6) and near(w2, row["DA2"], 1e-6), f"{path}: large pulley from above at {x2}, {w2} wide")
        check(near(y1, y2, 1e-6), f"{path}: the pulleys from above on two lines {y1}, {y2}")

    # The header's tables: the count each gives (group 70 after the table's name) is the number of
    # its entries, read from the raw tags.
    with open(path, encoding="cp1251") as f:
        lines = [l.strip() for l in f.read().splitlines()]
    tags = list(zip(lines[0::2], lines[1::2]))
    i = 0
    while i < len(tags):
        if tags[i] == ("0", "TABLE"):
            name = tags[i + 1][1]
            j = i + 2
            count = None
            while tags[j][0] != "0":
                if tags[j][0] == "70" and count is None:
                    count = int(tags[j][1])
                j += 1
            entries = 0
            while tags[j] != ("0", "ENDTAB"):
                entries += tags[j][0] == "0"
                j += 1
            check(count == entries, f"{path}: table {name} gives {count} entries and holds {entries}")
            i = j
        i += 1

    texts = [t.dxf.text for t in msp.query('TEXT[layer=="TEXT"]')]
    want = f"zp = {row['ZP']}"
    check(len(texts) == 1 and texts[0].startswith("Ремень m = ") and want in texts[0] and "ОСТ 38 05114-76" in texts[0],
          f"{path}: belt text {texts}")
    return {"A": A, "grooves": (counts[1], counts[2]), "runs": runs, "length error": round(error, 6),
            "dims": dims}


os.makedirs(OUTDIR, exist_ok=True)
for power, speed, ratio, z1, rows in DRIVES:
    args = [TOOL, "calc", "--power", str(power), "--speed", str(speed), "--ratio", str(ratio), "--z1", str(z1)]
    listing = json.loads(subprocess.run(args + ["--format", "json"], check=True, capture_output=True, text=True).stdout)
    variants = listing["variants"]
    for n in rows:
        index = n if n > 0 else len(variants)
        path = os.path.join(OUTDIR, f"drive_{power}_{speed}_{ratio}_{z1}_{index}.dxf")
        subprocess.run(args + ["--dxf", path, "--variant", str(index)], check=True, capture_output=True)
        result = measure(path, listing, variants[index - 1], listing["module"])
        print(os.path.basename(path), result)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("every drawing measured as listed")
