"""The 3D model of a designed drive, read by an independent STEP reader (Debian's freecad-python3,
built on Open CASCADE).

run as: STEP_TOOL=toothedbelt STEP_OUT=OUTDIR QT_QPA_PLATFORM=offscreen freecadcmd check_drive_step.py
(freecadcmd takes its further arguments as files to open, so the arguments come as variables.)

Runs the tool for a few drives, writes one listed row's model with --step, and measures what the file
holds against the row the tool listed (its JSON) and the profile row of data/torv_b21.csv, every
expected value worked out here from those: three valid solids; each pulley's outside and root
cylinders, a root face per groove, its width, its axis (the large one at AX = k * AEX, AEX solved
here from the pitch line's length); the volumes against the areas of the profiles; the belt in mesh
(hardly any common volume with a pulley, touching it); the products' names and the description.
"""
import csv
import json
import math
import os
import re
import subprocess
import sys
import traceback

import Part

TOOL, OUTDIR = os.environ["STEP_TOOL"], os.environ["STEP_OUT"]
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from belt_geometry import exact_centre_distance  # noqa: E402
PROFILE = {float(r["M"]): {k: float(v) for k, v in r.items()}
           for r in csv.DictReader(open(os.path.join(SOURCE, "data", "torv_b21.csv")))}
DRIVES = [  # power kW, speed rpm, ratio, small-pulley teeth, the row, bores of the small and large pulley
    (5.5, 1450, 2, 20, 1, 30, 60),
    (0.3, 3000, 1.5, 15, -1, 0, 0),
    (10, 970, 4, 23, 2, 0, 40),
]
ISO = {r["CODE"]: {k: (v if k == "CODE" else float(v)) for k, v in r.items()}
       for r in csv.DictReader(open(os.path.join(SOURCE, "data", "iso_sections.csv")))}
ISO_DRIVES = [  # section, power kW, speed rpm, ratio, small-pulley teeth, Ka, the row
    ("H", 5.5, 1450, 2, 20, 1.4, 2),
    ("XL", 0.03, 1450, 2, 12, 1.4, 1),
]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def three_valid_solids(path):
    """The file as the reader reads it, when it holds three solids; every solid checked by the reader."""
    shape = Part.read(path)
    check(len(shape.Solids) == 3, f"{path}: {len(shape.Solids)} solids")
    if len(shape.Solids) != 3:
        return None
    for so in shape.Solids:
        check(so.isValid(), f"{path}: an invalid solid")
        try:
            so.check(True)
        except Exception as e:  # the reader's own finding
            failures.append(f"{path}: check: {e}")
    return shape


def segment(r, chord):
    """The area between a circle of radius r and a chord of it."""
    angle = 2 * math.asin(chord / 2 / r)
    return r * r / 2 * (angle - math.sin(angle))


def groove_area(da, df, profile):
    """One groove: SH wide across on the outside circle, flanks GAMMA apart, down to the root circle."""
    ra, rf = da / 2, df / 2
    h, t = profile["SH"] / 2, math.tan(math.radians(profile["GAMMA"] / 2))
    mouth = math.sqrt(ra * ra - h * h)
    # The flank y = h - (mouth - x) t meets the root circle x^2 + y^2 = rf^2.
    c = h - mouth * t
    x = (-c * t + math.sqrt(c * c * t * t - (1 + t * t) * (c * c - rf * rf))) / (1 + t * t)
    y = c + x * t
    # The quadrilateral of the four corners, the outside circle's cap over the mouth, less the root
    # circle's cap under the bottom.
    quad = (h + y) * (mouth - x)
    return quad + segment(ra, 2 * h) - segment(rf, 2 * y)


def product_names(text):
    def decode(s):
        return re.sub(r"\\X2\\((?:[0-9A-F]{4})+)\\X0\\",
                      lambda m: "".join(chr(int(m.group(1)[i:i + 4], 16)) for i in range(0, len(m.group(1)), 4)),
                      s).replace("''", "'")
    return [decode(m) for m in re.findall(r"=PRODUCT\('[^']*','((?:[^']|'')*)'", text)], decode(text)


def cylinders(solid):
    return [(f, f.Surface) for f in solid.Faces if type(f.Surface).__name__ == "Cylinder"]


def belt_on_pulleys(path, belt, pulleys, result):
    """The belt touches each pulley and shares almost nothing of it (the teeth sit in the grooves)."""
    for i, pulley in enumerate(pulleys):
        common = belt.common(pulley).Volume
        distance = belt.distToShape(pulley)[0]
        check(common < 5e-3 * belt.Volume, f"{path}: belt and pulley {i + 1} share {common} mm3")
        check(distance < 0.05, f"{path}: belt {distance} mm off pulley {i + 1}")
        result[f"common {i + 1} %"] = round(100 * common / belt.Volume, 5)
        result[f"distance {i + 1}"] = round(distance, 6)


def measure(path, listing, row, bores):
    module = listing["module"]
    profile = PROFILE[module]
    z = (listing["Z1"], listing["Z2"])
    d = (listing["D1"], listing["D2"])
    da, df = (row["DA1"], row["DA2"]), (row["DF1"], row["DF2"])
    sigma, s, h, hr, gamma = profile["SIGMA"], profile["S"], profile["H"], profile["HR"], profile["GAMMA"]
    pitch = math.pi * module
    aex = exact_centre_distance(d[0], d[1], row["ZP"] * pitch)
    k = (da[0] / 2 + sigma) / (d[0] / 2)
    ax = k * aex
    centres = ((0.0, 0.0), (ax, 0.0))

    shape = three_valid_solids(path)
    if shape is None:
        return {}
    # Which solid is which: the belt is the one b wide; the small pulley's box is about the origin.
    by_width = sorted(shape.Solids, key=lambda so: abs(so.BoundBox.ZLength - row["B"]))
    belt = by_width[0]
    pulleys = sorted(by_width[1:], key=lambda so: so.BoundBox.Center.x)

    result = {"AX": round(ax, 4)}
    for i, pulley in enumerate(pulleys):
        name = f"{path}: pulley {i + 1}"
        faces = cylinders(pulley)
        outside = [f for f, c in faces if abs(c.Radius - da[i] / 2) <= 1e-4]
        root = [f for f, c in faces if abs(c.Radius - df[i] / 2) <= 1e-4]
        check(len(outside) >= 1, f"{name}: no cylinder of da/2 = {da[i] / 2}")
        check(len(root) == z[i], f"{name}: {len(root)} faces of df/2 = {df[i] / 2} against Z = {z[i]}")
        bore = [f for f, c in faces if bores[i] and abs(c.Radius - bores[i] / 2) <= 1e-6]
        check(len(bore) == (2 if bores[i] else 0), f"{name}: bore faces {len(bore)}")
        check(len(faces) == len(outside) + len(root) + len(bore), f"{name}: other cylinders")
        for f, c in faces:
            on_axis = math.hypot(c.Center.x - centres[i][0], c.Center.y - centres[i][1]) <= 1e-3
            check(on_axis and abs(abs(c.Axis.z) - 1) < 1e-12, f"{name}: a cylinder off the axis {centres[i]}: {c.Center}")
        check(abs(pulley.BoundBox.ZLength - row["B0"]) <= 1e-3 and abs(pulley.BoundBox.Center.z) <= 1e-3,
              f"{name}: width {pulley.BoundBox.ZLength} against B0 {row['B0']}")
        area = math.pi * (da[i] / 2) ** 2 - z[i] * groove_area(da[i], df[i], profile) - math.pi * (bores[i] / 2) ** 2
        expected = row["B0"] * area
        check(abs(pulley.Volume - expected) <= 1e-3 * expected, f"{name}: volume {pulley.Volume} against {expected}")
        result[f"V{i + 1} error"] = round(pulley.Volume / expected - 1, 6)

    check(abs(belt.BoundBox.ZLength - row["B"]) <= 1e-3 and abs(belt.BoundBox.Center.z) <= 1e-3,
          f"{path}: belt width {belt.BoundBox.ZLength} against b {row['B']}")
    # The band around its pitch line (an offset closed convex line of length zp k p), and zp teeth
    # of S at the root, H high, flanks GAMMA apart.
    length = row["ZP"] * k * pitch
    back = hr - h - sigma
    band = (back + sigma) * length + math.pi * (back * back - sigma * sigma)
    tooth = h * (s - h * math.tan(math.radians(gamma / 2)))
    expected = row["B"] * (band + row["ZP"] * tooth)
    check(abs(belt.Volume - expected) <= 1e-2 * expected, f"{path}: belt volume {belt.Volume} against {expected}")
    result["belt V error"] = round(belt.Volume / expected - 1, 6)
    # Its roots on the small pulley's outside circle, its back over it.
    radii = [c.Radius for f, c in cylinders(belt)]
    check(any(abs(r - da[0] / 2) <= 1e-4 for r in radii), f"{path}: belt roots off da1/2")
    check(any(abs(r - (k * d[0] / 2 + back)) <= 1e-4 for r in radii), f"{path}: belt back off its offset")
    belt_on_pulleys(path, belt, pulleys, result)

    names, text = product_names(open(path, encoding="latin-1").read())
    m = f"{module:g}"
    want = [f"Шкив z1 = {z[0]}, m = {m}", f"Шкив z2 = {z[1]}, m = {m}", f"Ремень m = {m}, zp = {row['ZP']}, b = {row['B']:g}"]
    for n in want:
        check(n in names, f"{path}: no product named {n} in {names}")
    check(len(names) == 4, f"{path}: products {names}")
    description = re.search(r"FILE_DESCRIPTION\(\((.*?)\),'2;1'\)", text, re.S)
    check(description is not None, f"{path}: no description")
    if description:
        values = dict(re.findall(r"\b(A|AEX|AX) = ([0-9.]+)", description.group(1)))
        check(abs(float(values.get("A", "nan")) - row["A"]) <= 1e-3, f"{path}: A in {values}")
        check(abs(float(values.get("AEX", "nan")) - aex) <= 1e-4, f"{path}: AEX in {values} against {aex}")
        check(abs(float(values.get("AX", "nan")) - ax) <= 1e-4, f"{path}: AX in {values} against {ax}")
        # AEX a little short of AX, and within 2 mm of the approximate A.
        check(0 < ax - aex < 2e-3 * aex and abs(row["A"] - aex) < 2, f"{path}: A {row['A']}, AEX {aex}, AX {ax}")
    check("SI_UNIT(.MILLI.,.METRE.)" in text, f"{path}: not millimetres")
    return result


def measure_iso(path, listing, row):
    """An ISO 5296 belt's model: the pulleys' straight-sided ISO 5294 grooves (BW, HG, PHI) below the
    outside circle d - A2, both pulleys as wide as the belt, the belt's land on the outside circles, so
    k = 1 and AX = AEX, its teeth of the section in mesh."""
    sec = ISO[listing["section"]]
    z = (listing["Z1"], listing["Z2"])
    d = (listing["D1"], listing["D2"])
    da = (listing["DA1"], listing["DA2"])
    df = tuple(x - 2 * sec["HG"] for x in da)
    b = row["B"]
    aex = exact_centre_distance(d[0], d[1], row["ZB"] * sec["P"])
    shape = three_valid_solids(path)
    if shape is None:
        return {}
    # Every solid is b wide: the belt is the one whose box holds both pulleys' centres.
    for so in shape.Solids:
        check(abs(so.BoundBox.ZLength - b) <= 1e-3 and abs(so.BoundBox.Center.z) <= 1e-3, f"{path}: width {so.BoundBox.ZLength}")
    solids = list(shape.Solids)
    at = max(range(3), key=lambda i: solids[i].BoundBox.XLength)
    belt = solids[at]
    pulleys = sorted([so for i, so in enumerate(solids) if i != at], key=lambda so: so.BoundBox.Center.x)
    groove = {"SH": sec["BW"] + 2 * sec["HG"] * math.tan(math.radians(sec["PHI"])), "GAMMA": 2 * sec["PHI"]}
    result = {"AX": round(aex, 4)}
    for i, pulley in enumerate(pulleys):
        name = f"{path}: pulley {i + 1}"
        faces = cylinders(pulley)
        check(any(abs(c.Radius - da[i] / 2) <= 1e-4 for f, c in faces), f"{name}: no cylinder of da/2 = {da[i] / 2}")
        root = [f for f, c in faces if abs(c.Radius - df[i] / 2) <= 1e-4]
        check(len(root) == z[i], f"{name}: {len(root)} faces of df/2 against Z = {z[i]}")
        centre = (0.0, 0.0) if i == 0 else (aex, 0.0)
        for f, c in faces:
            check(math.hypot(c.Center.x - centre[0], c.Center.y - centre[1]) <= 1e-3, f"{name}: a cylinder off {centre}")
        expected = b * (math.pi * (da[i] / 2) ** 2 - z[i] * groove_area(da[i], df[i], groove))
        check(abs(pulley.Volume - expected) <= 1e-3 * expected, f"{name}: volume {pulley.Volume} against {expected}")
        result[f"V{i + 1} error"] = round(pulley.Volume / expected - 1, 6)
    sigma, back = sec["A2"] / 2, sec["HS"] - sec["HT"] - sec["A2"] / 2
    length = row["ZB"] * sec["P"]
    band = (back + sigma) * length + math.pi * (back * back - sigma * sigma)
    tooth = sec["HT"] * (sec["S"] - sec["HT"] * math.tan(math.radians(sec["ANGLE"] / 2)))
    expected = b * (band + row["ZB"] * tooth)
    check(abs(belt.Volume - expected) <= 1e-2 * expected, f"{path}: belt volume {belt.Volume} against {expected}")
    result["belt V error"] = round(belt.Volume / expected - 1, 6)
    belt_on_pulleys(path, belt, pulleys, result)
    names, _ = product_names(open(path, encoding="latin-1").read())
    sign = row["SIGN"]
    for n in [f"Шкив z1 = {z[0]}, {sign}", f"Шкив z2 = {z[1]}, {sign}", f"Ремень {sign}, zp = {row['ZB']}, b = {b:g}"]:
        check(n in names, f"{path}: no product named {n} in {names}")
    return result


try:
    os.makedirs(OUTDIR, exist_ok=True)
    for section, power, speed, ratio, z1, ka, n in ISO_DRIVES:
        args = [TOOL, "calc", "--standard", "iso", "--section", section, "--power", str(power), "--speed", str(speed),
                "--ratio", str(ratio), "--z1", str(z1), "--kd", str(ka)]
        listing = json.loads(subprocess.run(args + ["--format", "json"], check=True, capture_output=True,
                                            text=True).stdout)
        path = os.path.join(OUTDIR, f"iso_{section}_{power}_{speed}_{ratio}_{z1}_{n}.step")
        subprocess.run(args + ["--step", path, "--variant", str(n)], check=True, capture_output=True)
        print(os.path.basename(path), measure_iso(path, listing, listing["variants"][n - 1]), flush=True)
    for power, speed, ratio, z1, n, bore1, bore2 in DRIVES:
        args = [TOOL, "calc", "--power", str(power), "--speed", str(speed), "--ratio", str(ratio), "--z1", str(z1)]
        listing = json.loads(subprocess.run(args + ["--format", "json"], check=True, capture_output=True,
                                            text=True).stdout)
        variants = listing["variants"]
        index = n if n > 0 else len(variants)
        path = os.path.join(OUTDIR, f"drive_{power}_{speed}_{ratio}_{z1}_{index}.step")
        bores = []
        for option, bore in (("--bore1", bore1), ("--bore2", bore2)):
            bores += [option, str(bore)] if bore else []
        subprocess.run(args + ["--step", path, "--variant", str(index)] + bores, check=True, capture_output=True)
        result = measure(path, listing, variants[index - 1], (bore1, bore2))
        print(os.path.basename(path), result, flush=True)
except Exception:
    failures.append(traceback.format_exc())

if failures:
    print("\n".join(failures), flush=True)
    sys.exit(1)
print("every model measured as listed", flush=True)
sys.exit(0)
