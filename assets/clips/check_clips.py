#!/usr/bin/env python3
"""Dev aid: checks the player's clip lists against a baked asset folder.

usage: check_clips.py ASSET_DIR   (e.g. build/assets)

For every clip list here: each image a clip names exists in its atlas description, every frame
of a clip shares one canvas and pivot, evented frames sit at positions >= 1 and play at <= 60 fps
(so the game sees each event), and the clips the player looks up are all present.
Exits 1 and prints every problem found.
"""
import json
import os
import string
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

REQUIRED = {
    'ball': [f'ball{c}' for c in string.ascii_uppercase[:24]] + ['ballA_magnet', 'ballH_magnet', 'ballJ_magnet'],
    'rider': [f'{p}{s}' for p in ('playerA', 'playerB', 'playerD') for s in ('_cycle', '_hit', '_copter', '_blink')]
             + ['playerC_cycle', 'playerC_cycle_magnet', 'playerC_kill', 'playerC_kill_magnet', 'playerC_item',
                'playerC_item_kill'],
    'store': [f'store_{p}' for p in ('playerA', 'playerB', 'playerD', 'playerC')]
             + [f'store_{p}{s}' for p in ('playerA', 'playerB', 'playerD') for s in ('_blink', '_blink_double')]
             + ['store_playerC_blink'] + [f'store_ball{c}' for c in string.ascii_uppercase[:24]]
             + [f'store_{p}C' for p in (500, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 6000, 7500, 10000, 12500, 15000,
                                        20000, 25000, 50000)]
             + ['store_unlock', 'store_noneed', 'store_left', 'store_right', 'store_home']
             + [f'store_edges_{s}_{k}' for k in ('ipad', 'iphone') for s in ('left', 'right')],
    'effects': ['effects_land', 'effects_jump', 'effects_djump', 'effects_trail', 'effects_magnet', 'effects_copter',
                '0', '1', '2', '3'],
}
# clips whose events the game waits for: (clip, event number)
EVENTS = {'rider': [('playerA_cycle', 1), ('playerB_cycle', 1), ('playerD_cycle', 1)]}
# clips the game fades for a fixed time and then hides: minimum length in seconds
MIN_SECONDS = {'effects': {'effects_trail': 1.3}}


def frames_of(clip):
    if 'frames' in clip:
        return clip['frames'] or [0]
    if 'frameRange' in clip:
        a, b = clip['frameRange']
        return list(range(a, b + 1))
    return [0]


def check(asset_dir):
    problems = []
    for lib, required in REQUIRED.items():
        path = os.path.join(HERE, f'{lib}.json')
        doc = json.load(open(path))
        atlas_path = os.path.join(asset_dir, 'text', f'{doc["jsonFile"]}.json')
        if not os.path.exists(atlas_path):
            problems.append(f'{lib}: atlas description {atlas_path} is missing')
            continue
        images = json.load(open(atlas_path))['frames']
        clips = {c['clipName']: c for c in doc['clips']}
        for name in required:
            if name not in clips:
                problems.append(f'{lib}: clip "{name}" is missing')
        for name, clip in clips.items():
            fps = clip.get('framesPerSeconds', 30)
            entries = []
            for f in frames_of(clip):
                image = clip['imageFileName'].replace('#', str(f))
                entry = images.get(image + '.tif', images.get(image))
                if entry is None:
                    problems.append(f'{lib}: clip "{name}" needs image "{image}", not in {doc["jsonFile"]}')
                else:
                    entries.append(entry)
            shapes = {(e['sourceSize']['w'], e['sourceSize']['h'], e['pivot']['x'], e['pivot']['y']) for e in entries}
            if len(shapes) > 1:
                problems.append(f'{lib}: clip "{name}" changes canvas or pivot between frames')
            ev = clip.get('eventInts', [])
            if ev and ev[0] > 0:
                problems.append(f'{lib}: clip "{name}" has an event on position 0, which is never reported')
            if any(e > 0 for e in ev) and fps > 60:
                problems.append(f'{lib}: clip "{name}" has events but plays above 60 fps (positions get skipped)')
            need = MIN_SECONDS.get(lib, {}).get(name)
            if need and len(frames_of(clip)) / fps < need:
                problems.append(f'{lib}: clip "{name}" lasts {len(frames_of(clip)) / fps:.2f} s, needs {need} s')
        for name, event in EVENTS.get(lib, []):
            if name in clips and event not in clips[name].get('eventInts', []):
                problems.append(f'{lib}: clip "{name}" lacks event {event}')
    return problems


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    found = check(sys.argv[1])
    for p in found:
        print(p)
    print('clip lists: ' + ('ok' if not found else f'{len(found)} problem(s)'))
    sys.exit(1 if found else 0)
