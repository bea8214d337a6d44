#!/usr/bin/env python3
"""Taps the title screen's buttons as a script that knows nothing of the layout:
a first run reads where each button is from the trace's "button" events, then
one run per button taps the middle of its rectangle and checks that the trace's
"screen" follows (the game camera with the help screen for play, the store and
score cameras, the credits panel dropping in, then leaving through its back
button, whose rectangle also comes from the trace).

usage: tap_buttons.py BALL WORK_DIR
"""
import json
import os
import subprocess
import sys

BALL, WORK = sys.argv[1], sys.argv[2]
W, H = 1280, 720
failures = []


def run(name, frames, script):
    inp = os.path.join(WORK, name + ".txt")
    trace = os.path.join(WORK, name + ".jsonl")
    with open(inp, "w") as f:
        f.write(script)
    cmd = [BALL, "--headless", "--size", f"{W}x{H}", "--seed", "3", "--frames", str(frames),
           "--input", inp, "--trace", trace]
    done = subprocess.run(cmd, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        sys.exit(f"{' '.join(cmd)}: exit {done.returncode}\n{done.stderr}")
    with open(trace) as f:
        return [json.loads(line) for line in f]


def buttons(lines, screen):
    """The latest rectangle of each button of a screen, with the frame it was built on."""
    found = {}
    for line in lines:
        for e in line["events"]:
            if e["type"] == "button" and e["screen"] == screen:
                found[e["name"]] = (line["frame"], e["rect"])
    return found


def tap(frame, rect):
    """Script lines for a tap at the middle of a pixel rectangle (origin bottom-left)."""
    x = (rect[0] + rect[2]) / 2 / W
    y = 1 - (rect[1] + rect[3]) / 2 / H
    return f"{frame} down {x:.5f} {y:.5f}\n{frame + 2} up\n"


def check(ok, what):
    if not ok:
        failures.append(what)


def screen_at(lines, frame):
    return next((l.get("screen") for l in lines if l["frame"] == frame), None)


def clicks(lines):
    return [(l["frame"], e["screen"], e["name"]) for l in lines for e in l["events"] if e["type"] == "click"]


os.makedirs(WORK, exist_ok=True)
first = run("look", 40, "")
menu = buttons(first, "main")
check(set(menu) == {"play", "store", "scores", "credits"}, f"title screen buttons: {sorted(menu)}")
start = max(f for f, _ in menu.values()) + 10

want = {"play": ("game", {"instructions": 1}), "store": ("store", {}), "scores": ("score", {})}
for name, (camera, statuses) in want.items():
    lines = run(name, start + 20, tap(start, menu[name][1]))
    check(("main", name) in [(s, n) for _, s, n in clicks(lines)], f"{name}: no click event: {clicks(lines)}")
    before, after = screen_at(lines, start), screen_at(lines, start + 10)
    check(before and before["camera"] == "main", f"{name}: before the tap the screen is {before}")
    check(after and after["camera"] == camera, f"{name}: after the tap the screen is {after}")
    for key, value in statuses.items():
        check(after and after.get(key) == value, f"{name}: {key} is {after and after.get(key)}, expected {value}")

# Credits: in, then out through the back button the trace reports once the panel has arrived.
lines = run("credits", start + 40, tap(start, menu["credits"][1]))
back = buttons(lines, "credits")
check("back" in back, "credits: no back button event")
if "back" in back:
    arrived = back["back"][0]
    check(screen_at(lines, arrived)["credits"] == 1, f"credits at {arrived}: {screen_at(lines, arrived)}")
    check(screen_at(lines, start + 5)["credits"] == 2, f"credits while dropping in: {screen_at(lines, start + 5)}")
    tapped = arrived + 5
    lines = run("credits_back", tapped + 30, tap(start, menu["credits"][1]) + tap(tapped, back["back"][1]))
    check(screen_at(lines, tapped + 5)["credits"] == 3, f"credits leaving: {screen_at(lines, tapped + 5)}")
    check(screen_at(lines, tapped + 25)["credits"] == 0, f"credits gone: {screen_at(lines, tapped + 25)}")
    check(screen_at(lines, tapped + 25)["camera"] == "main", f"after the credits: {screen_at(lines, tapped + 25)}")

for f in failures:
    print("FAIL:", f)
print(f"{len(failures)} checks failed" if failures else "all taps answered")
sys.exit(1 if failures else 0)
