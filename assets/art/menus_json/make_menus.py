#!/usr/bin/env python3
"""Writes the SVGs of the title screen, the help panel and the credits panel.

Folders written (each an atlas of its own):
  menus_json/         clip frames of the title screen: the play, store and scores buttons
                      (stacked, meeting at their edges) and the mascot's blinking eyelids
  main_bg_iphone/     the title screen's background for wide screens (16:9, stretched wider
                      on wider phones), 1136 x 640 px = 3.55 x 2 view units at 320 px a unit
  main_bg_ipad/       the background for 4:3 tablets, 1020 x 764 px (drawn at 0.8382186)
  instructions_json/  the help panel, its four signs and its play button (clip frames)
  credits_json/       the credits panel, the names, its back button and the title screen's
                      credits button (plain pictures)

Lettering is SVG text in DejaVu Sans Bold, the font the game ships, drawn the way the
splash title is: a thick ink outline under a light fill.

The eyes painted on the backgrounds' mascot are open; the blink frames are eyelids drawn
over them (same ellipse, lid colour of the mascot's face), so the background never needs
to change.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import (INK, WHITE, GRASS, EARTH, COIN, COPTER, HEART, MAGNET, METAL, STONE,  # noqa: E402
                    out_root, rng, svg_tag)

FONT = 'font-family="DejaVu Sans" font-weight="bold"'
# The mascot ball's face colour; the eyelids are filled with it.
FACE = '#4cc650'
# Eye ellipse painted on the mascot (half sizes, px of the backgrounds).
EYE_RX, EYE_RY = 22, 28
# Where the mascot stands in each background, and its eyes relative to its centre.
MASCOT = {'main_bg_iphone': (310, 392), 'main_bg_ipad': (262, 452)}
MASCOT_R = 118
EYE_DX, EYE_DY = 40, -34


def folder(name):
    path = os.path.join(out_root(), name)
    os.makedirs(path, exist_ok=True)
    return path


def write(atlas, name, w, h, body, pivot=None, view=None):
    with open(os.path.join(folder(atlas), name + '.svg'), 'w') as f:
        f.write(svg_tag(w, h, view, pivot) + body + '</svg>\n')


def grad(gid, stops, x1=0, y1=0, x2=1, y2=1):
    s = ''.join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def tint_grad(gid, tint):
    return grad(gid, [(0, tint.light), (0.5, tint.base), (1, tint.shade)])


def text(x, y, size, words, fill=WHITE, anchor='middle', ink=None):
    """Lettering with an ink outline under it (ink width scales with the size)."""
    ink = ink or max(4, round(size * 0.18))
    common = f'x="{x}" y="{y}" {FONT} font-size="{size}" text-anchor="{anchor}"'
    return (f'<text {common} fill="{INK}" stroke="{INK}" stroke-width="{ink}" stroke-linejoin="round">{words}</text>\n'
            f'<text {common} fill="{fill}">{words}</text>\n')


def plaque(w, h, gid, r=None, sw=6, inset=4):
    """A rounded button plaque filling a w x h canvas, with a top-left shine."""
    r = r if r is not None else (h - 2 * inset) / 2
    return (f'<rect x="{inset}" y="{inset}" width="{w - 2 * inset}" height="{h - 2 * inset}" rx="{r}" '
            f'fill="url(#{gid})" stroke="{INK}" stroke-width="{sw}"/>\n'
            f'<path d="M{inset + r * 0.8},{inset + 12} H{w * 0.55}" stroke="{WHITE}" stroke-opacity="0.5" '
            f'stroke-width="8" stroke-linecap="round"/>\n')


def ball(cx, cy, r, face=False, gid='ballg'):
    """The game's green ball: gradient, a white stripe and a shine; with face=True the
    mascot's open eyes and smile."""
    s = (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{gid})" stroke="{INK}" stroke-width="{max(3, r * 0.07):.1f}"/>\n'
         f'<path d="M{cx - r * 0.9:.1f},{cy + r * 0.25:.1f} Q{cx},{cy + r * 0.62:.1f} {cx + r * 0.9:.1f},{cy + r * 0.25:.1f}" '
         f'fill="none" stroke="{WHITE}" stroke-width="{r * 0.16:.1f}" stroke-linecap="round" opacity="0.9"/>\n'
         f'<ellipse cx="{cx - r * 0.38:.1f}" cy="{cy - r * 0.5:.1f}" rx="{r * 0.28:.1f}" ry="{r * 0.16:.1f}" '
         f'fill="{WHITE}" opacity="0.5"/>\n')
    if face:
        for side in (-1, 1):
            ex, ey = cx + side * EYE_DX, cy + EYE_DY
            s += (f'<ellipse cx="{ex}" cy="{ey}" rx="{EYE_RX}" ry="{EYE_RY}" fill="{WHITE}" stroke="{INK}" stroke-width="5"/>\n'
                  f'<circle cx="{ex + 6}" cy="{ey + 5}" r="10" fill="{INK}"/>\n'
                  f'<circle cx="{ex + 9}" cy="{ey + 1}" r="3.5" fill="{WHITE}"/>\n')
        s += (f'<path d="M{cx - 30},{cy + 22} Q{cx},{cy + 50} {cx + 30},{cy + 22}" fill="none" stroke="{INK}" '
              'stroke-width="6" stroke-linecap="round"/>\n')
    return s


BALL_GRAD = grad('ballg', [(0, '#9df27e'), (0.55, FACE), (1, '#1f8a3a')])


def cloud(x, y, s):
    return (f'<g transform="translate({x} {y}) scale({s})" fill="{WHITE}" stroke="#d9e6f5" stroke-width="3">'
            '<ellipse cx="0" cy="0" rx="60" ry="26"/><circle cx="-22" cy="-14" r="24"/><circle cx="16" cy="-20" r="30"/>'
            '</g>\n')


# ---------------------------------------------------------------- title screen backgrounds

def background(name, w, h):
    rnd = rng(11 if 'iphone' in name else 12)
    mx, my = MASCOT[name]
    ground = h - 120
    b = (f'<defs>{grad("sky", [(0, "#7cc8f2"), (0.7, "#bfe7fb"), (1, "#e8f7ff")], 0, 0, 0, 1)}'
         f'{grad("hill", [(0, GRASS.light), (1, GRASS.shade)], 0, 0, 0, 1)}'
         f'{grad("earth", [(0, EARTH.light), (1, EARTH.shade)], 0, 0, 0, 1)}{BALL_GRAD}'
         f'{grad("letters", [(0, "#ffe46b"), (0.55, "#ffb43a"), (1, "#f07a22")], 0, 0, 0, 1)}</defs>\n'
         f'<rect width="{w}" height="{h}" fill="url(#sky)"/>\n'
         f'<circle cx="{w - 150}" cy="96" r="54" fill="#fff1a8" stroke="#ffc93c" stroke-width="6"/>\n')
    for i in range(4):
        b += cloud(round(60 + rnd() * (w - 160)), round(70 + rnd() * 140), round(0.6 + rnd() * 0.6, 2))
    # two rows of hills behind the ground
    for row, (base, amp, tint) in enumerate(((ground - 40, 90, '#9be36b'), (ground + 10, 60, 'url(#hill)'))):
        d = f'M0,{h} L0,{base}'
        x = 0
        while x < w:
            step = 180 + round(rnd() * 120)
            d += f' Q{x + step / 2:.0f},{base - amp - rnd() * 40:.0f} {x + step},{base}'
            x += step
        d += f' L{w},{h} Z'
        b += f'<path d="{d}" fill="{tint}" stroke="{INK}" stroke-width="4" opacity="{0.75 if row == 0 else 1}"/>\n'
    b += (f'<rect x="-10" y="{ground}" width="{w + 20}" height="130" fill="url(#earth)" stroke="{INK}" stroke-width="4"/>\n'
          f'<rect x="-10" y="{ground}" width="{w + 20}" height="22" fill="{GRASS.base}" stroke="{INK}" stroke-width="4"/>\n')
    for i in range(w // 90):
        sx = 30 + i * 90 + round(rnd() * 30)
        b += f'<circle cx="{sx}" cy="{ground + 60 + round(rnd() * 40)}" r="{5 + round(rnd() * 5)}" fill="{EARTH.shade}"/>\n'
    # the game's name across the top left
    tx = mx + 90 if 'iphone' in name else 300
    b += text(tx, 128, 104, 'ROLL ON!', fill='url(#letters)', ink=22)
    # the mascot: the ball with a face, a rider on top, rolling on the grass
    b += f'<ellipse cx="{mx}" cy="{ground + 6}" rx="{MASCOT_R * 0.9:.0f}" ry="14" fill="{INK}" opacity="0.25"/>\n'
    b += ('<g stroke="#ffffff" stroke-width="12" stroke-linecap="round" opacity="0.85">'
          f'<line x1="{mx - 200}" y1="{my - 20}" x2="{mx - 140}" y2="{my - 20}"/>'
          f'<line x1="{mx - 220}" y1="{my + 30}" x2="{mx - 150}" y2="{my + 30}"/></g>\n')
    hx, hy = mx + 6, my - MASCOT_R - 44
    b += (f'<circle cx="{hx}" cy="{hy}" r="46" fill="#5fb8ff" stroke="{INK}" stroke-width="6"/>\n'
          f'<path d="M{hx - 40},{hy - 18} Q{hx},{hy - 66} {hx + 40},{hy - 18}" fill="{MAGNET.base}" stroke="{INK}" stroke-width="5"/>\n'
          f'<ellipse cx="{hx - 14}" cy="{hy + 2}" rx="9" ry="12" fill="{WHITE}" stroke="{INK}" stroke-width="4"/>\n'
          f'<ellipse cx="{hx + 14}" cy="{hy + 2}" rx="9" ry="12" fill="{WHITE}" stroke="{INK}" stroke-width="4"/>\n'
          f'<circle cx="{hx - 11}" cy="{hy + 5}" r="4.5" fill="{INK}"/><circle cx="{hx + 17}" cy="{hy + 5}" r="4.5" fill="{INK}"/>\n'
          f'<path d="M{hx - 12},{hy + 22} Q{hx},{hy + 30} {hx + 12},{hy + 22}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n')
    b += ball(mx, my, MASCOT_R, face=True)
    # coins floating by
    for i, (cx, cy) in enumerate(((mx + 200, my - 150), (mx + 260, my - 60), (mx + 190, my + 10))):
        b += (f'<circle cx="{cx}" cy="{cy}" r="22" fill="{COIN.base}" stroke="{INK}" stroke-width="4"/>'
              f'<circle cx="{cx}" cy="{cy}" r="11" fill="none" stroke="{COIN.light}" stroke-width="4"/>\n')
    write(name, name, w, h, b)


# ---------------------------------------------------------------- title screen buttons

BUTTON_W, BUTTON_H = 340, 116


def icon_play(x, y, s):
    return (f'<path d="M{x - 16 * s},{y - 22 * s} L{x + 24 * s},{y} L{x - 16 * s},{y + 22 * s} Z" fill="{WHITE}" '
            f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n')


def icon_bag(x, y):
    return (f'<path d="M{x - 11},{y - 12} V{y - 18} Q{x - 11},{y - 30} {x},{y - 30} Q{x + 11},{y - 30} {x + 11},{y - 18} V{y - 12}" '
            f'fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n'
            f'<path d="M{x - 22},{y - 14} H{x + 22} L{x + 27},{y + 24} H{x - 27} Z" fill="{WHITE}" stroke="{INK}" '
            'stroke-width="5" stroke-linejoin="round"/>\n'
            f'<circle cx="{x}" cy="{y + 6}" r="9" fill="{COIN.base}" stroke="{INK}" stroke-width="3"/>\n')


def icon_trophy(x, y):
    return (f'<path d="M{x - 20},{y - 24} H{x + 20} V{y - 8} Q{x + 20},{y + 10} {x},{y + 12} Q{x - 20},{y + 10} {x - 20},{y - 8} Z" '
            f'fill="{COIN.base}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
            f'<rect x="{x - 5}" y="{y + 10}" width="10" height="10" fill="{COIN.shade}" stroke="{INK}" stroke-width="4"/>\n'
            f'<rect x="{x - 16}" y="{y + 20}" width="32" height="9" rx="3" fill="{COIN.shade}" stroke="{INK}" stroke-width="4"/>\n')


def buttons():
    defs = (f'<defs>{tint_grad("g", GRASS)}</defs>\n', f'<defs>{tint_grad("g", COIN)}</defs>\n',
            f'<defs>{tint_grad("g", COPTER)}</defs>\n')
    cy = BUTTON_H / 2
    icons = (icon_play(62, cy, 1.1), icon_bag(62, cy + 4), icon_trophy(62, cy))
    for k, (name, word) in enumerate((('main_play', 'PLAY'), ('main_store', 'STORE'), ('main_scores', 'SCORES'))):
        body = defs[k] + plaque(BUTTON_W, BUTTON_H, 'g', r=30) + icons[k] + text(200, cy + 20, 54 if k == 0 else 46, word)
        write('menus_json', name, BUTTON_W, BUTTON_H, body)


def blinks():
    # Six frames: the lid comes down over the painted eye, rests shut, goes up again.
    cover = (0.4, 0.75, 1.0, 1.0, 0.7, 0.35)
    w, h = 2 * EYE_RX + 8, 2 * EYE_RY + 8
    cx, cy = w / 2, h / 2
    for f, c in enumerate(cover):
        edge = cy - EYE_RY + 2 * EYE_RY * c
        body = (f'<defs><clipPath id="e"><ellipse cx="{cx}" cy="{cy}" rx="{EYE_RX + 1}" ry="{EYE_RY + 1}"/></clipPath></defs>\n'
                f'<g clip-path="url(#e)"><rect x="0" y="0" width="{w}" height="{edge:.1f}" fill="{FACE}"/>\n'
                f'<path d="M0,{edge:.1f} Q{cx},{edge + (6 if c < 1 else 10):.1f} {w},{edge:.1f}" fill="none" stroke="{INK}" '
                'stroke-width="5" stroke-linecap="round"/></g>\n'
                f'<ellipse cx="{cx}" cy="{cy}" rx="{EYE_RX}" ry="{EYE_RY}" fill="none" stroke="{INK}" stroke-width="5"/>\n')
        if c >= 1:
            body += (f'<path d="M{cx - EYE_RX + 4},{cy + 4} Q{cx},{cy + 14} {cx + EYE_RX - 4},{cy + 4}" fill="none" '
                     f'stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n')
        write('menus_json', f'main_blink{f}', w, h, body)


# ---------------------------------------------------------------- help panel

def finger(x, y, s=1.0, held=False):
    """A fingertip pressing down at (x, y) with ripples (a tap) or a ring (a hold)."""
    g = f'<g transform="translate({x} {y}) scale({s})">'
    if held:
        g += (f'<circle cx="0" cy="8" r="30" fill="none" stroke="{COPTER.light}" stroke-width="8"/>'
              f'<path d="M0,-22 A30,30 0 1 1 -26,23" fill="none" stroke="{COPTER.shade}" stroke-width="8" stroke-linecap="round"/>')
    else:
        g += (f'<path d="M-30,4 Q-34,18 -26,30" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
              f'<path d="M30,4 Q34,18 26,30" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
    g += (f'<path d="M-13,10 V-46 Q-13,-60 0,-60 Q13,-60 13,-46 V10 Q13,22 0,22 Q-13,22 -13,10 Z" fill="#ffd9b8" '
          f'stroke="{INK}" stroke-width="5"/><path d="M-7,-44 Q0,-52 7,-44" fill="none" stroke="{INK}" stroke-width="3"/></g>\n')
    return g


def arc(x0, y0, x1, y1, top, dash=True, color=WHITE):
    d = ' stroke-dasharray="12 10"' if dash else ''
    return (f'<path d="M{x0},{y0} Q{(x0 + x1) / 2},{top} {x1},{y1}" fill="none" stroke="{INK}" stroke-width="10" '
            f'stroke-linecap="round"{d}/>\n'
            f'<path d="M{x0},{y0} Q{(x0 + x1) / 2},{top} {x1},{y1}" fill="none" stroke="{color}" stroke-width="5" '
            f'stroke-linecap="round"{d}/>\n')


def ground(x0, x1, y):
    return (f'<rect x="{x0}" y="{y}" width="{x1 - x0}" height="16" rx="6" fill="{EARTH.base}" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="{x0}" y="{y}" width="{x1 - x0}" height="7" rx="3" fill="{GRASS.base}"/>\n')


def sign_frame(w, h):
    return (f'<defs>{grad("sg", [(0, "#ffffff"), (1, "#dff1fb")])}{BALL_GRAD}</defs>\n'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="22" fill="url(#sg)" stroke="{INK}" stroke-width="6"/>\n')


def equals(x, y):
    return (f'<path d="M{x - 16},{y} h32 M{x - 16},{y + 14} h32" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M{x - 16},{y} h32 M{x - 16},{y + 14} h32" stroke="{WHITE}" stroke-width="5" stroke-linecap="round"/>\n')


# The three strip signs are drawn on a 300 x 140 board and shown at 266 x 124, so
# that the tablet's fixed places (0.6 apart) leave a gap between them.
SIGN = (266, 124)


def signs():
    w, h = 300, 140
    # 0: tap = jump
    b = sign_frame(w, h) + finger(58, 84) + text(58, 128, 22, 'TAP') + equals(118, 66)
    b += ground(150, 290, 112) + arc(180, 100, 270, 100, 10) + ball(180, 96, 16) + ball(240, 48, 16)
    write('instructions_json', 'help_sign0', *SIGN, b, view=(w, h))
    # 1: tap again in the air = double jump
    b = sign_frame(w, h) + finger(50, 84, 0.9) + finger(92, 70, 0.75) + text(70, 128, 20, 'TAP TAP') + equals(136, 66)
    b += ground(160, 292, 112) + arc(176, 100, 226, 58, 40) + arc(226, 58, 280, 100, -18) + ball(176, 96, 14)
    b += ball(226, 56, 14) + ball(256, 22, 14) + text(230, 96, 24, 'x2', fill=COIN.base)
    write('instructions_json', 'help_sign1', *SIGN, b, view=(w, h))
    # 2: hold = jump higher
    b = sign_frame(w, h) + finger(58, 80, 1.0, held=True) + text(58, 128, 22, 'HOLD') + equals(118, 66)
    b += ground(150, 290, 112) + arc(170, 100, 275, 100, 60, color=STONE.light) + arc(170, 100, 280, 100, -30)
    b += ball(170, 96, 16) + ball(226, 22, 16)
    write('instructions_json', 'help_sign2', *SIGN, b, view=(w, h))
    # 3: pick-ups: coins, a heart, and the three power-ups
    w3, h3 = 240, 236
    b = sign_frame(w3, h3) + ball(120, 186, 30)
    b += (f'<path d="M120,118 V146" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
          f'<path d="M106,134 L120,150 L134,134" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round" '
          'stroke-linejoin="round"/>\n')
    items = ((50, 46, COIN), (120, 46, HEART), (190, 46, MAGNET), (75, 100, COPTER), (165, 100, METAL))
    for x, y, tint in items:
        if tint is HEART:
            b += (f'<path d="M{x},{y + 20} C{x - 30},{y} {x - 26},{y - 26} {x},{y - 12} C{x + 26},{y - 26} {x + 30},{y} '
                  f'{x},{y + 20} Z" fill="{tint.base}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n')
        elif tint is MAGNET:
            b += (f'<path d="M{x - 20},{y - 20} V{y} A20,20 0 0 0 {x + 20},{y} V{y - 20} H{x + 8} V{y} A8,8 0 0 1 {x - 8},{y} '
                  f'V{y - 20} Z" fill="{tint.base}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                  f'<rect x="{x - 20}" y="{y - 24}" width="12" height="9" fill="{METAL.light}" stroke="{INK}" stroke-width="3"/>'
                  f'<rect x="{x + 8}" y="{y - 24}" width="12" height="9" fill="{METAL.light}" stroke="{INK}" stroke-width="3"/>\n')
        elif tint is COPTER:
            b += (f'<circle cx="{x}" cy="{y + 4}" r="16" fill="{tint.base}" stroke="{INK}" stroke-width="5"/>'
                  f'<path d="M{x - 26},{y - 18} H{x + 26} M{x},{y - 18} V{y - 10}" stroke="{INK}" stroke-width="6" '
                  'stroke-linecap="round"/>\n')
        elif tint is METAL:
            b += (f'<circle cx="{x}" cy="{y}" r="20" fill="{tint.base}" stroke="{INK}" stroke-width="5"/>'
                  f'<ellipse cx="{x - 7}" cy="{y - 8}" rx="7" ry="4" fill="{tint.light}"/>\n')
        else:
            b += (f'<circle cx="{x}" cy="{y}" r="20" fill="{tint.base}" stroke="{INK}" stroke-width="5"/>'
                  f'<circle cx="{x}" cy="{y}" r="10" fill="none" stroke="{tint.light}" stroke-width="4"/>\n')
    write('instructions_json', 'help_sign3', 216, 212, b, view=(w3, h3))


def help_panel():
    w, h = 1000, 600
    b = (f'<defs>{grad("pg", [(0, "#fffaf0"), (1, "#f4dcae")])}</defs>\n'
         f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="48" fill="url(#pg)" stroke="{INK}" stroke-width="10"/>\n'
         f'<rect x="26" y="26" width="{w - 52}" height="{h - 52}" rx="34" fill="none" stroke="{EARTH.light}" '
         'stroke-width="6" stroke-dasharray="18 12"/>\n')
    write('instructions_json', 'help_panel', w, h, b)
    w, h = 200, 100
    b = f'<defs>{tint_grad("g", GRASS)}</defs>\n' + plaque(w, h, 'g', r=30) + icon_play(46, h / 2, 0.9)
    b += text(124, h / 2 + 14, 38, 'PLAY')
    write('instructions_json', 'help_play', w, h, b)


# ---------------------------------------------------------------- credits

def credits():
    w, h = 760, 540
    b = (f'<defs>{grad("pg", [(0, "#fffaf0"), (1, "#f4dcae")])}</defs>\n'
         f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="44" fill="url(#pg)" stroke="{INK}" stroke-width="10"/>\n'
         f'<rect x="24" y="24" width="{w - 48}" height="{h - 48}" rx="30" fill="none" stroke="{EARTH.light}" '
         'stroke-width="6" stroke-dasharray="18 12"/>\n')
    write('credits_json', 'credits_panel', w, h, b)
    # The names, laid on the panel: who made the game, and what it is made with.
    w, h = 640, 420
    dark = '#5a3d7a'
    b = (f'<defs>{grad("letters", [(0, "#ffe46b"), (0.55, "#ffb43a"), (1, "#f07a22")], 0, 0, 0, 1)}</defs>\n'
         + text(w / 2, 74, 66, 'CREDITS', fill='url(#letters)', ink=14)
         + f'<text x="{w / 2}" y="136" {FONT} font-size="28" text-anchor="middle" fill="{dark}">made by</text>\n'
         + text(w / 2, 182, 40, 'The Rolling Crew', fill=GRASS.light, ink=10)
         + f'<text x="{w / 2}" y="244" {FONT} font-size="28" text-anchor="middle" fill="{dark}">built with</text>\n'
         + f'<text x="{w / 2}" y="284" {FONT} font-size="26" text-anchor="middle" fill="{INK}">SDL2 · OpenAL Soft · stb</text>\n'
         + f'<text x="{w / 2}" y="318" {FONT} font-size="26" text-anchor="middle" fill="{INK}">JSON for Modern C++ · GLM</text>\n'
         + f'<text x="{w / 2}" y="372" {FONT} font-size="26" text-anchor="middle" fill="{dark}">lettering: DejaVu Sans</text>\n')
    write('credits_json', 'credits_names', w, h, b)
    # back: a round button with a left arrow
    w = h = 120
    b = (f'<defs>{tint_grad("g", MAGNET)}</defs>\n'
         f'<circle cx="60" cy="60" r="54" fill="url(#g)" stroke="{INK}" stroke-width="6"/>\n'
         '<path d="M30,42 Q42,20 64,18" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="8" stroke-linecap="round"/>\n'
         f'<path d="M84,60 H40 M58,40 L38,60 L58,80" fill="none" stroke="{INK}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>\n'
         f'<path d="M84,60 H40 M58,40 L38,60 L58,80" fill="none" stroke="{WHITE}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>\n')
    write('credits_json', 'credits_back', w, h, b)
    # the title screen's credits button
    w, h = 200, 72
    b = (f'<defs>{grad("g", [(0, "#c9a8f0"), (0.5, "#8e62c9"), (1, "#5a3d7a")])}</defs>\n' + plaque(w, h, 'g', r=24)
         + f'<path d="M32,38 l6,-14 l6,14 l14,2 l-11,9 l3,14 l-12,-7 l-12,7 l3,-14 l-11,-9 Z" fill="{COIN.base}" '
         f'stroke="{INK}" stroke-width="3" stroke-linejoin="round" transform="translate(-2 2) scale(0.8)"/>\n'
         + text(122, 46, 27, 'CREDITS'))
    write('credits_json', 'main_credits', w, h, b)


background('main_bg_iphone', 1136, 640)
background('main_bg_ipad', 1020, 764)
buttons()
blinks()
signs()
help_panel()
credits()
