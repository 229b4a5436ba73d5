#!/usr/bin/env python3
"""A ride on the scooter, played by the real program in fresh processes.

A first run finds the scooter's ride button in its state dump; then one replay taps it, holds
Accel (Left Shift) for three seconds and presses Get off (E). Dumped just before Get off, the
scooter must have carried Dizor at least 15 units; dumped just after, Dizor stands beside it, on
foot; a second later and at the end, the empty scooter is slowing to a stop.

    VehicleRideRun.py <program> <work folder>

Exits with 77 (a skip to CTest) when this build has no scooter template.
"""
import json
import math
import os
import shutil
import subprocess
import sys

DT = 1.0 / 60.0
STAGE = ["--headless", "--scene", "MainScene", "--seed", "7", "--spawn", "off",
         # A few units ahead of Dizor at the start, on the street, facing along it.
         "--place", "Scooter@0,0.5,5"]
TAP, ACCEL_FROM, ACCEL_TO, OFF = 1.0, 1.2, 4.2, 4.3


def play(program, work, name, seconds, replay=None):
    data = os.path.join(work, name + "-data")
    os.makedirs(data, exist_ok=True)
    dump = os.path.join(work, name + ".json")
    frames = int(round(seconds / DT))
    args = [program, *STAGE, "--frames", str(frames), "--data-dir", data, "--dump-state", dump]
    if replay:
        args += ["--replay", replay]
    run = subprocess.run(args, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"run {name} exited with {run.returncode}:\n{run.stdout}{run.stderr}")
    with open(dump) as f:
        return json.load(f)


def scooter(state):
    found = [v for v in state["vehicles"] if v["kind"] == "Scooter"]
    return found[0] if found else None


def flat(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def main():
    program, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    look = play(program, work, "look", TAP)
    s = scooter(look)
    if s is None:
        print("this build has no scooter template")
        return 77
    button = [c["at"] for c in look["controls"] if c["name"] == "Take:" + s["id"]]
    if not button:
        sys.exit(f"the scooter's ride button Take:{s['id']} is not on screen: {look['controls']}")
    x, y = button[0]
    replay = os.path.join(work, "ride.jsonl")
    with open(replay, "w") as f:
        for event in [
            {"t": TAP, "type": "down", "id": 0, "x": x, "y": y},
            {"t": TAP + 0.05, "type": "up", "id": 0, "x": x, "y": y},
            {"t": ACCEL_FROM, "type": "key", "key": "left_shift", "down": True},
            {"t": ACCEL_TO, "type": "key", "key": "left_shift", "down": False},
            {"t": OFF, "type": "key", "key": "e", "down": True},
            {"t": OFF + 0.05, "type": "key", "key": "e", "down": False},
        ]:
            f.write(json.dumps(event) + "\n")

    problems = []
    riding = play(program, work, "riding", OFF - 0.05, replay)
    r = scooter(riding)
    if riding["dizor"]["vehicle"] != {"kind": "Scooter", "level": 0}:
        problems.append(f"Dizor is not on the scooter before Get off: {riding['dizor']}")
    moved = flat(r["position"], s["position"])
    if moved < 15.0:
        problems.append(f"three seconds of Accel moved the scooter {moved:.2f} units, under 15")
    if flat(riding["dizor"]["position"], r["position"]) > 0.5:
        problems.append("Dizor did not ride along with the scooter")

    off = play(program, work, "off", OFF + 0.05, replay)
    o = scooter(off)
    dizor = off["dizor"]
    if dizor["vehicle"] is not None or dizor["rag"]:
        problems.append(f"Dizor is not on foot after Get off: {dizor}")
    if flat(dizor["position"], o["position"]) > 2.5:
        problems.append(f"Dizor is not beside the scooter: {dizor['position']} and {o['position']}")

    later = play(program, work, "later", OFF + 1.2, replay)
    rest = play(program, work, "rest", OFF + 4.0, replay)
    speeds = [o["speed"], scooter(later)["speed"], scooter(rest)["speed"]]
    if not (speeds[0] > speeds[1] > speeds[2] or speeds[1] <= 1.0) or speeds[2] > 1.0:
        problems.append(f"the empty scooter does not brake to a stop: speeds {speeds}")

    print(f"scooter moved {moved:.2f} units; speeds after Get off {speeds}")
    if problems:
        sys.exit("\n".join(problems))
    return 0


if __name__ == "__main__":
    sys.exit(main())
