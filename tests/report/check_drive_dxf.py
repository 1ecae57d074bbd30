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


ISO = {r["CODE"]: {k: (v if k == "CODE" else float(v)) for k, v in r.items()}
       for r in csv.DictReader(open(os.path.join(SOURCE, "data", "iso_sections.csv")))}
ISO_DRIVES = [  # section, power kW, speed rpm, ratio, small-pulley teeth, Ka, the rows to draw
    ("H", 5.5, 1450, 2, 20, 1.4, [1, -1]),
    ("XL", 0.03, 1450, 2, 12, 1.4, [3]),
    ("XXH", 30, 1160, 1.6, 26, 1.3, [1]),
]


def measure_iso(path, drive, row):
    """An ISO belt's drawing: outside circles d - A2, grooves HG deep with flanks at PHI and the
    section's radii, the belt's back and land from the section, its ZB teeth meshing in the grooves,
    the pitch line ZB*P long."""
    doc, auditor = recover.readfile(path)
    check(not auditor.has_errors, f"{path}: audit errors {[str(e) for e in auditor.errors]}")
    s = ISO[drive["section"]]
    msp = doc.modelspace()
    A = row["A"]
    c1, c2 = (0.0, 0.0), (A, 0.0)
    d1, d2 = drive["D1"], drive["D2"]
    circles = [(e.dxf.layer, e.dxf.center.x, e.dxf.center.y, e.dxf.radius) for e in msp.query("CIRCLE")]

    def has(layer, c, r, tol=2e-3):
        return any(l == layer and near(x, c[0], 1e-6) and near(y, c[1], 1e-6) and near(rr, r, tol) for l, x, y, rr in circles)

    for c, d, z in [(c1, d1, drive["Z1"]), (c2, d2, drive["Z2"])]:
        da = d - s["A2"]
        check(has("PITCH", c, d / 2), f"{path}: pitch circle {d}")
        check(has("PULLEY", c, da / 2), f"{path}: outside circle d - A2 = {da}")
        check(has("PULLEY", c, da / 2 - s["HG"]), f"{path}: root circle HG below it")
    counts = {1: 0, 2: 0}
    for g in msp.query('LWPOLYLINE[layer=="TEETH"]'):
        pts = [(p[0], p[1]) for p in g.get_points("xy")]
        off1 = abs(math.hypot(pts[0][0] - c1[0], pts[0][1]) - (d1 - s["A2"]) / 2)
        off2 = abs(math.hypot(pts[0][0] - c2[0], pts[0][1]) - (d2 - s["A2"]) / 2)
        which = 1 if off1 < off2 else 2
        c, d = (c1, d1) if which == 1 else (c2, d2)
        ra = (d - s["A2"]) / 2
        counts[which] += 1
        radii = [math.hypot(x - c[0], y - c[1]) for x, y in pts]
        check(near(radii[0], ra, 1e-3) and near(radii[-1], ra, 1e-3), f"{path}: groove ends off the outside circle")
        # Along the groove's axis (through the middle of its mouth) its bottom lies HG below the outside circle.
        mx, my = (pts[0][0] + pts[-1][0]) / 2 - c[0], (pts[0][1] + pts[-1][1]) / 2 - c[1]
        ux, uy = mx / math.hypot(mx, my), my / math.hypot(mx, my)
        along = [(x - c[0]) * ux + (y - c[1]) * uy for x, y in pts]
        check(near(ra - min(along), s["HG"], 1e-6) and max(radii) <= ra + 1e-6, f"{path}: groove depth {ra - min(along)}")
        # The rounded edges widen the mouth beyond the straight flanks' BW + 2 HG tan(PHI).
        mouth = math.hypot(pts[-1][0] - pts[0][0], pts[-1][1] - pts[0][1])
        straight = s["BW"] + 2 * s["HG"] * math.tan(math.radians(s["PHI"]))
        check(straight < mouth < straight + 2 * s["RT"] + 1e-6, f"{path}: mouth {mouth} against {straight}")
        # The flat of the bottom lies on the root circle between the bottom radii: narrower than BW.
        bottom = [p for p, a in zip(pts, along) if near(a, ra - s["HG"], 1e-6)]
        check(len(bottom) >= 2, f"{path}: no bottom on the root circle")
        if len(bottom) >= 2:
            flat = math.hypot(bottom[-1][0] - bottom[0][0], bottom[-1][1] - bottom[0][1])
            check(flat < s["BW"], f"{path}: bottom {flat} not narrower than BW {s['BW']}")
    check(counts == {1: drive["Z1"], 2: drive["Z2"]}, f"{path}: grooves {counts}")
    # The belt: its back HS - HT - A2/2 outside the pitch line, its land A2/2 inside it.
    radii = sorted({round(a.dxf.radius, 6) for a in msp.query('ARC[layer=="BELT"]') if near(a.dxf.center.x, 0, 1e-6)})
    back, land = s["HS"] - s["HT"] - s["A2"] / 2, s["A2"] / 2
    want = sorted({round(d1 / 2, 6), round(d1 / 2 + back, 6), round(d1 / 2 - land, 6)})
    check(all(near(a, b, 2e-3) for a, b in zip(radii, want)) and len(radii) == 3, f"{path}: belt radii {radii} against {want}")
    # ZB teeth, each HT deep from the land; every tooth in a wrap sits on a groove's axis of its pulley.
    axes = {1: [], 2: []}
    for g in msp.query('LWPOLYLINE[layer=="TEETH"]'):
        pts = [(p[0], p[1]) for p in g.get_points("xy")]
        which = 1 if math.hypot(*pts[0]) < math.hypot(pts[0][0] - A, pts[0][1]) else 2
        c = c1 if which == 1 else c2
        mid = ((pts[0][0] + pts[-1][0]) / 2 - c[0], (pts[0][1] + pts[-1][1]) / 2 - c[1])
        axes[which].append(math.degrees(math.atan2(mid[1], mid[0])))
    teeth = [[(p[0], p[1]) for p in t.get_points("xy")] for t in msp.query('LWPOLYLINE[layer=="BELT"]')]
    check(len(teeth) == row["ZB"], f"{path}: {len(teeth)} belt teeth against ZB {row['ZB']}")
    wrapped = {1: 0, 2: 0}
    beta = math.degrees(math.asin((d2 - d1) / 2 / A))
    # The wraps, counter-clockwise, half a groove's step in from the tangent points, where the teeth
    # entering and leaving lie on the straight runs.
    wraps = {1: (c1, d1, 90 + beta, 180 - 2 * beta, 360 / drive["Z1"]),
             2: (c2, d2, -90 - beta, 180 + 2 * beta, 360 / drive["Z2"])}
    for tooth in teeth:
        cx, cy = sum(p[0] for p in tooth) / len(tooth), sum(p[1] for p in tooth) / len(tooth)
        for which, (c, d, start, sweep, step) in wraps.items():
            angle = math.degrees(math.atan2(cy - c[1], cx - c[0]))
            if not step / 2 < (angle - start) % 360 < sweep - step / 2 or math.hypot(cx - c[0], cy - c[1]) > d / 2:
                continue
            # Along the line from the pulley's centre through the tooth's middle, A2/2 + HT deep.
            n = math.hypot(cx - c[0], cy - c[1])
            depth = d / 2 - min(((x - c[0]) * (cx - c[0]) + (y - c[1]) * (cy - c[1])) / n for x, y in tooth)
            check(near(depth, land + s["HT"], 1e-6), f"{path}: tooth {depth} deep at pulley {which}")
            # The rounded A, D1 and D2 move the last teeth by less than 0.1 degree; a wrong phase
            # would put them up to half a groove's step off.
            off = min(abs((angle - axis + 180) % 360 - 180) for axis in axes[which])
            check(off < 0.1, f"{path}: a tooth {off} degrees off the groove axis of pulley {which}")
            wrapped[which] += 1
    alfa = row["ALFA"]
    check(abs(wrapped[1] - drive["Z1"] * alfa / 360) <= 2, f"{path}: {wrapped[1]} teeth in the small wrap of {alfa}")
    check(abs(wrapped[2] - drive["Z2"] * (360 - alfa) / 360) <= 2, f"{path}: {wrapped[2]} teeth in the large wrap")
    # The pitch line around both pitch circles is ZB*P long: the centre distance is the exact one.
    length = 0.0
    for line in msp.query('LINE[layer=="BELT"]'):
        seg = math.hypot(line.dxf.end.x - line.dxf.start.x, line.dxf.end.y - line.dxf.start.y)
        ax, ay, bx, by = line.dxf.start.x, line.dxf.start.y, line.dxf.end.x, line.dxf.end.y
        if near(abs((bx - ax) * ay - ax * (by - ay)) / seg, d1 / 2, 1e-3):
            length += seg
    for arc in msp.query('ARC[layer=="BELT"]'):
        for c, r in [(c1, d1 / 2), (c2, d2 / 2)]:
            if near(arc.dxf.center.x, c[0], 1e-6) and near(arc.dxf.radius, r, 1e-6):
                length += math.radians((arc.dxf.end_angle - arc.dxf.start_angle) % 360) * r
    check(near(length, row["ZB"] * s["P"], 0.01), f"{path}: pitch line {length} against ZB*P {row['ZB'] * s['P']}")
    dims = sorted(round(d.get_measurement(), 6) for d in msp.query('DIMENSION[layer=="DIM"]'))
    check(dims == sorted([A, row["DA1"] if "DA1" in row else drive["DA1"], drive["DA2"]]), f"{path}: DIM values {dims}")
    texts = [t.dxf.text for t in msp.query('TEXT[layer=="TEXT"]')]
    check(texts == [f"Ремень {row['SIGN']} ISO 5296, zb = {row['ZB']}, b = {row['B']:g}, Lp = {row['L']:g}"],
          f"{path}: belt text {texts}")
    return {"A": A, "grooves": (counts[1], counts[2]), "teeth in the wraps": (wrapped[1], wrapped[2]),
            "pitch line": round(length, 4)}


os.makedirs(OUTDIR, exist_ok=True)
for section, power, speed, ratio, z1, ka, rows in ISO_DRIVES:
    args = [TOOL, "calc", "--standard", "iso", "--section", section, "--power", str(power), "--speed", str(speed),
            "--ratio", str(ratio), "--z1", str(z1), "--kd", str(ka)]
    listing = json.loads(subprocess.run(args + ["--format", "json"], check=True, capture_output=True, text=True).stdout)
    variants = listing["variants"]
    for n in rows:
        index = n if n > 0 else len(variants)
        path = os.path.join(OUTDIR, f"iso_{section}_{power}_{speed}_{ratio}_{z1}_{index}.dxf")
        subprocess.run(args + ["--dxf", path, "--variant", str(index)], check=True, capture_output=True)
        print(os.path.basename(path), measure_iso(path, listing, variants[index - 1]))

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
