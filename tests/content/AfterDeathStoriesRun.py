#!/usr/bin/env python3
"""The stored after-death replays (and the way in from the title), played by the real program in fresh processes.

A level-10 T-rex beside Dizor kills him within two seconds; the death panel is out at four. Each
story is one replay under assets/replays, dumped at the moments that tell it:

- reset-no-ad: "Reset without ad" clears the world and brings him back at the origin, coins kept;
- reset-with-ad: "Reset" shows the interstitial under the cover with --ads always, none with
  --ads never, and its Close control ends it;
- revive-rewarded: the rewarded button revives him where he lies and, at the end of the
  advertisement, pays a third of 4599 coins rounded down to hundreds (1500);
- developer-panel: five taps on the hidden spot open the panel; a million coins, Warp out and
  home, Ads off, and Reset data, which reloads the city with no coins and advertisements on;
- title-start: the title's Start, tapped where the dump lists it, leads into the city.

    AfterDeathStoriesRun.py <program> <replay folder> <work folder>
"""
import json
import os
import shutil
import subprocess
import sys

TREX = ["--place", "Trex:10@0,0,3"]


def play(program, replays, work, story, frames, args):
    name = f"{story}-{frames}-{'-'.join(a.strip('-') for a in args if a.startswith('--'))}"
    data = os.path.join(work, name + "-data")
    os.makedirs(data, exist_ok=True)
    dump = os.path.join(work, name + ".json")
    scene = [] if story.startswith("title") else ["--scene", "MainScene"]
    run = subprocess.run([program, "--headless", *scene, "--seed", "1", "--spawn", "off",
                          "--frames", str(frames), "--replay", os.path.join(replays, story + ".jsonl"),
                          "--data-dir", data, "--dump-state", dump, *args],
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{name} exited with {run.returncode}:\n{run.stdout}{run.stderr}")
    with open(dump) as f:
        return name, json.load(f)


def get(dump, path):
    for key in path.split("."):
        dump = dump[int(key)] if isinstance(dump, list) else dump[key]
    return dump


CLEARED = {"dizor.hp": 100, "dizor.dead": False, "dizor.position": [0, 0, 0], "dizor.vehicle": None,
           "enemies": [], "corpses": 0, "arms": [], "vehicles": [], "rockets": 0, "shells": 0}

# (story, frames, options, what the dump at that frame holds)
CASES = [
    ("reset-no-ad", 290, ["--ads", "never", "--coins", "5000", *TREX],
     {"dizor.dead": True, "panels.dead": True, "coins": 5000}),
    ("reset-no-ad", 340, ["--ads", "never", "--coins", "5000", *TREX], {"controls": []}),
    ("reset-no-ad", 480, ["--ads", "never", "--coins", "5000", *TREX],
     {**CLEARED, "panels.dead": False, "panels.reset": 0, "coins": 5000, "items.Handgun": 0}),
    ("reset-with-ad", 350, ["--ads", "always", "--coins", "5000", *TREX],
     {"panels.reset": 1, "ads.kind": "interstitial", "dizor.hp": 100}),
    ("reset-with-ad", 350, ["--ads", "never", "--coins", "5000", *TREX],
     {"panels.reset": 1, "ads.kind": None}),
    ("reset-with-ad", 660, ["--ads", "always", "--coins", "5000", *TREX],
     {**CLEARED, "ads.kind": None, "panels.dead": False, "coins": 5000}),
    ("revive-rewarded", 380, ["--ads", "always", "--coins", "4599", *TREX],
     {"ads.kind": "rewarded", "dizor.dead": False, "dizor.hp": 100, "enemies": [], "corpses": 0,
      "coins": 4599}),
    ("revive-rewarded", 840, ["--ads", "always", "--coins", "4599", *TREX],
     {"ads.kind": None, "dizor.dead": False, "panels.dead": False, "coins": 6099, "coinsShown": 6099}),
    ("developer-panel", 150, ["--ads", "always"], {"panels.dev": True}),
    ("developer-panel", 400, ["--ads", "always"],
     {"coins": 1000000, "dizor.position.0": 400, "ads.enable": False, "ads.interstitialLoaded": True}),
    ("developer-panel", 500, ["--ads", "always"], {"dizor.position": [0, 0, 0]}),
    ("developer-panel", 720, ["--ads", "always"],
     {"coins": 0, "ads.enable": True, "panels.dev": False}),
    # Where the title's dump puts Start; the city is playing two seconds after the tap.
    ("title-start", 50, [], {"controls.0.name": "Start", "controls.0.at": [640, 590], "dizor": None}),
    ("title-start", 180, [], {"dizor.hp": 100, "panels.dead": False}),
]


def main():
    program, replays, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    faults = []
    for story, frames, args, expected in CASES:
        name, dump = play(program, replays, work, story, frames, args)
        for path, want in expected.items():
            got = get(dump, path)
            if got != want:
                faults.append(f"{name}: {path} is {json.dumps(got)}, expected {json.dumps(want)}")
    if faults:
        sys.exit("\n".join(faults))


if __name__ == "__main__":
    main()
