"""Works out the expected values of the ISO 5296 drive tests from the CSV tables, apart from the program.

    python3 tests/support/expected_iso_drive.py data SECTION P N U Z1 [--ka KA] [--json]

Follows the method as data's reference README gives it (ISO 5295): d = z*P/pi, da = d - A2, v, P0 at
BS0, Pd = Ka*P; every standard length whose exact centre distance is at least (da1 + da2)/2 + HS;
for each, zm, Kz, the narrowest standard width with Kz*(b/BS0)^1.14*P0 >= Pd, Pr and Ft = 1000 P / v.
Plain Python floats, its own root finder (Newton on the pitch-line length), its own rounding.
Prints the drive and one line per candidate (or, with --json, one JSON object), or why it stops.
"""
import argparse
import csv
import json
import math
import sys


def table(folder, name):
    with open(f"{folder}/{name}.csv", newline="") as f:
        return list(csv.DictReader(f))


def round3(x):
    """Half away from zero at the third decimal."""
    return math.copysign(math.floor(abs(x) * 1000 + 0.5) / 1000, x)


def centre_distance(d1, d2, length):
    """The a at which 2 sqrt(a^2 - D^2) + pi (r1 + r2) + 2 D asin(D / a) = length, D = r2 - r1."""
    r1, r2 = d1 / 2, d2 / 2
    delta = r2 - r1

    def f(a):
        return 2 * math.sqrt(a * a - delta * delta) + math.pi * (r1 + r2) + 2 * delta * math.asin(delta / a) - length

    if delta > 0 and f(delta) >= 0:
        return None
    if delta == 0 and length <= math.pi * d1:
        return None
    # The first-order estimate, then Newton steps: f'(a) = 2 sqrt(a^2 - D^2) / a.
    a = max((length - math.pi * (r1 + r2)) / 2, delta * 1.0001)
    for _ in range(100):
        step = f(a) / (2 * math.sqrt(a * a - delta * delta) / a)
        a = max(a - step, (a + delta) / 2)
        if abs(step) < 1e-12 * a:
            break
    return a


def drive(data, code, power, speed, ratio, z1, ka):
    sections = {r["CODE"]: {k: (v if k == "CODE" else float(v)) for k, v in r.items()} for r in table(data, "iso_sections")}
    if code not in sections:
        return {"stop": "unknown section"}
    s = sections[code]
    bands = [(float(r["NMAX"]), int(r["ZMIN"])) for r in table(data, "iso_zmin") if r["CODE"] == code]
    zmin = next((z for nmax, z in bands if speed <= nmax), None)
    if zmin is None:
        return {"stop": "speed above the last band"}
    if z1 < zmin:
        return {"stop": f"z1 below ZMIN {zmin}"}
    z2 = round(z1 * ratio)   # ties to even, as Python rounds
    p = s["P"]
    d1, d2 = z1 * p / math.pi, z2 * p / math.pi
    da1, da2 = d1 - s["A2"], d2 - s["A2"]
    v = math.pi * d1 * speed / 60000
    p0 = (s["TA"] - s["MASS"] * v * v) * v / 1000
    pd = ka * power
    widths = [(float(r["B"]), r["WCODE"]) for r in table(data, "iso_widths") if r["CODE"] == code]
    a_min = (da1 + da2) / 2 + s["HS"]
    out = {"section": code, "Z1": z1, "Z2": z2, "ZMIN": zmin, "D1": round3(d1), "D2": round3(d2), "DA1": round3(da1),
           "DA2": round3(da2), "V": round3(v), "P0": round3(p0), "PD": round3(pd), "AMIN": a_min,
           "variants": [], "left_out": []}
    for r in table(data, "iso_lengths"):
        if r["CODE"] != code:
            continue
        lcode, zb = int(r["LCODE"]), int(r["TEETH"])
        a = centre_distance(d1, d2, zb * p)
        if a is None or a < a_min:
            continue
        if v > 33:
            out["left_out"].append((zb, "speed"))
            continue
        zm = math.floor(z1 * (0.5 - (d2 - d1) / (6 * a)))
        if zm < 1:
            out["left_out"].append((zb, "mesh"))
            continue
        kz = 1.0 if zm >= 6 else 1 - 0.2 * (6 - zm)
        chosen = next(((b, w) for b, w in widths if kz * (b / s["BS0"]) ** 1.14 * p0 >= pd), None)
        if chosen is None:
            out["left_out"].append((zb, "width"))
            continue
        b, wcode = chosen
        delta = (d2 - d1) / 2
        out["variants"].append({
            "SIGN": f"{lcode}{code}{wcode}", "LCODE": lcode, "ZB": zb, "L": round3(zb * p), "A": round3(a), "ZM": zm,
            "KZ": round3(kz), "B": round3(b), "WCODE": wcode, "PR": round3(kz * (b / s["BS0"]) ** 1.14 * p0),
            "FT": round3(1000 * power / v), "SPAN": round3(math.sqrt(a * a - delta * delta)),
            "ALFA": round3(180 - 2 * math.degrees(math.asin(delta / a)))})
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("data")
    parser.add_argument("section")
    parser.add_argument("power", type=float)
    parser.add_argument("speed", type=float)
    parser.add_argument("ratio", type=float)
    parser.add_argument("z1", type=int)
    parser.add_argument("--ka", type=float, default=1.0)
    parser.add_argument("--json", action="store_true")
    a = parser.parse_args()
    result = drive(a.data, a.section, a.power, a.speed, a.ratio, a.z1, a.ka)
    if a.json:
        json.dump(result, sys.stdout)
        print()
        return
    if "stop" in result:
        print("stops:", result["stop"])
        return
    print({k: v for k, v in result.items() if k not in ("variants", "left_out")})
    for variant in result["variants"]:
        print(variant)
    for left in result["left_out"]:
        print("left out:", left)


if __name__ == "__main__":
    main()
