#!/usr/bin/env python3
"""The vehicle stories of assets/replays, played by the real program as their headers say.

Each story file names its own command ("Played as:"); this plays it (with its own dump and data
folder) at a few frame counts and checks what a player would have seen then.

    VehicleStoriesRun.py <program> <replay folder> <work folder>
"""
import json
import math
import os
import shlex
import shutil
import subprocess
import sys


def command(path):
    """The arguments of the story's "Played as:" command, without its outputs."""
    words, on = [], False
    with open(path) as f:
        for line in f:
            if not line.startswith("#"):
                break
            text = line[1:].strip()
            if text.endswith("Played as:"):
                on = True
                continue
            if on and text.startswith("("):
                break
            if on:
                words += shlex.split(text)
    if not words or words[0] != "dizor":
        sys.exit(f"{path}: no 'Played as:' command")
    args, skip = [], False
    for w in words[1:]:
        if skip:
            skip = False
            continue
        if w in ("--dump-state", "--screenshot", "--frames"):
            skip = True
            continue
        args.append(w)
    return args


def play(program, replays, work, story, frames):
    path = os.path.join(replays, story)
    args = [a if a != "assets/replays/" + story else path for a in command(path)]
    name = f"{story}-{frames}"
    data = os.path.join(work, name + "-data")
    dump = os.path.join(work, name + ".json")
    run = subprocess.run([program, *args, "--frames", str(frames), "--data-dir", data, "--dump-state", dump],
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{name} exited with {run.returncode}:\n{run.stdout}{run.stderr}")
    with open(dump) as f:
        return json.load(f)


def vehicle(state, kind, level=None):
    for v in state["vehicles"]:
        if v["kind"] == kind and (level is None or v["level"] == level):
            return v
    return None


def flat(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def driving(s, kind):
    return s["dizor"]["vehicle"] is not None and s["dizor"]["vehicle"]["kind"] == kind


def on_foot(s):
    return s["dizor"]["vehicle"] is None and not s["dizor"]["rag"] and not s["dizor"]["dead"]


# (story, frames, what must hold, the check)
CHECKS = [
    ("scooter-block.jsonl", 720, "riding along the far street of the block",
     lambda s: driving(s, "Scooter") and vehicle(s, "Scooter")["position"][0] > 20
     and vehicle(s, "Scooter")["position"][2] > 85),
    ("scooter-block.jsonl", 1500, "riding back along the near street",
     lambda s: driving(s, "Scooter") and vehicle(s, "Scooter")["position"][0] > 40
     and vehicle(s, "Scooter")["position"][2] < 15),
    ("scooter-block.jsonl", 2040, "off again near the start, beside the stopped scooter",
     lambda s: on_foot(s) and flat(vehicle(s, "Scooter")["position"], [2.5, 0, 5]) < 12
     and vehicle(s, "Scooter")["speed"] < 1 and 1.0 < flat(s["dizor"]["position"], vehicle(s, "Scooter")["position"]) < 3),
    ("truck-ram.jsonl", 390, "the rammed gorilla has lost health and Dizor still drives",
     lambda s: driving(s, "Truck") and len(s["enemies"]) == 1
     and s["enemies"][0]["durability"] < s["enemies"][0]["maxDurability"] - 50),
    ("tank-gun.jsonl", 300, "the shells have killed the locked T-rex",
     lambda s: driving(s, "Tank") and not s["enemies"] and s["corpses"] >= 1),
    ("airplane-land.jsonl", 1140, "high over the city",
     lambda s: driving(s, "AirPlane") and vehicle(s, "AirPlane", 10)["position"][1] > 100),
    ("airplane-land.jsonl", 2760, "landed far up the street, stopped, Dizor off beside it",
     lambda s: on_foot(s) and vehicle(s, "AirPlane", 10)["position"][2] > 900
     and abs(vehicle(s, "AirPlane", 10)["position"][1]) < 1 and vehicle(s, "AirPlane", 10)["speed"] < 1
     and abs(s["dizor"]["position"][1]) < 0.5),
]


def main():
    program, replays, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    problems = []
    for story, frames, what, check in CHECKS:
        state = play(program, replays, work, story, frames)
        try:
            ok = check(state)
        except (TypeError, KeyError, IndexError):
            ok = False
        if not ok:
            problems.append(f"{story} at frame {frames}: not {what}: dizor {state['dizor']}, "
                            f"vehicles {state['vehicles']}, enemies {state['enemies']}")
    if problems:
        sys.exit("\n".join(problems))
    print(f"{len(CHECKS)} moments of the vehicle stories as told")
    return 0


if __name__ == "__main__":
    sys.exit(main())
