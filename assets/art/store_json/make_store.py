#!/usr/bin/env python3
"""Writes the SVGs of the store screen.

Folders written (each an atlas of its own):
  store_json/        clip frames of the store: the 24 ball pictures, the four riders and their
                     eyelids, the price tags, the arrows, home, the notices and the strip's end masks
  store_bg_iphone/   the background for wide screens (16:9, stretched wider on wider phones),
                     1136 x 640 px = 3.55 x 2 view units at 320 px a unit
  store_bg_ipad/     the background for 4:3 tablets, 1020 x 764 px (drawn at 0.8382186)

The balls and riders are the game's own: the ball designs come from ball_json/make_balls.py
and the riders from rider_json/make_riders.py, drawn larger. A ball picture is 0.80 units
across (256 px at 320 px a unit), centred on its pivot; a rider picture is drawn where it
sits on that ball, with the ball's centre as its pivot, so the two stand at one point.
The big balls are drawn bigger, with a few sparkles round them.

Eye clips are eyelids over the eyes painted on the rider pictures, on the same canvas and
pivot, filled with the rider's own skin (the body shape, clipped to the eye), so they line up
whatever the rider's colours are.

The strip's end masks repeat the background's rows at the screen's edge and fade them out
towards the middle, so balls slide out of sight instead of being cut.
"""
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART_DIR = os.path.dirname(HERE)
sys.path.insert(0, ART_DIR)
sys.path.insert(0, os.path.join(ART_DIR, 'ball_json'))
sys.path.insert(0, os.path.join(ART_DIR, 'rider_json'))
from artkit import INK, WHITE, COIN, COPTER, EARTH, GRASS, MAGNET, METAL, out_root, svg_tag  # noqa: E402
import make_balls  # noqa: E402
import make_riders  # noqa: E402

PPU = 320                 # logical px a view unit
BALL_PX = 256             # 0.80 units
BIG_PX = 292              # the big balls, as much bigger as they are in a run (82 / 72)
BOARD = 72                # the riders' and balls' drawing board: a ball is 72 across
S = BALL_PX / BOARD       # board units to store px
RIDER_GROW = 1.15         # riders a little larger on their ball than in a run, to show them off
FONT = 'font-family="DejaVu Sans" font-weight="bold"'

PRICES = {'A': 500, 'B': 500, 'C': 500, 'D': 1000, 'E': 1000, 'F': 1500, 'G': 2000, 'H': 15000,
          'I': 2500, 'J': 20000, 'K': 3000, 'L': 3000, 'M': 4000, 'N': 4000, 'O': 5000, 'P': 5000,
          'Q': 6000, 'R': 6000, 'S': 7500, 'T': 7500, 'U': 10000, 'V': 10000, 'W': 12500, 'X': 25000}
RIDER_PRICE = 50000


def folder(name):
    path = os.path.join(out_root(), name)
    os.makedirs(path, exist_ok=True)
    return path


def write(atlas, name, text):
    with open(os.path.join(folder(atlas), name + '.svg'), 'w') as f:
        f.write(f'<!-- {name}: written by make_store.py -->\n' + text)


def picture(atlas, name, w, h, body, pivot=None, view=None):
    write(atlas, name, svg_tag(w, h, view, pivot) + body + '</svg>\n')


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = ''.join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def tint_grad(gid, tint):
    return lin(gid, [(0, tint.light), (0.5, tint.base), (1, tint.shade)], 0, 0, 1, 1)


def text(x, y, size, words, fill=WHITE, ink=None, anchor='middle'):
    """Lettering with an ink outline under it, as on the title screen."""
    ink = ink or max(4, round(size * 0.2))
    common = f'x="{x}" y="{y}" {FONT} font-size="{size}" text-anchor="{anchor}"'
    return (f'<text {common} fill="{INK}" stroke="{INK}" stroke-width="{ink}" stroke-linejoin="round">{words}</text>\n'
            f'<text {common} fill="{fill}">{words}</text>\n')


# ---------------------------------------------------------------- evaluating rider templates

def _deg(fn):
    return lambda d: fn(math.radians(d))


ENV = {'sin': _deg(math.sin), 'cos': _deg(math.cos), 'abs': abs, 'min': min, 'max': max,
       'floor': math.floor, 'mod': lambda a, b: a % b, 'pi': math.pi, 'f': 0, 'n': 1, 't': 0}


def settle(fragment):
    """The riders' drawing code writes {{expr}} templates for animation; a still picture has
    one frame, so every expression is worked out here."""
    return re.sub(r'\{\{(.*?)\}\}', lambda m: make_riders.num(eval(m.group(1), dict(ENV))), fragment)


# ---------------------------------------------------------------- balls

def sparkle(x, y, r):
    """A four-pointed twinkle (board units)."""
    k = r * 0.28
    d = (f'M{x:.2f} {y - r:.2f}Q{x + k:.2f} {y - k:.2f} {x + r:.2f} {y:.2f}Q{x + k:.2f} {y + k:.2f} {x:.2f} {y + r:.2f}'
         f'Q{x - k:.2f} {y + k:.2f} {x - r:.2f} {y:.2f}Q{x - k:.2f} {y - k:.2f} {x:.2f} {y - r:.2f}Z')
    return f'<path d="{d}" fill="{COIN.light}" stroke="{INK}" stroke-width="1" stroke-linejoin="round"/>'


def balls():
    for k, design in make_balls.DESIGNS.items():
        defs, pattern = design()
        if k in make_balls.BIG:
            extra = (sparkle(66, 8, 6.5) + sparkle(74, 22, 3.6) + sparkle(4, 62, 5) + sparkle(-3, 50, 3))
            svg = make_balls.ball_svg(defs, pattern, BIG_PX, extra=extra, pad=30)
        else:
            svg = make_balls.ball_svg(defs, pattern, BALL_PX)
        write('store_json', f'store_ball{k}', svg)


# ---------------------------------------------------------------- riders

# Rider canvas in store px around the ball's centre: x -200..200, y -420..60.
RIDER_VIEW = (-200, -420, 400, 480)
# Standing on the ball, arms out in a cheer (changes to each rider's own standing pose).
CHEER = dict(by=-55, hlx=-27, hly=-70, hrx=27, hry=-70, clx=-28, cly=-55, crx=28, cry=-55, lookx=0, looky=0.4)
# Where the riders' feet meet the ball's top (board units): they grow from there.
FOOT_Y = -37


def cheer_pose(c):
    if hasattr(make_riders, 'rider_pose'):
        return make_riders.rider_pose(c, 'STAND', **CHEER)
    return make_riders.pose(**CHEER)


def framed(view, body, defs, scale):
    x, y, w, h = view
    return (svg_tag(w, h, (w, h), (-x, -y)).replace(f'viewBox="0 0 {w} {h}"', f'viewBox="{x} {y} {w} {h}"')
            + f'<defs>{defs}</defs>\n<g transform="scale({scale:.5f})">{body}</g>\n</svg>\n')


def rider_frame(body, defs=''):
    return framed(RIDER_VIEW, f'<g transform="translate(0 {FOOT_Y}) scale({RIDER_GROW}) translate(0 {-FOOT_Y})">{body}</g>',
                  defs, S)


def body_shape(c):
    if 'body' in c:
        return f'<path d="{c["body"]}" fill="url(#skin)"/>'
    return f'<ellipse cx="0" cy="0" rx="{c["rx"]}" ry="15" fill="url(#skin)"/>'


# eyes painted by make_riders.creature (body units) when a rider does not give its own
ROUND_EYES = dict(xs=(-5.5, 5.5), y=-3, rx=4.3, ry=5.4, kind='round')
# eyelid frames: how far the lid is down (1 = shut)
BLINK = (0.45, 0.8, 1.0, 1.0, 0.7, 0.35)


def lids(eyes, cover, skin, outline=True):
    """Lids over a pair of eyes ({xs, y, rx, ry}): the skin (a shape drawn under the same
    transform as the painted eyes) clipped to each eye down to the lid's edge, with a lash line."""
    ey, rx, ry = eyes['y'], eyes['rx'], eyes['ry']
    lw = max(1.2, ry * 0.26)
    out = ''
    for i, ex in enumerate(eyes['xs']):
        top = ey - ry - 1
        edge = top + (2 * ry + 2) * cover
        out += (f'<clipPath id="eye{i}"><ellipse cx="{ex}" cy="{ey}" rx="{rx + 0.9}" ry="{ry + 0.9}"/></clipPath>'
                f'<clipPath id="lid{i}"><rect x="{ex - rx - 2}" y="{top - 1}" width="{2 * rx + 4}" '
                f'height="{edge - top + 1:.2f}"/></clipPath>'
                f'<g clip-path="url(#eye{i})"><g clip-path="url(#lid{i})">{skin}</g>'
                f'<path d="M{ex - rx - 2} {edge:.2f}Q{ex} {edge + ry * 0.3:.2f} {ex + rx + 2} {edge:.2f}" fill="none" '
                f'stroke="{INK}" stroke-width="{lw:.2f}" stroke-linecap="round"/></g>')
        if outline:
            out += (f'<ellipse cx="{ex}" cy="{ey}" rx="{rx}" ry="{ry}" fill="none" stroke="{INK}" '
                    f'stroke-width="{lw + 0.2:.2f}"/>')
        if cover >= 1:
            k = rx * 0.7
            out += (f'<path d="M{ex - k:.2f} {ey + ry * 0.2:.2f}Q{ex} {ey + ry * 0.6:.2f} {ex + k:.2f} {ey + ry * 0.2:.2f}" '
                    f'fill="none" stroke="{INK}" stroke-width="{lw:.2f}" stroke-linecap="round"/>')
    return out


def eyelids(c, P, cover):
    """Lids over both eyes, in the body's own transform, filled with the body's skin."""
    P = {k: make_riders.num(v) for k, v in P.items()}
    t = f'translate({P["bx"]} {P["by"]}) rotate({P["rot"]}) scale({P["sx"]} {P["sy"]})'
    eyes = c.get('eyes', ROUND_EYES)
    return f'<g transform="{t}">{lids(eyes, cover, body_shape(c), eyes.get("kind") != "bead")}</g>'


def creature_riders():
    for name, c in make_riders.RIDERS.items():
        pose = cheer_pose(c)
        defs = make_riders.skin_grad(c)
        write('store_json', f'store_{name}', rider_frame(settle(make_riders.creature(c, make_riders.Still(pose))), defs))
        for f, cover in enumerate(BLINK):
            write('store_json', f'store_{name}_blink{f}', rider_frame(eyelids(c, pose, cover), defs))


# The metal rider is the whole character: its ball a little larger than a ball picture, on a
# canvas (store px around the pivot, the ball's centre) with room for what sticks out of it.
METAL_GROW = 1.12
METAL_VIEW = (-200, -200, 400, 400)
# it wakes up when shown: the eyes open and stay open
WAKE = (0.1, 0.1, 0.25, 0.5, 0.8, 1.0, 1.0)


def metal_rider():
    """The picture, and its eyes as open as each wake frame says over their own backing."""
    if hasattr(make_riders, 'metal_rider'):
        defs = make_riders.METAL_RIDER_DEFS
        picture_body = make_riders.metal_rider('1')
        e = make_riders.METAL_EYES
        backing = f'<circle r="{make_riders.R + 2}" fill="url(#iron)"/>'
        shine = '<ellipse cx="-15" cy="-20" rx="9" ry="5" transform="rotate(-35 -15 -20)" fill="url(#hi)" opacity="0.7"/>'

        def eyes_at(o):
            return make_riders.metal_eyes(make_riders.num(o))
    else:
        defs = make_riders.STEEL
        picture_body = make_riders.steel_ball(make_riders.pilot_face('1'))
        e = dict(xs=(-8, 8), y=-6, rx=3.6, ry=4.2)
        backing = '<rect x="-21" y="-16" width="42" height="19" rx="9.5" fill="url(#visor)"/>'
        shine = '<ellipse cx="-13" cy="-17" rx="11" ry="6.5" transform="rotate(-35 -13 -17)" fill="url(#hi)"/>'

        def eyes_at(o):
            lid = max(0.5, e['ry'] * o)
            return ''.join(f'<ellipse cx="{x}" cy="{e["y"]}" rx="{e["rx"]}" ry="{lid:.2f}" fill="#7ff3ff"/>'
                           f'<ellipse cx="{x}" cy="{e["y"]}" rx="1.8" ry="{lid:.2f}" fill="#e8ffff" opacity="0.8"/>'
                           for x in e['xs'])
    scale = S * METAL_GROW
    write('store_json', 'store_playerC', framed(METAL_VIEW, settle(picture_body), defs, scale))
    holes = ''.join(f'<ellipse cx="{x}" cy="{e["y"]}" rx="{e["rx"] + 1.5}" ry="{e["ry"] + 1.5}"/>' for x in e['xs'])
    for f, o in enumerate(WAKE):
        body = (f'<clipPath id="holes">{holes}</clipPath><g clip-path="url(#disc)"><g clip-path="url(#holes)">{backing}</g>'
                f'{settle(eyes_at(o))}<g clip-path="url(#holes)">{shine}</g></g>')
        write('store_json', f'store_playerC_blink{f}', framed(METAL_VIEW, body, defs, scale))


# ---------------------------------------------------------------- price tags

TAG_W, TAG_H = 160, 52


def grouped(n):
    return f'{n:,}'.replace(',', '.')


def coin(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{COIN.base}" stroke="{INK}" stroke-width="3.5"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.55:.1f}" fill="none" stroke="{COIN.light}" stroke-width="3"/>'
            f'<path d="M{cx - r * 0.5:.1f} {cy - r * 0.45:.1f}A{r * 0.7:.1f} {r * 0.7:.1f} 0 0 1 {cx + r * 0.1:.1f} {cy - r * 0.75:.1f}" '
            f'fill="none" stroke="{WHITE}" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>\n')


def price_tags():
    defs = f'<defs>{lin("tag", [(0, "#c9a8f0"), (0.5, "#8e62c9"), (1, "#5a3d7a")])}</defs>\n'
    for price in sorted(set(PRICES.values()) | {RIDER_PRICE}):
        b = (defs + f'<rect x="3" y="3" width="{TAG_W - 6}" height="{TAG_H - 6}" rx="{(TAG_H - 6) / 2}" fill="url(#tag)" '
             f'stroke="{INK}" stroke-width="4"/>\n'
             f'<path d="M22 12H{TAG_W * 0.6}" stroke="{WHITE}" stroke-opacity="0.35" stroke-width="5" stroke-linecap="round"/>\n'
             + coin(27, TAG_H / 2, 16) + text(98, TAG_H / 2 + 10, 28, grouped(price), ink=6))
        picture('store_json', f'store_{price}C', TAG_W, TAG_H, b)


# ---------------------------------------------------------------- buttons and notices

BUTTON = 96


def round_button(gid, tint, icon):
    c = BUTTON / 2
    return (f'<defs>{tint_grad(gid, tint)}</defs>\n'
            f'<circle cx="{c}" cy="{c}" r="{c - 5}" fill="url(#{gid})" stroke="{INK}" stroke-width="5"/>\n'
            f'<path d="M22,34 Q32,16 52,14" fill="none" stroke="{WHITE}" stroke-opacity="0.5" stroke-width="7" '
            'stroke-linecap="round"/>\n' + icon)


def stroked(d, outer=18, inner=8):
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{outer}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-width="{inner}" stroke-linecap="round" stroke-linejoin="round"/>\n')


def buttons():
    chevron = 'M56,26 L34,48 L56,70'
    picture('store_json', 'store_left', BUTTON, BUTTON, round_button('g', GRASS, stroked(chevron)))
    picture('store_json', 'store_right', BUTTON, BUTTON,
            round_button('g', GRASS, f'<g transform="translate({BUTTON} 0) scale(-1 1)">{stroked(chevron)}</g>'))
    house = (f'<path d="M48,22 L24,44 H32 V70 H64 V44 H72 Z" fill="{WHITE}" stroke="{INK}" stroke-width="6" '
             'stroke-linejoin="round"/>'
             f'<rect x="42" y="52" width="12" height="18" rx="2" fill="{MAGNET.base}" stroke="{INK}" stroke-width="3.5"/>\n')
    picture('store_json', 'store_home', BUTTON, BUTTON, round_button('g', COPTER, house))


NOTICE_W, NOTICE_H = 560, 96


def padlock(x, y):
    return (f'<path d="M{x - 11},{y - 4} V{y - 13} Q{x - 11},{y - 26} {x},{y - 26} Q{x + 11},{y - 26} {x + 11},{y - 13} V{y - 4}" '
            f'fill="none" stroke="{INK}" stroke-width="11" stroke-linecap="round"/>'
            f'<path d="M{x - 11},{y - 4} V{y - 13} Q{x - 11},{y - 26} {x},{y - 26} Q{x + 11},{y - 26} {x + 11},{y - 13} V{y - 4}" '
            f'fill="none" stroke="{METAL.light}" stroke-width="4.5" stroke-linecap="round"/>'
            f'<rect x="{x - 19}" y="{y - 6}" width="38" height="30" rx="6" fill="{COIN.base}" stroke="{INK}" stroke-width="4.5"/>'
            f'<circle cx="{x}" cy="{y + 6}" r="4" fill="{INK}"/><path d="M{x},{y + 8} V{y + 15}" stroke="{INK}" '
            'stroke-width="4" stroke-linecap="round"/>\n')


def steel_mark(x, y):
    # the metal rider's own face, small: it needs no ball
    return (f'<defs>{make_riders.METAL_RIDER_DEFS}</defs>'
            f'<g transform="translate({x} {y + 2}) scale(0.5)">{settle(make_riders.metal_rider("1"))}</g>\n')


# advance widths of DejaVu Sans Bold capitals (em / 2048), to set an icon beside a line of them
CAPS = dict(A=1585, B=1561, C=1470, D=1696, E=1399, F=1399, G=1683, H=1710, I=762, K=1585, L=1307, N=1710,
            O=1751, R=1589, S=1478, T=1403, U=1665)
CAPS[' '] = 713


def caps_width(words, size):
    return sum(CAPS[ch] for ch in words) * size / 2048


def notices():
    size = 28
    for name, tint, mark, words in (('store_unlock', MAGNET, padlock, 'UNLOCK THIS RIDER FIRST'),
                                    ('store_noneed', COPTER, steel_mark, 'NO BALL NEEDED')):
        # icon and words as one group, centred on the plaque
        tw = caps_width(words, size)
        left = (NOTICE_W - (tw + 64)) / 2
        icon, gid = mark(left + 22, NOTICE_H / 2), 'n'
        b = (f'<defs>{tint_grad(gid, tint)}</defs>\n'
             f'<rect x="4" y="4" width="{NOTICE_W - 8}" height="{NOTICE_H - 8}" rx="{(NOTICE_H - 8) / 2}" fill="url(#{gid})" '
             f'stroke="{INK}" stroke-width="6"/>\n'
             f'<path d="M44,18 H{NOTICE_W * 0.55}" stroke="{WHITE}" stroke-opacity="0.45" stroke-width="7" stroke-linecap="round"/>\n'
             + icon + text(round(left + 64 + tw / 2, 1), NOTICE_H / 2 + 10, size, words, ink=7))
        picture('store_json', name, NOTICE_W, NOTICE_H, b)


# ---------------------------------------------------------------- background and masks

WALL = [(0, '#fff4d6'), (1, '#ffd98a')]
# world y of the rows the strip runs over (top of the counter to the bottom of the screen)
COUNTER_TOP = -0.16
RAIL = 0.07
SKIRT = -0.93
PANEL = '#3f9a9a'
PANEL_DARK = '#2f7a80'


def rows(x0, x1, to_px):
    """The counter's rows across x0..x1 (world x), in the picture's px: to_px(x, y) -> (px, py).
    Every row is the same all along x, so the masks can repeat it at the edges."""
    (ax, top), (bx, _) = to_px(x0, COUNTER_TOP), to_px(x1, COUNTER_TOP)
    _, rail = to_px(0, COUNTER_TOP - RAIL)
    _, skirt = to_px(0, SKIRT)
    _, bottom = to_px(0, -1.2)
    _, wall_top = to_px(0, 0.05)
    w = bx - ax
    u = rail - top
    return (f'<rect x="{ax}" y="{wall_top:.1f}" width="{w}" height="{top - wall_top:.1f}" fill="#f7c978"/>'
            f'<rect x="{ax}" y="{wall_top:.1f}" width="{w}" height="{u * 0.18:.1f}" fill="#e8a95a"/>'
            f'<rect x="{ax}" y="{top:.1f}" width="{w}" height="{u:.1f}" fill="url(#rail)"/>'
            f'<rect x="{ax}" y="{top:.1f}" width="{w}" height="{u * 0.2:.1f}" fill="{EARTH.light}"/>'
            f'<rect x="{ax}" y="{rail - u * 0.15:.1f}" width="{w}" height="{u * 0.15:.1f}" fill="{INK}"/>'
            f'<rect x="{ax}" y="{rail:.1f}" width="{w}" height="{skirt - rail:.1f}" fill="url(#panel)"/>'
            f'<rect x="{ax}" y="{rail:.1f}" width="{w}" height="{u * 0.3:.1f}" fill="{INK}" opacity="0.25"/>'
            f'<rect x="{ax}" y="{skirt - u * 0.12:.1f}" width="{w}" height="{u * 0.12:.1f}" fill="{INK}"/>'
            f'<rect x="{ax}" y="{skirt:.1f}" width="{w}" height="{bottom - skirt:.1f}" fill="url(#skirt)"/>\n')


def row_defs(to_px):
    _, top = to_px(0, COUNTER_TOP)
    _, rail = to_px(0, COUNTER_TOP - RAIL)
    _, skirt = to_px(0, SKIRT)
    _, bottom = to_px(0, -1.0)
    us = 'gradientUnits="userSpaceOnUse"'
    return (f'<linearGradient id="rail" {us} x1="0" y1="{top:.1f}" x2="0" y2="{rail:.1f}">'
            f'<stop offset="0" stop-color="{EARTH.light}"/><stop offset="1" stop-color="{EARTH.shade}"/></linearGradient>'
            f'<linearGradient id="panel" {us} x1="0" y1="{rail:.1f}" x2="0" y2="{skirt:.1f}">'
            f'<stop offset="0" stop-color="{PANEL}"/><stop offset="1" stop-color="{PANEL_DARK}"/></linearGradient>'
            f'<linearGradient id="skirt" {us} x1="0" y1="{skirt:.1f}" x2="0" y2="{bottom:.1f}">'
            f'<stop offset="0" stop-color="{EARTH.base}"/><stop offset="1" stop-color="{EARTH.shade}"/></linearGradient>')


def shelf(px, x, y, width, kind):
    """A small wall shelf centred on (x, y) (view units) with a little stock on it."""
    (ax, ay), (bx, _) = px(x - width / 2, y), px(x + width / 2, y)
    u = bx - ax
    out = (f'<rect x="{ax:.1f}" y="{ay:.1f}" width="{u:.1f}" height="{u * 0.09:.1f}" rx="3" fill="url(#plank)" '
           f'stroke="{INK}" stroke-width="3.5"/>'
           f'<path d="M{ax + u * 0.18:.1f},{ay + u * 0.09:.1f} l{u * 0.06:.1f},{u * 0.1:.1f} M{bx - u * 0.18:.1f},{ay + u * 0.09:.1f} '
           f'l{-u * 0.06:.1f},{u * 0.1:.1f}" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n')
    c = ax + u / 2
    if kind % 2 == 0:   # a stack of coins and a gift box
        for i in range(4):
            cy = ay - u * 0.045 - i * u * 0.07
            out += (f'<ellipse cx="{c - u * 0.2:.1f}" cy="{cy:.1f}" rx="{u * 0.14:.1f}" ry="{u * 0.05:.1f}" '
                    f'fill="{COIN.base if i % 2 else COIN.light}" stroke="{INK}" stroke-width="3"/>')
        gx, gs = c + u * 0.08, u * 0.28
        out += (f'<rect x="{gx:.1f}" y="{ay - gs:.1f}" width="{gs:.1f}" height="{gs:.1f}" rx="4" fill="{COPTER.base}" '
                f'stroke="{INK}" stroke-width="3.5"/>'
                f'<rect x="{gx + gs * 0.4:.1f}" y="{ay - gs:.1f}" width="{gs * 0.2:.1f}" height="{gs:.1f}" fill="{COIN.base}"/>'
                f'<path d="M{gx + gs / 2:.1f},{ay - gs:.1f} q{-gs * 0.35:.1f},{-gs * 0.35:.1f} {-gs * 0.3:.1f},0 z '
                f'M{gx + gs / 2:.1f},{ay - gs:.1f} q{gs * 0.35:.1f},{-gs * 0.35:.1f} {gs * 0.3:.1f},0 z" fill="{COIN.base}" '
                f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n')
    else:               # two little balls on show
        for dx, col, r in ((-0.18, GRASS, 0.13), (0.17, MAGNET, 0.11)):
            bxc, r = c + u * dx, u * r
            out += (f'<circle cx="{bxc:.1f}" cy="{ay - r:.1f}" r="{r:.1f}" fill="{col.base}" stroke="{INK}" stroke-width="3.5"/>'
                    f'<ellipse cx="{bxc - r * 0.35:.1f}" cy="{ay - r * 1.4:.1f}" rx="{r * 0.35:.1f}" ry="{r * 0.2:.1f}" '
                    f'fill="{WHITE}" opacity="0.6"/>')
        out += '\n'
    return out


def background(name, w, h):
    ppu = h / 2
    half = w / ppu / 2

    def px(x, y):
        return w / 2 + x * ppu, (1 - y) * ppu

    b = f'<defs>{lin("wall", WALL)}{row_defs(px)}' + (
        '<radialGradient id="spot" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
        + lin('velvet', [(0, '#ff6f7d'), (0.6, MAGNET.base), (1, MAGNET.shade)])
        + lin('gold', [(0, COIN.light), (0.5, COIN.base), (1, COIN.shade)], 0, 0, 1, 0)
        + lin('stripe', [(0, '#ff6f7d'), (0.45, MAGNET.base), (1, MAGNET.shade)], 0, 0, 1, 0)
        + lin('rod', [(0, EARTH.light), (1, EARTH.shade)])
        + lin('plank', [(0, EARTH.light), (1, EARTH.base)])) + '</defs>\n'
    b += f'<rect width="{w}" height="{h}" fill="url(#wall)"/>\n'
    # wallpaper: soft stripes down to the counter
    _, wall_end = px(0, 0.05)
    step = ppu * 0.22
    x = (w / 2) % step - step
    while x < w:
        b += f'<rect x="{x:.1f}" y="0" width="{step * 0.45:.1f}" height="{wall_end:.1f}" fill="#ffffff" opacity="0.28"/>\n'
        x += step
    # the spotlight on the rider
    sx, sy = px(0, 0.42)
    b += f'<ellipse cx="{sx}" cy="{sy}" rx="{ppu * 0.85:.1f}" ry="{ppu * 0.75:.1f}" fill="url(#spot)"/>\n'
    # shelves on the wall at the sides
    # (narrower ones between the arrows and the edges of a tablet)
    x, width = (1.45, 0.4) if half > 1.5 else (1.15, 0.3)
    for side in (-1, 1):
        for k, y in enumerate((0.44, 0.17)):
            b += shelf(px, side * x, y, width, k + (0 if side < 0 else 2))
    # an awning along the top: red and white scallops under a wooden rod
    _, aw = px(0, 0.87)
    sc = ppu * 0.18
    n = int(w / sc) + 2
    x0 = (w / 2) % sc - sc
    d = f'M-2,-2 H{w + 2} V{aw:.1f}'
    for i in range(n, -1, -1):
        xa = x0 + i * sc
        d += f' L{xa + sc:.1f},{aw:.1f} Q{xa + sc / 2:.1f},{aw + sc * 0.7:.1f} {xa:.1f},{aw:.1f}'
    d += ' L-2,{:.1f} Z'.format(aw)
    b += f'<path d="{d}" fill="{INK}" opacity="0.12" transform="translate(0 {ppu * 0.03:.1f})"/>\n'
    b += f'<path d="{d}" fill="#fff6ea"/>\n'
    b += '<clipPath id="awning"><path d="' + d + '"/></clipPath><g clip-path="url(#awning)">'
    for i in range(n + 1):
        if i % 2 == 0:
            xa = x0 + i * sc
            b += f'<rect x="{xa:.1f}" y="-2" width="{sc:.1f}" height="{aw + sc:.1f}" fill="url(#stripe)"/>'
    b += (f'<rect x="-2" y="{aw - ppu * 0.05:.1f}" width="{w + 4}" height="{ppu * 0.2:.1f}" fill="{INK}" opacity="0.1"/></g>'
          f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
          f'<rect x="-4" y="-4" width="{w + 8}" height="{ppu * 0.07 + 4:.1f}" fill="url(#rod)" stroke="{INK}" stroke-width="4"/>\n')
    b += rows(-half - 0.1, half + 0.1, px)
    # a round velvet stand under the rider's ball
    cx, ty = px(0, 0.1)
    _, by = px(0, -0.1)
    rx, ry = ppu * 0.5, ppu * 0.075
    b += (f'<path d="M{cx - rx:.1f},{ty:.1f} V{by:.1f} A{rx:.1f},{ry:.1f} 0 0 0 {cx + rx:.1f},{by:.1f} V{ty:.1f} Z" '
          f'fill="url(#velvet)" stroke="{INK}" stroke-width="4"/>\n'
          f'<ellipse cx="{cx}" cy="{ty:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>\n'
          f'<ellipse cx="{cx}" cy="{ty:.1f}" rx="{rx * 0.8:.1f}" ry="{ry * 0.6:.1f}" fill="{COIN.light}" opacity="0.6"/>\n')
    # the hero ball's shadow where it stands on the stand
    _, sy = px(0, 0.115)
    b += (f'<ellipse cx="{cx}" cy="{sy:.1f}" rx="{ppu * 0.2:.1f}" ry="{ppu * 0.035:.1f}" fill="{INK}" opacity="0.3"/>\n')
    picture(name, name, w, h, b)


MASK_W, MASK_H = 0.35, 1.0   # view units
MASK_Y = -0.52               # the strip's masks stand centred on this height
MASK_PAD = 3                 # px the loader trims off the top and the bottom


def masks():
    for shape, ppu in (('iphone', PPU), ('ipad', PPU / (0.8382186 * 0.5))):
        w = round(MASK_W * ppu)
        h = round(MASK_H * ppu) + 2 * MASK_PAD
        for side in ('left', 'right'):
            edge = 0 if side == 'left' else w

            def px(x, y, edge=edge, ppu=ppu):
                # x: view units inwards from the screen's edge
                return edge + (x if side == 'left' else -x) * ppu, h / 2 + (MASK_Y - y) * ppu

            fade = lin('fade', [(0, WHITE), (0.35, WHITE), (1, '#000000')], *((0, 0, 1, 0) if side == 'left' else (1, 0, 0, 0)))
            b = (f'<defs>{row_defs(px)}{fade}<mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">'
                 f'<rect width="{w}" height="{h}" fill="url(#fade)"/></mask></defs>\n'
                 f'<g mask="url(#m)">' + rows(-1, 1, lambda x, y: (x * w, px(0, y)[1])) + '</g>\n')
            picture('store_json', f'store_edges_{side}_{shape}', w, h, b, pivot=(edge, h / 2))


balls()
creature_riders()
metal_rider()
price_tags()
buttons()
notices()
masks()
background('store_bg_iphone', 1136, 640)
background('store_bg_ipad', 1020, 764)
