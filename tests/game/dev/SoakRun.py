#!/usr/bin/env python3
"""The soak's short path: a minute of the bot's play in the real program through scripts/soak, then
the report's checker on that report and on copies of it with one fault each.

    SoakRun.py <program> <source folder> <work folder>

The minute is played at the lowest enemy and item amounts, so that the spawner has filled its ten
enemies within the warm-up, and the warm-up is two thirds of it: the bot's first shop, ride and
settings, which raise the heap once, fall in its first half. The last twenty seconds show whether
memory or a registry keeps growing. The frame bound is left out: the suite runs beside other
programs.
"""
import os
import re
import shutil
import subprocess
import sys

# The lowest amounts: ten enemies, five arms and five vehicles.
CAPS = {"enemies": 10, "items": 10}
WARMUP = 40


def fail(message):
    sys.exit(f"FAIL: {message}")


def soak(program, source, work):
    env = dict(os.environ, SOAK_PROGRAM=program, SOAK_OUT=work, SOAK_AMOUNTS="low", SOAK_WARMUP=str(WARMUP),
               SOAK_MAX_FRAME_MS="0")
    run = subprocess.run([os.path.join(source, "scripts", "soak"), "1", "1"], cwd=source, env=env,
                         capture_output=True, text=True)
    if run.returncode != 0 or not run.stdout.rstrip().endswith("PASS"):
        fail(f"scripts/soak 1 1 exited with {run.returncode}:\n{run.stdout}{run.stderr}")
    return run.stdout


def largest(table, name):
    found = re.search(rf"^largest {name}\s+(\d+)$", table, re.M)
    if not found:
        fail(f"the table has no largest {name}:\n{table}")
    return int(found.group(1))


def check(source, report, *args):
    run = subprocess.run([os.path.join(source, "scripts", "soak-check"), report, "--warmup", str(WARMUP), *args],
                         capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


def mutate(lines, change):
    """Applies change(index, fields) to every sample line; a None result drops the line."""
    out = []
    samples = [i for i, line in enumerate(lines) if line.startswith("sample ")]
    for i, line in enumerate(lines):
        if i not in samples:
            out.append(line)
            continue
        fields = dict(pair.split("=") for pair in line.split()[1:])
        fields = change(samples.index(i), len(samples), fields)
        out.append("sample " + " ".join(f"{k}={v}" for k, v in fields.items()))
    return out


def with_field(key, value_of):
    def change(i, n, fields):
        fields[key] = value_of(i, n, float(fields[key]))
        return fields
    return change


def main():
    program, source, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    table = soak(program, source, work)
    for name, cap in CAPS.items():
        if not 0 < largest(table, name) <= cap:
            fail(f"largest {name} is {largest(table, name)}, outside 1..{cap}:\n{table}")
    for name in ("things", "routines", "bodies", "objects", "components"):
        largest(table, name)

    report = os.path.join(work, "report.txt")
    with open(report) as f:
        lines = f.read().splitlines()
    ends = [line for line in lines if line.startswith("end ")]
    if len(ends) != 1 or not re.search(r" exit=0$", ends[0]):
        fail(f"the report does not end with one clean end line: {ends}")

    frozen = lines
    for tally in ("deaths", "resets", "kills", "coins"):
        frozen = mutate(frozen, with_field(tally, lambda i, n, v: 0))
    # A report that tells no heap is judged by its resident memory: that bound is planted in a copy
    # without the heap.
    no_heap = mutate(lines, with_field("heap_kib", lambda i, n, v: 0))
    memory_leaks = [
        ("the heap leaking a fifth over the minute",
         mutate(lines, with_field("heap_kib", lambda i, n, v: int(v * (1 + 0.2 * i / n)))), [], 1, "the heap grew"),
        ("resident memory up a fifth in the last samples, no heap told",
         mutate(no_heap, with_field("rss_kib", lambda i, n, v: int(v * 1.2) if i >= 0.9 * n else v)), [], 1,
         "resident memory grew"),
    ]
    # Each copy breaks one bound; the checker must name it and fail.
    cases = [
        ("a crash leaves no end line", [line for line in lines if not line.startswith("end ")], [], 1,
         "did not end"),
        ("an assert's exit code", [re.sub(r"exit=0$", "exit=134", line) for line in lines], [], 1,
         "exited with 134"),
        *memory_leaks,
        ("objects leaking forty a sample",
         mutate(lines, with_field("objects", lambda i, n, v: int(v) + 40 * i)), [], 1, "objects keeps growing"),
        ("routines leaking thirty a sample",
         mutate(lines, with_field("routines", lambda i, n, v: int(v) + 30 * i)), [], 1, "routines keeps growing"),
        ("a 70 ms frame", mutate(lines, with_field("longest_cpu_ms", lambda i, n, v: 70 if i == n // 2 else v)),
         ["--max-frame-ms", "50"], 1, "a frame took 70.0 ms"),
        ("fifteen seconds without a kill, a death or a coin", frozen, ["--stall-minutes", "0.25"], 1,
         "the play stalled"),
        ("a torn line", lines[:3] + ["sample time=61 frames"], [], 2, "is not key=number"),
    ]
    for name, broken, args, want, says in cases:
        path = os.path.join(work, "broken.txt")
        with open(path, "w") as f:
            f.write("\n".join(broken) + "\n")
        code, out = check(source, path, *args)
        if code != want or says not in out:
            fail(f"{name}: the checker exited with {code} (expected {want}) saying:\n{out}")
    print(table)


if __name__ == "__main__":
    main()
