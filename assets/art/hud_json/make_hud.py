#!/usr/bin/env python3
"""Writes the SVGs of the heads-up display atlas: the full and the empty heart, the
pause-button picture, and the best-distance marker with the line it hangs down the
screen.

Hearts are small on screen (their tablet spacing is fixed), so they keep big shapes and
a thick outline. The line is a plain vertical strip: the scene stretches it to reach the
ground, so nothing on it may look wrong when drawn taller.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import INK, COIN, COPTER, HEART as HEART_TINT, out_dir, svg_tag  # noqa: E402

HERE = out_dir(__file__)
# Empty space above the highscore banner, in logical px.
DROP = 100


def write(name, w, h, body, pivot=None, view=None):
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(svg_tag(w, h, view, pivot) + f'{body}</svg>\n')


def gradient(gid, stops, x1=0, y1=0, x2=1, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')


# Heart outline in a 112 x 104 box (drawn at 52 x 48 logical px).
HEART = ("M56,96 C22,72 7,54 7,33 C7,17 19,7 33,7 C44,7 52,13 56,22 "
         "C60,13 68,7 79,7 C93,7 105,17 105,33 C105,54 90,72 56,96 Z")


def hearts():
    full = (f'<defs>{gradient("h", [(0, HEART_TINT.light), (0.45, HEART_TINT.base), (1, HEART_TINT.shade)])}</defs>\n'
            f'<path d="{HEART}" fill="url(#h)" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>\n'
            '<path d="M22,40 C20,26 28,18 38,19" fill="none" stroke="#ffffff" stroke-opacity="0.75" '
            'stroke-width="8" stroke-linecap="round"/>\n'
            '<circle cx="47" cy="22" r="4" fill="#ffffff" fill-opacity="0.75"/>\n')
    write("heart_full", 52, 48, full, view=(112, 104))
    empty = (f'<defs>{gradient("e", [(0, "#8a7fa3"), (1, "#4b3f66")])}</defs>\n'
             f'<path d="{HEART}" fill="url(#e)" fill-opacity="0.55" stroke="{INK}" stroke-width="8" '
             'stroke-linejoin="round"/>\n'
             '<path d="M22,40 C20,26 28,18 38,19" fill="none" stroke="#ffffff" stroke-opacity="0.3" '
             'stroke-width="7" stroke-linecap="round"/>\n')
    write("heart_empty", 52, 48, empty, view=(112, 104))


def pause():
    body = (f'<defs>{gradient("p", [(0, COPTER.light), (0.5, COPTER.base), (1, COPTER.shade)])}</defs>\n'
            f'<circle cx="96" cy="96" r="84" fill="url(#p)" stroke="{INK}" stroke-width="8"/>\n'
            '<path d="M40,70 C48,44 70,30 96,28" fill="none" stroke="#ffffff" stroke-opacity="0.55" '
            'stroke-width="12" stroke-linecap="round"/>\n')
    for x in (70, 122):
        body += (f'<rect x="{x - 14}" y="58" width="28" height="78" rx="10" fill="#ffffff" '
                 f'stroke="{INK}" stroke-width="7"/>\n')
    write("hud_pause", 192, 192, body)


def star(cx, cy, r_out, r_in):
    import math
    pts = []
    for k in range(10):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(-90 + 36 * k)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


# Letters as strokes in a 28 x 44 box (origin top-left), drawn as paths so the
# bake never depends on installed fonts.
LETTERS = {
    "B": "M0,0 L0,44 M0,0 L15,0 Q27,0 27,11 Q27,22 15,22 L0,22 M15,22 Q29,22 29,33 Q29,44 15,44 L0,44",
    "E": "M27,0 L0,0 L0,44 L27,44 M0,22 L20,22",
    "S": "M27,7 Q23,0 14,0 Q1,0 1,11 Q1,22 14,22 Q28,22 28,33 Q28,44 14,44 Q4,44 0,37",
    "T": "M0,0 L28,0 M14,0 L14,44",
}


def lettering(word, cx, top, advance):
    """White letters with a thick ink edge, centred on cx."""
    x0 = cx - advance * len(word) / 2 + (advance - 28) / 2
    paths = [f'<path transform="translate({x0 + k * advance:.1f} {top})" d="{LETTERS[ch]}"' for k, ch in enumerate(word)]
    ink = "".join(f'{p} fill="none" stroke="{INK}" stroke-width="15" stroke-linecap="round" stroke-linejoin="round"/>'
                  for p in paths)
    white = "".join(f'{p} fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
                    for p in paths)
    return ink + white + "\n"


def coin_icon():
    # The coin beside the coin counter: as tall as a digit (64 px at the digits'
    # 320 px a unit is 96 px at the HUD's 480), a star on its face.
    size = 88
    c = size / 2
    body = (f'<defs>{gradient("c", [(0, COIN.light), (0.5, COIN.base), (1, COIN.shade)])}</defs>\n'
            f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="url(#c)" stroke="{INK}" stroke-width="7"/>\n'
            f'<circle cx="{c}" cy="{c}" r="{c - 17}" fill="none" stroke="{COIN.shade}" stroke-width="4"/>\n'
            f'<path d="{star(c, c + 1, 17, 7.5)}" fill="{COIN.light}" stroke="{COIN.shade}" stroke-width="3" '
            'stroke-linejoin="round"/>\n'
            f'<path d="M{c - 24},{c - 10} A26,26 0 0 1 {c - 10},{c - 24}" fill="none" stroke="#ffffff" '
            'stroke-width="5" stroke-linecap="round" stroke-opacity="0.85"/>\n')
    write("hud_coin", size, size, body)


def marker():
    # A gold banner hanging from the top of the view with a swallow-tail notch
    # and a white star: the best distance so far. The pivot sits DROP px above
    # the banner, so it hangs clear of the leafy frame along the top edge.
    w, h = 200, 176 + DROP
    banner = "M24,8 L176,8 Q188,8 188,20 L188,164 L100,128 L12,164 L12,20 Q12,8 24,8 Z"
    body = (f'<g transform="translate(0 {DROP})">\n'
            f'<defs>{gradient("g", [(0, COIN.light), (0.45, COIN.base), (1, COIN.shade)])}</defs>\n'
            f'<path d="{banner}" fill="url(#g)" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>\n'
            '<path d="M30,26 L30,110" fill="none" stroke="#ffffff" stroke-opacity="0.6" '
            'stroke-width="9" stroke-linecap="round"/>\n'
            f'<path d="{star(100, 34, 20, 9)}" fill="#ffffff" stroke="{INK}" stroke-width="5" '
            'stroke-linejoin="round"/>\n'
            f'{lettering("BEST", 100, 66, 40)}</g>\n')
    write("hud_highscore", w, h, body, pivot=(100, 0))
    # The line: a white strip with dark edges, hung from its top centre.
    line = (f'<rect x="2" y="0" width="12" height="256" fill="{INK}" fill-opacity="0.8"/>\n'
            '<rect x="5" y="0" width="6" height="256" fill="#ffffff" fill-opacity="0.9"/>\n')
    write("hud_highscore_line", 16, 256, line, pivot=(8, 0))


if __name__ == "__main__":
    hearts()
    pause()
    marker()
    coin_icon()
