"""Every row of `toothedbelt explore` against `toothedbelt calc --z1 Z --module M` on a grid of drives.

    python3 explore_matches_calc.py TOOTHEDBELT

For each drive of the grid: explore's JSON and CSV say the same; its modules and tooth counts are
those calc admits (Z1MIN to the upper limit calc prints); each row sums up calc's list of that module
and count (or gives calc's reason where there is no belt); the best rows follow the ranking rule; the
exit code is 0 with a belt somewhere, 6 without; and the plot holds one point per count with a belt,
one cross per panel for each count without, a legend entry per module and titled axes.
"""
import csv
import io
import json
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TOOL = sys.argv[1]
SVG = "{http://www.w3.org/2000/svg}"

GRID = [
    # two modules, a belt at every count
    ["--power", "2.2", "--speed", "1000", "--ratio", "3"],
    # two modules; past some count no belt: no standard tooth count left, or no tension left
    ["--power", "0.75", "--speed", "6000", "--ratio", "1"],
    # the ratio is beyond one module's limit: its counts stop at the range check
    ["--power", "0.1", "--speed", "1000", "--ratio", "10.5"],
    # rollers and a load factor
    ["--power", "5.5", "--speed", "1450", "--ratio", "2", "--kd", "1.4", "--rollers-inside", "2", "--roller-outside", "1"],
    ["--power", "11", "--speed", "1500", "--ratio", "2.5", "--rollers-inside", "1", "--kd", "1.25"],
    ["--power", "0.37", "--speed", "3000", "--ratio", "1"],
    ["--power", "30", "--speed", "500", "--ratio", "4", "--rollers-inside", "1"],
]


def run(args):
    p = subprocess.run([TOOL] + args, capture_output=True)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


def calc_reason(err):
    """The library's message in calc's standard error, without the notes of belts left out."""
    lines = [line for line in err.split("\n") if not line.startswith("note: ")]
    return "\n".join(lines).rstrip("\n")


def number(text):
    return None if text == "" else float(text)


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def check_csv(drive, space, best):
    code, out, _ = run(["explore"] + drive + ["--format", "csv"])
    rows = list(csv.DictReader(io.StringIO(out, newline="")))
    check(len(rows) == len(space), f"{drive}: CSV holds {len(rows)} rows, JSON {len(space)}")
    keys = ["M", "Z1", "Z2", "D1", "D2", "V", "BELTS", "BMIN", "AMIN", "AMAX", "B0MIN"]
    for i, (c, j) in enumerate(zip(rows, space)):
        for k in keys:
            check(number(c[k]) == j[k], f"{drive}: CSV row {i} {k} {c[k]!r}, JSON {j[k]!r}")
        check(c["REASON"] == j.get("REASON", ""), f"{drive}: CSV row {i} REASON differs from JSON")
        rank = best.index(j) + 1 if j in best else ""
        check(c["BEST"] == str(rank), f"{drive}: CSV row {i} BEST {c['BEST']!r}, expected {rank!r}")


def check_plot(drive, space, modules):
    with tempfile.TemporaryDirectory() as folder:
        path = f"{folder}/space.svg"
        code, _, err = run(["explore"] + drive + ["--format", "csv", "--plot", path])
        check(code in (0, 6), f"{drive}: explore --plot exit {code}: {err}")
        root = ET.parse(path).getroot()
    groups = {(g.get("class"), g.get("data-module")): g for g in root.iter(SVG + "g")}
    texts = ["".join(t.itertext()) for t in root.iter(SVG + "text")]
    for m in modules:
        label = f"{m:g}"
        rows = [r for r in space if r["M"] == m]
        points = len(groups[("belts", label)].findall(SVG + "circle"))
        check(points == sum(r["BELTS"] > 0 for r in rows), f"{drive}: module {label}: {points} points in the plot")
        crosses = len(groups[("no-belt", label)].findall(SVG + "line"))
        check(crosses == 2 * 2 * sum(r["BELTS"] == 0 for r in rows), f"{drive}: module {label}: {crosses} cross strokes")
        check(f"m = {label} мм" in texts, f"{drive}: no legend entry for module {label}")
    for title in ("Z1", "BMIN, мм", "AMAX, мм"):
        check(any(title in t for t in texts), f"{drive}: no axis title with {title!r}")


def check_drive(drive):
    code, out, err = run(["explore"] + drive + ["--format", "json"])
    result = json.loads(out)
    space, best = result["space"], result["best"]
    with_belt = [r for r in space if r["BELTS"] > 0]
    check(code == (0 if with_belt else 6), f"{drive}: explore exit {code}")

    # The modules in calc's order; each module's counts are Z1MIN ... the upper limit, as calc gives them.
    modules = []
    for r in space:
        if r["M"] not in modules:
            modules.append(r["M"])
    listed = next(r for r in space if r["Z2"] is not None)
    code, out, _ = run(["calc"] + drive + ["--z1", str(listed["Z1"]), "--module", f"{listed['M']:g}", "--format", "json"])
    check([m for m in json.loads(out)["modules"] if m in modules] == modules, f"{drive}: modules {modules}")
    for m in modules:
        counts = [r["Z1"] for r in space if r["M"] == m]
        check(counts == list(range(counts[0], counts[-1] + 1)), f"{drive}: module {m}: counts {counts}")
        if all(r["Z2"] is None for r in space if r["M"] == m):
            continue   # an earlier range stops calc before the tooth count's
        for z1, inside in ((counts[0] - 1, False), (counts[0], True), (counts[-1], True), (counts[-1] + 1, False)):
            code, _, err = run(["calc"] + drive + ["--z1", str(z1), "--module", f"{m:g}"])
            if inside:
                check("малом шкиве должно быть" not in err, f"{drive}: module {m}: Z1 {z1} out of calc's range")
            else:
                check(code == 3 and "малом шкиве должно быть" in err, f"{drive}: module {m}: Z1 {z1} within calc's range")

    for r in space:
        args = ["calc"] + drive + ["--z1", str(r["Z1"]), "--module", f"{r['M']:g}", "--format", "json"]
        code, out, err = run(args)
        where = f"{drive} M {r['M']} Z1 {r['Z1']}"
        if r["Z2"] is None:
            # calc stops at a range check: no list, its message is the reason
            check(code == 3 and out == "", f"{where}: calc exit {code}")
            check(r["BELTS"] == 0 and r["REASON"] == calc_reason(err), f"{where}: reason {r.get('REASON')!r} vs {err!r}")
            continue
        c = json.loads(out)
        for k in ("Z2", "D1", "D2"):
            check(r[k] == c[k], f"{where}: {k} {r[k]} vs calc {c[k]}")
        variants = c["variants"]
        check(r["BELTS"] == len(variants), f"{where}: BELTS {r['BELTS']} vs calc {len(variants)}")
        if not variants:
            check(code == 6, f"{where}: calc exit {code}")
            check(r["REASON"] == calc_reason(err), f"{where}: reason {r.get('REASON')!r} vs {err!r}")
            check(all(r[k] is None for k in ("BMIN", "AMIN", "AMAX", "B0MIN")), f"{where}: figures without a belt")
            continue
        check(code == 0 and "REASON" not in r, f"{where}: calc exit {code}, row {r}")
        check({v["V"] for v in variants} == {r["V"]}, f"{where}: V {r['V']}")
        expected = {"BMIN": min(v["B"] for v in variants), "AMIN": min(v["A"] for v in variants),
                    "AMAX": max(v["A"] for v in variants), "B0MIN": min(v["B0"] for v in variants)}
        for k, v in expected.items():
            check(r[k] == v, f"{where}: {k} {r[k]} vs {v} from calc")

    # The most compact: smallest D2, then the narrowest belt, then the space's order; three at most.
    ranked = sorted((i for i in range(len(space)) if space[i]["BELTS"] > 0),
                    key=lambda i: (space[i]["D2"], space[i]["BMIN"], i))
    expected = [space[i] for i in ranked][:3]
    check(best == expected, f"{drive}: best {best} vs {expected}")
    check_csv(drive, space, best)
    check_plot(drive, space, modules)
    return len(space)


rows = sum(check_drive(d) for d in GRID)
for f in failures[:40]:
    print(f)
print(f"{rows} rows over {len(GRID)} drives, {len(failures)} failures")
sys.exit(1 if failures or rows < 300 else 0)
