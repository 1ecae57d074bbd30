"""Runs the command-line tool of the native, the 32-bit and the 64-bit Windows build on the same
drives and requires the same output from all three, byte for byte: modules, pulleys and every
variant as the variant table stores them, the messages and the exit code.

Usage: compare_variant_tables.py NATIVE_TOOL WIN32_TOOL WIN64_TOOL WINE_RUNNER
The two Windows tools run through WINE_RUNNER (the 64-bit prefix runs 32-bit programs as well).
A tool that is not built is reported and the test is skipped (exit 77), unless the environment
sets TB_CROSS_CHECK_REQUIRED, as the CI script does.
"""
import concurrent.futures
import itertools
import json
import os
import subprocess
import sys

SKIPPED = 77


def drives():
    """A grid of drives over both profiles; rollers and load factor take turns along it."""
    rollers = [("0", "0"), ("1", "0"), ("2", "0"), ("0", "1"), ("2", "1")]
    factors = ["1", "1.4", "1.85", "2.3"]
    grid = itertools.product(["0.2", "0.75", "2.2", "5.5", "11", "22"], ["500", "960", "1450", "2900"],
                             ["1.6", "3.15"], ["18", "28"], ["1", "2"])
    for i, (power, speed, ratio, z1, profile) in enumerate(grid):
        inside, outside = rollers[i % len(rollers)]
        yield ["calc", "--power", power, "--speed", speed, "--ratio", ratio, "--z1", z1, "--profile", profile,
               "--rollers-inside", inside, "--roller-outside", outside, "--kd", factors[i % len(factors)]]
    # The ISO belts: every section, with fewer and more than six teeth in mesh, in JSON and as a table.
    iso = [("MXL", "0.02", "3000", "2", "16"), ("XL", "0.03", "1450", "2", "12"), ("L", "0.3", "1450", "4", "14"),
           ("H", "5.5", "1450", "2", "20"), ("H", "1.5", "860", "5", "14"), ("XH", "22", "970", "2", "26"),
           ("XXH", "30", "1160", "1.6", "26"), ("H", "11", "970", "3", "24")]
    for i, (section, power, speed, ratio, z1) in enumerate(iso):
        yield ["calc", "--standard", "iso", "--section", section, "--power", power, "--speed", speed, "--ratio", ratio,
               "--z1", z1, "--kd", factors[i % len(factors)], "--format", "json" if i % 2 else "table"]
    yield ["explore", "--standard", "iso", "--power", "3", "--speed", "1450", "--ratio", "2", "--kd", "1.5",
           "--format", "csv"]
    # Inputs outside the ranges and a module that is not admissible: the messages must agree too.
    yield ["calc", "--power", "50", "--speed", "1000", "--ratio", "3", "--z1", "18"]
    yield ["calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "9"]
    yield ["calc", "--power", "2.2", "--speed", "1000", "--ratio", "3", "--z1", "18", "--module", "0.75"]


def run(command):
    done = subprocess.run(command, capture_output=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


def windows_text(output):
    """The Windows console stream writes each line feed as CR LF."""
    return output.replace(b"\r\n", b"\n")


def main():
    native, win32, win64, runner = sys.argv[1:5]
    missing = [tool for tool in (native, win32, win64) if not os.path.isfile(tool)]
    if missing:
        print("not built: " + ", ".join(missing) + " (build the native, win32 and win64 presets first)")
        return 1 if os.environ.get("TB_CROSS_CHECK_REQUIRED") else SKIPPED

    cases = [args + ["--format", "json"] for args in drives()]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        reference = list(pool.map(lambda args: run([native] + args), cases))
        # A drive with several admissible modules is also computed with its last one.
        for args, (code, out, _) in list(zip(cases, reference)):
            modules = json.loads(out)["modules"] if code == 0 else []
            if len(modules) > 1:
                cases.append(args + ["--module", repr(modules[-1])])
                reference.append(run([native] + cases[-1]))
        builds = {name: list(pool.map(lambda args: run([runner, exe] + args), cases))
                  for name, exe in (("win32", win32), ("win64", win64))}

    failures = 0
    rows = 0
    for i, args in enumerate(cases):
        code, out, err = reference[i]
        if code == 0:
            rows += len(json.loads(out)["variants"])
        for name, results in builds.items():
            got_code, got_out, got_err = results[i]
            got_out, got_err = windows_text(got_out), windows_text(got_err)
            if (got_code, got_out, got_err) != (code, out, err):
                failures += 1
                print(f"{name} differs from the native tool for: {' '.join(args)}")
                print(f"  exit {got_code} vs {code}")
                if got_out != out:
                    print(f"  output: {got_out[:400]!r}\n  native: {out[:400]!r}")
                if got_err != err:
                    print(f"  messages: {got_err[:400]!r}\n  native:   {err[:400]!r}")
    print(f"{len(cases)} drives, {rows} variant rows, each from three builds")
    if rows == 0:
        print("no drive gave a variant table: nothing was compared")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
