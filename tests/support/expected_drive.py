"""Works out the expected values of the drive tests from the CSV tables, apart from the program.

    python3 tests/support/expected_drive.py data P N U Z1 [--module M] [--kd K] [--inside R] [--outside R]

Prints the admissible modules, the pulleys and one line per candidate belt (rounded to 3 decimals
as the variant table stores them), or why a candidate is left out. Written from the formulas of the
drive calculation, not from the program's code: plain Python floats, its own rounding.
"""
import argparse
import csv
import math


def table(folder, name):
    with open(f"{folder}/{name}.csv", newline="") as f:
        return [{k: float(v) for k, v in row.items()} for row in csv.DictReader(f)]


def round3(x):
    """Half away from zero, judging the two digits after the third decimal; says when it is close."""
    t = x * 1000 * 100
    q = math.trunc(math.trunc(t) / 100)
    r = math.trunc(t - q * 100)
    if abs(math.fmod(abs(t), 100) - 50) < 1e-12 * abs(t) + 1e-9:
        print(f"  (borderline rounding of {x!r})")
    if r >= 50:
        q += 1
    if r <= -50:
        q -= 1
    return q / 1000


def text(x):
    return f"{x:.3f}".rstrip("0").rstrip(".")


def nearest(x):
    return round(x)   # Python rounds ties to even


def modules(b23, p, n):
    ws = sorted({r["W"] for r in b23})
    lower = max(w for w in ws if w <= p)
    upper = min(w for w in ws if w >= p)
    w = upper if abs(p - lower) > abs(p - upper) else lower
    ns = sorted({r["N"] for r in b23 if r["W"] == w}, reverse=True)
    higher = min(s for s in ns if s >= n)
    lower_n = max(s for s in ns if s <= n)
    s = lower_n if abs(n - higher) > abs(n - lower_n) else higher
    return [r["M"] for r in b23 if r["W"] == w and r["N"] == s]


def drive_row(b24, m, n):
    rows = [r for r in b24 if r["M"] == m]
    if n < rows[0]["N1"]:
        return rows[0]
    if n > rows[-1]["N1"]:
        return rows[-1]
    for a, b in zip(rows, rows[1:]):
        if a["N1"] <= n <= b["N1"]:
            return b if abs(n - a["N1"]) > abs(n - b["N1"]) else a
    return rows[0]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("p", type=float)
    ap.add_argument("n", type=float)
    ap.add_argument("u", type=float)
    ap.add_argument("z1", type=int)
    ap.add_argument("--module", type=float)
    ap.add_argument("--kd", type=float, default=1.0)
    ap.add_argument("--inside", type=int, default=0)
    ap.add_argument("--outside", type=int, default=0)
    a = ap.parse_args()
    b21, b23, b24 = table(a.folder, "torv_b21"), table(a.folder, "torv_b23"), table(a.folder, "torv_b24")
    b25 = [int(r["ZP"]) for r in table(a.folder, "torv_b25")]
    b26 = [r["B"] for r in table(a.folder, "torv_b26")]

    ms = modules(b23, a.p, a.n)
    m = a.module if a.module else ms[0]
    d = drive_row(b24, m, a.n)
    prof = next(r for r in b21 if r["M"] == m)
    z1max = nearest(d["Z2MAX"] / a.u)
    print(f"modules {ms}; module {m}; pitch {round3(math.pi * m)}; Z1 range {int(d['Z1MIN'])} ~ {z1max}; "
          f"UMAX {d['UMAX']}; F01 {d['F01']}; Q {d['Q']}; LAMBDA {d['LAMBDA']}")

    p = math.pi * m
    z1 = a.z1
    z2 = nearest(z1 * a.u)
    d1, d2 = z1 * m, z2 * m
    k = 3 * m if m > 5 else 2 * m
    a0 = (d1 + d2) / 2 + k
    e = (z2 - z1) / 2 / math.pi
    estimate = e * e * p / a0 + 2 * a0 / p + (z1 + z2) / 2
    zpmax = int(prof["ZPMAX"])
    print(f"Z2 {z2}; D1 {round3(d1)}; D2 {round3(d2)}; a0 {a0}; estimate {estimate:.6f}; ZPMAX {zpmax}")

    q, lam = d["Q"] / 10000, d["LAMBDA"] / 10000
    v = math.pi * d1 * a.n / 60000
    cr = {0: 1.0, 1: 0.9, 2: 0.8}[a.inside]
    if a.outside:
        cr = 0.7
    print(f"V {v:.6f} m/s; centrifugal q V^2 {q * v * v:.6f} N/mm")
    for zp in b25:
        if not (estimate <= zp <= zpmax):
            continue
        s = zp - (z1 + z2) / 2
        disc = s * s - 8 * e * e
        if disc < 0:
            print(f"{zp}: left out, no centre distance")
            continue
        centre = p / 4 * (s + math.sqrt(disc))
        alpha = 180 - 57 * (d2 - d1) / centre
        z0 = nearest(z1 * alpha / 360)
        cz = 1.0 if z0 >= 6 else 1 - 0.2 * (6 - z0)
        allowed = d["F01"] * cz * cr
        useful = allowed - q * v * v
        if useful <= 0:
            print(f"{zp}: left out, [F] {allowed:.6f} N/mm, useful {useful:.6f}")
            continue
        ft = a.p * 1000 / v
        b = ft / useful * a.kd
        b = next((w for w in b26 if w > b), b)
        f0 = 1.2 * b * q * v * v * 10
        da1 = d1 - 2 * prof["SIGMA"] + 0.2 * ft / b * lam * z1
        da2 = d2 - 2 * prof["SIGMA"] + 0.2 * ft / b * lam * z2
        df1, df2 = da1 - 2 * prof["HH"], da2 - 2 * prof["HH"]
        values = [centre, zp * p, b, alpha, v, f0, ft, 1.1 * ft, b + m, da1, da2, df1, df2]
        print(f"{zp}, {z0}, " + ", ".join(text(round3(x)) for x in values))


if __name__ == "__main__":
    main()
