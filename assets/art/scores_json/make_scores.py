#!/usr/bin/env python3
"""Writes the SVGs of the score screen.

Folders written (each an atlas of its own):
  scores_json/       the back button and the scorekeeper's eyes (open, half shut, shut), the
                     frames of the clips "scores_blink" and "scores_blink_double"
  scores_bg_iphone/  the background for wide screens in three bands (top, middle, bottom),
                     1136 x 640 px together, drawn at 640 px a unit and scale 2 (3.55 x 2 view
                     units, stretched wider on wider phones)
  scores_bg_ipad/    the background for 4:3 tablets in three bands, 1020 x 764 px together,
                     drawn at 320 px a unit and scale 0.8382186

Both backgrounds are laid out in the same units, 320 px to one unit of the phone view; the
tablet view shows them at 0.8382186. The middle band is drawn 1.015 times taller than its
canvas by the game, so its SVG squeezes a little more than its share of the picture into
the canvas: the stretch brings it back into line and lets it overlap the seams.

The score table itself is text written by the game into the board's plum field, in columns
under the headings painted here; the lettering is DejaVu Sans Bold, the font the game ships.
The scorekeeper, a round blue creature peeking in from the left, has empty eye sockets: its
eyes are the clip frames, whose last frame is the open eyes.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import (INK, WHITE, GRASS, EARTH, COIN, COPTER, out_root, rng, svg_tag)  # noqa: E402

FONT = 'font-family="DejaVu Sans" font-weight="bold"'
UNIT = 320              # px of the pictures to one view unit
MIDDLE_STRETCH = 1.015  # the game's y scale of the middle band

# Eyes: two ellipses side by side (px), the same in the sockets painted on the creature.
EYE_RX, EYE_RY, EYE_GAP = 30, 38, 84
FUR = COPTER
# Where things stand, in view units from the picture's centre (y up), per layout. The
# tablet's are the game's fixed tablet places divided by its scale 0.8382186.
T = 0.8382186
LAYOUT = {
    'scores_bg_iphone': dict(size=(1136, 640), eyes=(-1.36, 0.32), board=(-0.84, 1.66, 0.9, -0.54),
                             heads=(-0.45, -0.42, 0.62, 1.18), head_y=0.74),
    'scores_bg_ipad': dict(size=(1020, 764), eyes=(-1.14 / T, 0.268 / T), board=(-0.86, 1.5, 0.92 / T, -0.6 / T),
                           heads=(-0.4 / T, -0.37 / T, 0.44 / T, 0.95 / T), head_y=0.7 / T),
}


def folder(name):
    path = os.path.join(out_root(), name)
    os.makedirs(path, exist_ok=True)
    return path


def write(atlas, name, w, h, body, view=None):
    with open(os.path.join(folder(atlas), name + '.svg'), 'w') as f:
        f.write(svg_tag(w, h, view) + body + '</svg>\n')


def grad(gid, stops, x1=0, y1=0, x2=1, y2=1):
    s = ''.join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def text(x, y, size, words, fill=WHITE, anchor='middle', ink=None):
    """Lettering with an ink outline under it."""
    ink = ink or max(4, round(size * 0.2))
    common = f'x="{x:.1f}" y="{y:.1f}" {FONT} font-size="{size}" text-anchor="{anchor}"'
    return (f'<text {common} fill="{INK}" stroke="{INK}" stroke-width="{ink}" stroke-linejoin="round">{words}</text>\n'
            f'<text {common} fill="{fill}">{words}</text>\n')


def cloud(x, y, s):
    return (f'<g transform="translate({x} {y}) scale({s})" fill="{WHITE}" stroke="#d9e6f5" stroke-width="3">'
            '<ellipse cx="0" cy="0" rx="60" ry="26"/><circle cx="-22" cy="-14" r="24"/><circle cx="16" cy="-20" r="30"/>'
            '</g>\n')


def trophy(x, y, s):
    return (f'<g transform="translate({x:.1f} {y:.1f}) scale({s})">'
            f'<path d="M-20,-24 Q-40,-24 -38,-10 Q-36,2 -18,4 M20,-24 Q40,-24 38,-10 Q36,2 18,4" fill="none" '
            f'stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M-22,-28 H22 V-8 Q22,12 0,14 Q-22,12 -22,-8 Z" fill="{COIN.base}" stroke="{INK}" '
            'stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M-12,-20 V-6" stroke="{COIN.light}" stroke-width="6" stroke-linecap="round"/>'
            f'<rect x="-5" y="12" width="10" height="10" fill="{COIN.shade}" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="-17" y="22" width="34" height="10" rx="3" fill="{COIN.shade}" stroke="{INK}" stroke-width="4"/>'
            '</g>\n')


def creature(ex, ey, ground):
    """The scorekeeper: a tall blue furball standing on the grass, its eye sockets at
    (ex, ey), peeking in from the left and holding a trophy in front of its belly."""
    import math
    rx, ry = 150, 260
    cx, cy = ex + 10, ground - ry + 10
    b = f'<ellipse cx="{cx + 20}" cy="{ground + 8}" rx="{rx * 1.1:.0f}" ry="18" fill="{INK}" opacity="0.25"/>\n'
    # horns behind the head
    top = cy - ry
    for side in (-1, 1):
        hx = cx + side * 70
        b += (f'<path d="M{hx - 28},{top + 40} Q{hx + side * 6},{top - 60} {hx + side * 46},{top - 50} '
              f'Q{hx + side * 14},{top + 10} {hx + 30},{top + 50} Z" fill="{COIN.base}" stroke="{INK}" '
              'stroke-width="6" stroke-linejoin="round"/>\n')
    # fur: an egg with a scalloped edge
    n = 30
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        pts.append((math.cos(a), math.sin(a)))
    d = ''
    for i in range(n):
        (c0, s0), (c1, s1) = pts[i], pts[(i + 1) % n]
        am = 2 * math.pi * (i + 0.5) / n
        x0, y0 = cx + rx * c0, cy + ry * s0
        x1, y1 = cx + rx * c1, cy + ry * s1
        qx, qy = cx + (rx + 16) * math.cos(am), cy + (ry + 16) * math.sin(am)
        d += (f'M{x0:.1f},{y0:.1f} ' if i == 0 else '') + f'Q{qx:.1f},{qy:.1f} {x1:.1f},{y1:.1f} '
    b += (f'<path d="{d}Z" fill="url(#fur)" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>\n'
          f'<ellipse cx="{cx - 60}" cy="{top + 70}" rx="44" ry="22" fill="{WHITE}" opacity="0.35" '
          f'transform="rotate(-30 {cx - 60} {top + 70})"/>\n'
          f'<ellipse cx="{cx + 10}" cy="{cy + 110}" rx="100" ry="110" fill="{FUR.light}" opacity="0.5"/>\n')
    # eye sockets (the clip draws the eyes into them)
    for side in (-1, 1):
        b += (f'<ellipse cx="{ex + side * EYE_GAP / 2}" cy="{ey}" rx="{EYE_RX + 7}" ry="{EYE_RY + 7}" '
              f'fill="{FUR.shade}" stroke="{INK}" stroke-width="5"/>\n')
    # cheeks and a wide grin
    b += (f'<ellipse cx="{ex - 72}" cy="{ey + 60}" rx="18" ry="10" fill="#ff8fb0" opacity="0.7"/>\n'
          f'<ellipse cx="{ex + 72}" cy="{ey + 60}" rx="18" ry="10" fill="#ff8fb0" opacity="0.7"/>\n'
          f'<path d="M{ex - 48},{ey + 58} Q{ex},{ey + 116} {ex + 48},{ey + 58} Q{ex},{ey + 76} {ex - 48},{ey + 58} Z" '
          f'fill="{INK}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
          f'<path d="M{ex - 18},{ey + 74} L{ex - 10},{ey + 90} L{ex - 2},{ey + 76} Z" fill="{WHITE}"/>\n')
    # the trophy held up in both hands in front of the belly
    tx, ty = ex + 14, ey + 200
    b += trophy(tx, ty, 1.7)
    for side in (-1, 1):
        hx = tx + side * 52
        b += (f'<path d="M{hx + side * 60},{ty + 70} Q{hx + side * 20},{ty + 40} {hx},{ty + 4}" fill="none" '
              f'stroke="{INK}" stroke-width="40" stroke-linecap="round"/>\n'
              f'<path d="M{hx + side * 60},{ty + 70} Q{hx + side * 20},{ty + 40} {hx},{ty + 4}" fill="none" '
              f'stroke="{FUR.base}" stroke-width="28" stroke-linecap="round"/>\n')
    return b


def background(name):
    lay = LAYOUT[name]
    w, h = lay['size']
    ox, oy = w / 2, h / 2

    def px(x, y):
        return ox + x * UNIT, oy - y * UNIT

    rnd = rng(21 if 'iphone' in name else 22)
    ground = h - 96
    b = (f'<defs>{grad("sky", [(0, "#6fb6ea"), (0.7, "#b4def8"), (1, "#e2f4ff")], 0, 0, 0, 1)}'
         f'{grad("hill", [(0, GRASS.light), (1, GRASS.shade)], 0, 0, 0, 1)}'
         f'{grad("earth", [(0, EARTH.light), (1, EARTH.shade)], 0, 0, 0, 1)}'
         f'{grad("fur", [(0, FUR.light), (0.5, FUR.base), (1, FUR.shade)])}'
         f'{grad("frame", [(0, "#fdfbff"), (0.5, "#eae4f7"), (1, "#c9bfe3")])}'
         f'{grad("field", [(0, "#8a76c2"), (1, "#5e4a96")], 0, 0, 0, 1)}</defs>\n'
         f'<rect width="{w}" height="{h}" fill="url(#sky)"/>\n')
    for i in range(4):
        b += cloud(round(40 + rnd() * (w - 120)), round(40 + rnd() * 90), round(0.5 + rnd() * 0.5, 2))
    for row, (base, amp, tint) in enumerate(((ground - 30, 80, '#9be36b'), (ground + 10, 50, 'url(#hill)'))):
        d = f'M0,{h} L0,{base}'
        x = 0
        while x < w:
            step = 170 + round(rnd() * 120)
            d += f' Q{x + step / 2:.0f},{base - amp - rnd() * 40:.0f} {x + step},{base}'
            x += step
        d += f' L{w},{h} Z'
        b += f'<path d="{d}" fill="{tint}" stroke="{INK}" stroke-width="4" opacity="{0.75 if row == 0 else 1}"/>\n'
    b += (f'<rect x="-10" y="{ground}" width="{w + 20}" height="110" fill="url(#earth)" stroke="{INK}" stroke-width="4"/>\n'
          f'<rect x="-10" y="{ground}" width="{w + 20}" height="20" fill="{GRASS.base}" stroke="{INK}" stroke-width="4"/>\n')
    for i in range(w // 90):
        sx = 30 + i * 90 + round(rnd() * 30)
        b += f'<circle cx="{sx}" cy="{ground + 55 + round(rnd() * 30)}" r="{5 + round(rnd() * 5)}" fill="{EARTH.shade}"/>\n'

    ex, ey = px(*lay['eyes'])
    b += creature(ex, ey, ground)
    # the board: a lilac frame on two posts, the table in its plum field
    x0, x1, top, bottom = lay['board']
    bx0, by0 = px(x0, top)
    bx1, by1 = px(x1, bottom)
    for post in (bx0 + 70, bx1 - 70):
        b += (f'<rect x="{post - 14:.0f}" y="{by1 - 10:.0f}" width="28" height="{ground - by1 + 24:.0f}" '
              f'fill="{EARTH.base}" stroke="{INK}" stroke-width="5"/>\n')
    b += (f'<rect x="{bx0 + 8:.0f}" y="{by0 + 10:.0f}" width="{bx1 - bx0:.0f}" height="{by1 - by0:.0f}" rx="34" '
          f'fill="{INK}" opacity="0.3"/>\n'
          f'<rect x="{bx0:.0f}" y="{by0:.0f}" width="{bx1 - bx0:.0f}" height="{by1 - by0:.0f}" rx="34" '
          f'fill="url(#frame)" stroke="{INK}" stroke-width="7"/>\n'
          f'<rect x="{bx0 + 20:.0f}" y="{by0 + 20:.0f}" width="{bx1 - bx0 - 40:.0f}" height="{by1 - by0 - 40:.0f}" '
          f'rx="22" fill="url(#field)" stroke="{INK}" stroke-width="5"/>\n'
          f'<path d="M{bx0 + 44:.0f},{by0 + 8:.0f} H{bx1 - 44:.0f}" stroke="{WHITE}" stroke-opacity="0.8" '
          'stroke-width="7" stroke-linecap="round"/>\n')
    # headings over the columns: rank and distance end at their x, name starts there,
    # the date is centred
    rank, name_x, dist, date = lay['heads']
    hy = px(0, lay['head_y'])[1]
    b += text(px(rank, 0)[0], hy, 22, 'RANK', fill=COIN.light, anchor='end')
    b += text(px(name_x, 0)[0], hy, 22, 'NAME', fill=COIN.light, anchor='start')
    b += text(px(dist, 0)[0], hy, 22, 'DISTANCE', fill=COIN.light, anchor='end')
    b += text(px(date, 0)[0], hy, 22, 'DATE', fill=COIN.light, anchor='middle')
    b += (f'<path d="M{bx0 + 40:.0f},{hy + 14:.0f} H{bx1 - 40:.0f}" stroke="{WHITE}" stroke-opacity="0.45" '
          'stroke-width="4" stroke-linecap="round" stroke-dasharray="14 10"/>\n')
    return w, h, b


def bands(name):
    """The picture cut into three bands, the middle one squeezed for the game's stretch."""
    w, h, body = background(name)
    cuts = (0, round(h / 3), round(2 * h / 3), h)
    for k in range(3):
        y0, y1 = cuts[k], cuts[k + 1]
        band = y1 - y0
        if k == 1:
            extra = band * (MIDDLE_STRETCH - 1) / 2
            g = f'<g transform="scale(1 {1 / MIDDLE_STRETCH:.7f}) translate(0 {-(y0 - extra):.3f})">\n'
        else:
            g = f'<g transform="translate(0 {-y0})">\n'
        write(name, f'{name}{k}', w, band, g + body + '</g>\n')


def eyes():
    """Both eyes in one picture; frame 0 open, 1 half shut, 2 shut."""
    w, h = EYE_GAP + 2 * EYE_RX + 16, 2 * EYE_RY + 16
    for f, cover in enumerate((0.0, 0.55, 1.0)):
        body = ''
        for side in (-1, 1):
            cx, cy = w / 2 + side * EYE_GAP / 2, h / 2
            edge = cy - EYE_RY + 2 * EYE_RY * cover
            clip = f'e{side + 1}'
            body += (f'<defs><clipPath id="{clip}"><ellipse cx="{cx}" cy="{cy}" rx="{EYE_RX}" ry="{EYE_RY}"/>'
                     '</clipPath></defs>\n'
                     f'<ellipse cx="{cx}" cy="{cy}" rx="{EYE_RX}" ry="{EYE_RY}" fill="{WHITE}"/>\n'
                     f'<g clip-path="url(#{clip})">'
                     f'<circle cx="{cx + 8}" cy="{cy + 6}" r="15" fill="{INK}"/>'
                     f'<circle cx="{cx + 12}" cy="{cy}" r="5" fill="{WHITE}"/>')
            if cover > 0:
                body += (f'<rect x="{cx - EYE_RX - 2}" y="{cy - EYE_RY - 2}" width="{2 * EYE_RX + 4}" '
                         f'height="{edge - cy + EYE_RY + 2:.1f}" fill="{FUR.base}"/>'
                         f'<path d="M{cx - EYE_RX},{edge:.1f} Q{cx},{edge + 8:.1f} {cx + EYE_RX},{edge:.1f}" '
                         f'fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
            body += (f'</g>\n<ellipse cx="{cx}" cy="{cy}" rx="{EYE_RX}" ry="{EYE_RY}" fill="none" stroke="{INK}" '
                     'stroke-width="5"/>\n')
            if cover >= 1:  # shut: the lids meet in a smiling line
                body += (f'<path d="M{cx - EYE_RX + 6},{cy + 4} Q{cx},{cy + 18} {cx + EYE_RX - 6},{cy + 4}" fill="none" '
                         f'stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n')
        write('scores_json', f'scores_eyes{f}', w, h, body)


def back_button():
    """A round green button with an arrow pointing back (left)."""
    s = 128
    c = s / 2
    body = (f'<defs>{grad("g", [(0, GRASS.light), (0.5, GRASS.base), (1, GRASS.shade)])}</defs>\n'
            f'<circle cx="{c}" cy="{c + 4}" r="{c - 6}" fill="{GRASS.shade}" stroke="{INK}" stroke-width="6"/>\n'
            f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="url(#g)" stroke="{INK}" stroke-width="6"/>\n'
            f'<path d="M{c - 34},{c - 24} Q{c - 30},{c - 44} {c - 8},{c - 48}" fill="none" stroke="{WHITE}" '
            'stroke-opacity="0.6" stroke-width="8" stroke-linecap="round"/>\n')
    arrow = f'M{c - 30},{c} L{c - 2},{c - 26} M{c - 30},{c} L{c - 2},{c + 26} M{c - 28},{c} H{c + 30}'
    for colour, width in ((INK, 26), (WHITE, 15)):
        body += (f'<path d="{arrow}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" '
                 'stroke-linejoin="round"/>\n')
    write('scores_json', 'scores_back', s, s, body)


if __name__ == '__main__':
    bands('scores_bg_iphone')
    bands('scores_bg_ipad')
    eyes()
    back_button()
