#!/usr/bin/env python3
"""Writes the SVGs of the game-over screen's atlas: the panel with picture captions for the
run's coins and distance, the play, home and revive buttons, the red monster that rises
behind the panel (body, horn crown, one arm drawn once and mirrored for the left side,
eyelids), and the new-best sign with its own eyelids.

The clip list (assets/clips/end.json) draws the buttons at 300 px a unit, the panel is drawn at
the same size, the monster at 420 px and the sign at 450 px a unit; the panel's scale
makes one unit 0.8 half screen heights. Buttons are round and drawn around their canvas
centre, because the screen measures their touch rectangles from the centred trimmed size.
Eyes are painted open on the body and the sign; the lid images close over them (nothing is
drawn while an eye is open).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import (INK, WHITE, GRASS, FALLING, COIN, HEART, BOARD, HOME_CAPTION, PLAY_CAPTION, Tint,  # noqa: E402
                    gradient, inked, out_dir, round_button, write_svg)

HERE = out_dir(__file__)

RED = Tint("#e8434f", "#ff8a8f", "#a9243a")
WOOD = Tint("#f0b35a", "#ffd98f", "#b97a32")
LID = RED.shade
SIGN_LID = WOOD.shade

# the body's pivot, low in the picture: the screen raises the monster to where only its
# head and eyes show above the panel (the monster's pictures are drawn at 420 px a unit)
MONSTER_PIVOT = (360, 655)
# eye radius on the monster and on the sign, in px (300 px a unit)
MONSTER_EYE = 34
SIGN_EYE = 26


def write(name, w, h, body, pivot=None):
    write_svg(HERE, name, w, h, body, pivot)


def button(name, size, colours, caption):
    write(name, size, size, round_button(size, colours, caption))


# Captions on a 160 px button, centred on (0, 0).
PLAY = PLAY_CAPTION
HOME = HOME_CAPTION
# the revive button: a ring of two arrows chasing each other round the rim; the countdown
# digit (or "+") is written in its middle by the screen
REVIVE = inked('<path d="M-50,-14 A52,52 0 0 1 34,-40"/><path d="M50,14 A52,52 0 0 1 -34,40"/>', 9) + \
    inked('<path d="M22,-52 L38,-40 L22,-26"/><path d="M-22,52 L-38,40 L-22,26"/>', 9)


def coin_icon(cx, cy, r):
    base, light, shade = COIN
    return (f'<circle cx="{cx}" cy="{cy + 4}" r="{r}" fill="{shade}" stroke="{INK}" stroke-width="6"/>\n'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{base}" stroke="{INK}" stroke-width="6"/>\n'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.62:.1f}" fill="none" stroke="{light}" stroke-width="6"/>\n'
            f'<rect x="{cx - 5}" y="{cy - r * 0.4:.1f}" width="10" height="{r * 0.8:.1f}" rx="4" fill="{shade}"/>\n')


def distance_icon(cx, cy, r):
    """A flag on a pole standing on a strip of ground: how far the ball rolled."""
    g = GRASS
    return (f'<rect x="{cx - r}" y="{cy + r * 0.55:.1f}" width="{2 * r}" height="{r * 0.45:.1f}" rx="8" '
            f'fill="{g.base}" stroke="{INK}" stroke-width="6"/>\n'
            f'<path d="M{cx - r * 0.35:.1f},{cy + r * 0.6:.1f} L{cx - r * 0.35:.1f},{cy - r:.1f}" stroke="{INK}" '
            f'stroke-width="12" stroke-linecap="round"/>\n'
            f'<path d="M{cx - r * 0.3:.1f},{cy - r * 0.95:.1f} L{cx + r * 0.75:.1f},{cy - r * 0.6:.1f} '
            f'L{cx - r * 0.3:.1f},{cy - r * 0.2:.1f} Z" fill="{FALLING.base}" stroke="{INK}" stroke-width="6" '
            f'stroke-linejoin="round"/>\n')


def panel():
    """The board: two rows (coins, distance), each with its picture and a field for the digits."""
    w, h = 700, 380
    bx, by, bw, bh = 14, 14, w - 28, h - 36
    body = (f'<defs>{gradient("b", BOARD)}'
            f'<linearGradient id="in" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d9d0f0"/>'
            f'<stop offset="1" stop-color="#f4f0fd"/></linearGradient></defs>\n'
            f'<rect x="{bx + 6}" y="{by + 12}" width="{bw}" height="{bh}" rx="46" fill="{INK}" fill-opacity="0.35"/>\n'
            f'<rect x="{bx}" y="{by}" width="{bw}" height="{bh}" rx="46" fill="url(#b)" stroke="{INK}" '
            f'stroke-width="8"/>\n'
            f'<path d="M{bx + 40},{by + 24} L{bx + bw - 40},{by + 24}" stroke="{WHITE}" stroke-opacity="0.8" '
            f'stroke-width="10" stroke-linecap="round"/>\n')
    # rows at 0.3 and -0.05 units above the centre (y down in the SVG)
    rows = ((h / 2 - 0.3 * 300, coin_icon), (h / 2 + 0.02 * 300, distance_icon))
    for cy, icon in rows:
        body += (f'<rect x="{bx + 150}" y="{cy - 48:.1f}" width="{bw - 190}" height="96" rx="28" fill="url(#in)" '
                 f'stroke="#b3a6d6" stroke-width="4"/>\n')
        body += icon(bx + 84, cy, 40)
    write("end_bg", w, h, body)


def monster():
    """The red monster's body: a tall round-topped blob with three open eyes near its crown."""
    w, h = 720, 700
    cx = w / 2
    top = 40
    body_path = (f"M{cx - 300},{h} L{cx - 300},{top + 300} C{cx - 300},{top - 20} {cx + 300},{top - 20} "
                 f"{cx + 300},{top + 300} L{cx + 300},{h} Z")
    body = (f'<defs>{gradient("r", RED)}</defs>\n'
            f'<path d="{body_path}" fill="url(#r)" stroke="{INK}" stroke-width="8"/>\n'
            f'<path d="M{cx - 200},{top + 120} C{cx - 140},{top + 40} {cx - 40},{top + 30} {cx + 20},{top + 40}" '
            f'fill="none" stroke="{WHITE}" stroke-opacity="0.45" stroke-width="18" stroke-linecap="round"/>\n')
    for ex, ey in monster_eyes(w, h):
        body += eye(ex, ey, MONSTER_EYE, RED.shade)
    write("end_monster", w, h, body, pivot=MONSTER_PIVOT)


def monster_eyes(w, h):
    cx = w / 2
    return [(cx - 130, 145), (cx + 130, 145), (cx, 118)]


def eye(x, y, r, rim):
    return (f'<circle cx="{x}" cy="{y}" r="{r + 6}" fill="{rim}"/>\n'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" stroke="{INK}" stroke-width="6"/>\n'
            f'<circle cx="{x + r * 0.15:.1f}" cy="{y + r * 0.1:.1f}" r="{r * 0.45:.1f}" fill="{INK}"/>\n'
            f'<circle cx="{x + r * 0.3:.1f}" cy="{y - r * 0.1:.1f}" r="{r * 0.14:.1f}" fill="{WHITE}"/>\n')


def crown():
    """Three short horns that sit on the monster's head."""
    w, h = 360, 90
    body = f'<defs>{gradient("h", COIN, True)}</defs>\n'
    for x, hh in ((70, 55), (180, 78), (290, 55)):
        body += (f'<path d="M{x - 42},{h - 10} Q{x - 10},{h - hh} {x + 6},{h - hh - 4} Q{x + 14},{h - hh + 30} '
                 f'{x + 42},{h - 10} Z" fill="url(#h)" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>\n')
    write("end_monster_load", w, h, body)


def arm():
    """One arm, reaching right from its shoulder (the pivot at the left end), a hand with three fingers."""
    w, h = 330, 140
    sy = 70
    body = (f'<defs>{gradient("a", RED, True)}</defs>\n'
            f'<path d="M10,{sy - 30} C120,{sy - 50} 200,{sy - 40} 250,{sy - 26} L250,{sy + 24} '
            f'C200,{sy + 34} 120,{sy + 44} 10,{sy + 30} Z" fill="url(#a)" stroke="{INK}" stroke-width="7"/>\n')
    for dy, ang in ((-28, -30), (0, 0), (28, 30)):
        a = math.radians(ang)
        x2, y2 = 250 + 62 * math.cos(a), sy + dy + 62 * math.sin(a)
        body += (f'<path d="M240,{sy + dy * 0.6:.1f} L{x2:.1f},{y2:.1f}" stroke="{INK}" stroke-width="30" '
                 f'stroke-linecap="round"/>\n'
                 f'<path d="M240,{sy + dy * 0.6:.1f} L{x2:.1f},{y2:.1f}" stroke="{RED.base}" stroke-width="18" '
                 f'stroke-linecap="round"/>\n')
    write("end_arm", w, h, body, pivot=(10, sy))


def lids(prefix, r, colour, frames=3):
    """Closing lids over an eye of radius r, from a third closed to fully shut."""
    size = 2 * (r + 8)
    c = size / 2
    for i in range(frames):
        k = (i + 1) / frames
        y = c - (r + 6) + 2 * (r + 6) * k
        clip = f'<clipPath id="e"><circle cx="{c}" cy="{c}" r="{r + 6}"/></clipPath>'
        body = (f'<defs>{clip}</defs>\n<g clip-path="url(#e)">'
                f'<rect x="0" y="0" width="{size}" height="{y:.1f}" fill="{colour}"/>'
                f'<path d="M0,{y:.1f} L{size},{y:.1f}" stroke="{INK}" stroke-width="6"/></g>\n')
        write(f"{prefix}{i}", size, size, body)


def sign():
    """The new-best sign: a wooden board with the words and two eyes peeking over its top."""
    w, h = 420, 270
    by = 70
    body = (f'<defs>{gradient("w", WOOD)}{gradient("s", COIN, True)}</defs>\n')
    for ex in sign_eyes(w):
        body += (f'<circle cx="{ex}" cy="{by + 4}" r="{SIGN_EYE + 14}" fill="{WOOD.base}" stroke="{INK}" '
                 f'stroke-width="7"/>\n')
        body += eye(ex, by - 2, SIGN_EYE, WOOD.base)
    body += (f'<rect x="18" y="{by + 20}" width="{w - 30}" height="{h - by - 30}" rx="30" fill="{INK}" '
             f'fill-opacity="0.35" transform="translate(6 8)"/>\n'
             f'<rect x="14" y="{by + 16}" width="{w - 28}" height="{h - by - 30}" rx="30" fill="url(#w)" '
             f'stroke="{INK}" stroke-width="8"/>\n'
             f'<path d="M44,{by + 40} L{w - 44},{by + 40}" stroke="{WHITE}" stroke-opacity="0.6" stroke-width="9" '
             f'stroke-linecap="round"/>\n')
    for x, y in ((40, h - 40), (w - 40, h - 40)):
        body += f'<circle cx="{x}" cy="{y}" r="8" fill="{WOOD.shade}" stroke="{INK}" stroke-width="4"/>\n'
    text = ('font-family="DejaVu Sans" font-weight="bold" text-anchor="middle"')
    for label, y, size in (("NEW", by + 92, 56), ("BEST!", by + 160, 66)):
        body += (f'<text x="{w / 2}" y="{y}" font-size="{size}" {text} fill="{INK}" stroke="{INK}" '
                 f'stroke-width="10" stroke-linejoin="round">{label}</text>\n'
                 f'<text x="{w / 2}" y="{y}" font-size="{size}" {text} fill="{WHITE}">{label}</text>\n')
    write("end_highscore", w, h, body)


def sign_eyes(w):
    return [w / 2 - 70, w / 2 + 70]


if __name__ == "__main__":
    panel()
    button("end_play", 190, GRASS, PLAY)
    button("end_home", 140, FALLING, HOME)
    button("end_revive", 150, HEART, REVIVE)
    monster()
    crown()
    arm()
    lids("end_lid", MONSTER_EYE, LID)
    lids("end_hs_lid", SIGN_EYE, SIGN_LID)
    sign()
