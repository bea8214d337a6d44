#!/usr/bin/env python3
"""Reads --trace files written with --trace-objects and checks that no magnet,
copter or metal item is placed while the ball runs a status.

An item is placed when the course converts an item part ("convert" event of the
pool "items"); its kind is read from the object traced at that position in the
same line. The course decides with the status the ball had when the course
stepped, so a placement counts as during a status only when the status ran both
at the end of the line before and at the end of its own line; placements in a
frame where a status starts or ends are counted apart.

Usage: status_items.py TRACE...   (exit 1 when a status item is placed during a status)
"""
import json
import sys
from collections import Counter

KINDS = ["magnet", "copter", "metal", "heart", "bigCoin", "coin", "giantCoin"]
STATUS_KINDS = {0, 1, 2}
STATUSES = ["normal", "metal", "magnet", "copter"]


def placed_kind(line, event):
    for o in line.get("objects") or []:
        if o.get("pool") != "items":
            continue
        x, y = o["pos"]
        if abs(x - event["x"]) < 1e-4 and abs(y - event["y"]) < 1e-4:
            return o.get("type")
    return None


def check(path, totals):
    prev_status = 0
    frames = status_frames = play_frames = 0
    placed = Counter()
    during = Counter()
    edge = Counter()
    unknown = 0
    bad = []
    runs = 0
    starts = Counter()
    with open(path) as f:
        for text in f:
            line = json.loads(text)
            frames += 1
            player = line.get("player") or {}
            status = player.get("status", 0)
            screen = line.get("screen") or {}
            in_play = player and not player.get("isDying") and not player.get("isDead") and not screen.get("end")
            play_frames += bool(in_play)
            if status != 0 and in_play:
                status_frames += 1
                if prev_status != status:
                    starts[STATUSES[status]] += 1
            for e in line.get("events", []):
                if e.get("type") == "gameOver":
                    runs += 1
                if e.get("type") != "convert" or e.get("pool") != "items":
                    continue
                kind = placed_kind(line, e)
                if kind is None:
                    unknown += 1
                    continue
                placed[KINDS[kind]] += 1
                if status != 0 and prev_status != 0:
                    during[KINDS[kind]] += 1
                    if kind in STATUS_KINDS:
                        bad.append((line.get("frame"), KINDS[kind], STATUSES[status], e["x"]))
                elif status != prev_status:
                    edge[KINDS[kind]] += 1
            prev_status = status
    print(f"{path}: {frames} frames, {play_frames} in play, {runs} runs ended, {status_frames} frames of play in a status "
          f"(starts: {dict(starts)})")
    print(f"  items placed: {dict(placed)}")
    print(f"  placed during a status: {dict(during)}; in a frame where a status starts or ends: {dict(edge)}"
          + (f"; {unknown} placements not found in the objects" if unknown else ""))
    print(f"  status items placed during a status: {len(bad)}")
    for frame, kind, status, x in bad[:20]:
        print(f"    frame {frame}: {kind} at x {x:.2f} during {status}")
    totals["frames"] += frames
    totals["play"] += play_frames
    totals["status_frames"] += status_frames
    totals["bad"] += len(bad)
    totals["placed"] += sum(placed.values())
    totals["during"] += sum(during.values())
    return not bad


def main(paths):
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    totals = Counter()
    ok = all([check(p, totals) for p in paths])
    print(f"total: {totals['frames']} frames, {totals['play']} in play, {totals['status_frames']} in a status, {totals['placed']} items "
          f"placed, {totals['during']} of them during a status, {totals['bad']} status items during a status")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
