#!/usr/bin/env python3
"""Dev aid: writes the rider SVG templates of this folder (run it after editing a pose below).

Every rider image is drawn around the centre of the ball it rides (the pivot), with y down and
the ball's top at y = -36 (a 0.15-unit ball at 240 px/unit). Animations are parametric templates
NAME@N.svg: each pose value is a keyed track written as a {{expr}} of the frame number f, eased
between keys, so the baker renders the frames and this script only has to run when a pose changes.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import INK, out_dir  # noqa: E402

OUT = out_dir(__file__)
# canvas: x in [-70, 70], y in [-132, 20] around the ball centre
VIEW = (-70, -132, 140, 152)
SCALE = 1.15


# ---- keyed tracks -------------------------------------------------------------------------

def num(v):
    s = f'{v:.3f}'.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def track(keys):
    """Expression of f that passes through (frame, value) keys, eased between them."""
    keys = sorted(keys)
    expr = num(keys[0][1])
    for (f0, v0), (f1, v1) in zip(keys, keys[1:]):
        d = v1 - v0
        if abs(d) < 1e-9:
            continue
        u = f'min(1, max(0, (f - {num(f0)}) / {num(f1 - f0)}))'
        expr += f' + {num(d)} * (0.5 - 0.5 * cos(180 * {u}))'
    return expr


class Anim:
    """Maps pose keys (frame -> dict of numbers) to per-attribute template text."""

    def __init__(self, keys):
        self.keys = keys

    def __getitem__(self, name):
        vals = [(f, p[name]) for f, p in self.keys]
        if all(abs(v - vals[0][1]) < 1e-9 for _, v in vals):
            return num(vals[0][1])
        return '{{' + track(vals) + '}}'


class Still:
    def __init__(self, pose):
        self.pose = pose

    def __getitem__(self, name):
        return num(self.pose[name])


# ---- poses (world coordinates around the ball centre, y down) ----------------------------

BASE = dict(bx=0, by=-54, sx=1, sy=1, rot=0,
            hlx=-20, hly=-46, hrx=20, hry=-46,      # hands
            clx=-24, cly=-54, crx=24, cry=-54,      # arm bend controls
            flx=-8, fly=-38.5, frx=8, fry=-38.5,    # feet
            eye=1, lookx=0.6, looky=0, xeyes=0, mouth=0, stars=0, shake=0,
            ear=0)                                  # ear (or crest) swing in degrees, + is backwards


def pose(**kw):
    p = dict(BASE)
    p.update(kw)
    return p


STAND = pose()
CROUCH = pose(by=-50.5, sx=1.12, sy=0.86, hly=-41, hry=-41, cly=-47, cry=-47, clx=-26, crx=26)
HOP = pose(by=-68, sx=0.93, sy=1.1, hlx=-21, hly=-80, hrx=21, hry=-80, clx=-25, cly=-70, crx=25, cry=-70,
           flx=-7, fly=-51, frx=7, fry=-51, looky=-0.6)
GRAB = pose(by=-45.5, sx=1.16, sy=0.82, hlx=-31.5, hly=-16.5, hrx=31.5, hry=-16.5, clx=-36, cly=-42, crx=36, cry=-42,
            flx=-25, fly=-27, frx=25, fry=-27, looky=0.4)
HUG = pose(by=-43, sx=1.1, sy=0.84, hlx=-31.5, hly=-16.5, hrx=31.5, hry=-16.5, clx=-35, cly=-40, crx=35, cry=-40,
           flx=-25, fly=-27, frx=25, fry=-27, mouth=0)
HURT = pose(by=-60, sx=0.95, sy=1.08, rot=-14, hlx=-30, hly=-78, hrx=26, hry=-80, clx=-30, cly=-60, crx=30, cry=-62,
            flx=-13, fly=-40, frx=11, fry=-42, xeyes=1, mouth=1, stars=1, looky=0)
REACH = pose(by=-61, sx=0.94, sy=1.1, hlx=-5, hly=-95, hrx=5, hry=-95, clx=-20, cly=-76, crx=20, cry=-76,
             flx=-6, fly=-43, frx=6, fry=-43, looky=-1, lookx=0)
HOLD_UP = pose(by=-56, sx=1, sy=1.02, hlx=-21, hly=-78, hrx=21, hry=-78, clx=-25, cly=-64, crx=25, cry=-64,
               looky=-1, lookx=0.2)
POSES = dict(STAND=STAND, CROUCH=CROUCH, HOP=HOP, GRAB=GRAB, HUG=HUG, HURT=HURT, REACH=REACH, HOLD_UP=HOLD_UP)


# ---- the three creature riders -------------------------------------------------------------
# Each has its own body, limbs, hands, feet, face and way of moving: `eyes` gives the eye
# places (body units, before the body's pose transform) so other pictures can lay lids on them,
# `moves` changes the shared poses into the rider's own.

def bunny_ears(P):
    # long ears that swing back on a hop and droop when hurt, pivoting at the crown
    sw = P['ear']
    return (f'<g transform="rotate({sw} 0 -16)"><g stroke="{INK}" stroke-width="2.6">'
            f'<ellipse cx="-7" cy="-28" rx="5" ry="14.5" transform="rotate(-14 -7 -15)" fill="#f57fa6"/>'
            f'<ellipse cx="7" cy="-28" rx="5" ry="14.5" transform="rotate(16 7 -15)" fill="#f57fa6"/></g>'
            f'<ellipse cx="-7" cy="-27" rx="2.3" ry="10" transform="rotate(-14 -7 -15)" fill="#ffd1e0"/>'
            f'<ellipse cx="7" cy="-27" rx="2.3" ry="10" transform="rotate(16 7 -15)" fill="#ffd1e0"/></g>')


def sprout(P):
    # a two-leaf sprout on a stalk that sways with the ear swing
    sw = P['ear']
    return (f'<g transform="rotate({sw} 0 -14)">'
            '<path d="M0 -14C-1 -20 -2 -24 -1 -27" fill="none" stroke="{ink}" stroke-width="4.6" stroke-linecap="round"/>'
            '<path d="M0 -14C-1 -20 -2 -24 -1 -27" fill="none" stroke="#5fbf4a" stroke-width="2.2" stroke-linecap="round"/>'
            '<path d="M-1 -27C-10 -33 -15 -26 -12 -22C-8 -20 -3 -23 -1 -27Z" fill="#7ddc5a" stroke="{ink}" stroke-width="1.8" stroke-linejoin="round"/>'
            '<path d="M-1 -27C6 -35 13 -31 11 -26C8 -23 2 -24 -1 -27Z" fill="#9aea6e" stroke="{ink}" stroke-width="1.8" stroke-linejoin="round"/>'
            '</g>').replace('{ink}', INK)


def chick_crest(P):
    sw = P['ear']
    return (f'<g transform="rotate({sw} 0 -12)" fill="#ff8a2a" stroke="{INK}" stroke-width="1.8" stroke-linejoin="round">'
            '<path d="M-2 -13C-6 -20 -9 -22 -11 -21C-8 -18 -6 -15 -5 -12Z"/>'
            '<path d="M0 -14C0 -21 1 -25 3 -26C4 -22 4 -17 3 -13Z"/>'
            '<path d="M2 -13C6 -18 10 -19 12 -17C9 -15 7 -13 5 -11Z"/></g>')


RIDERS = {
    'playerA': dict(  # sky-blue sprout: the all-rounder, a confident grin and sneakers
        top='#8fd6ff', bottom='#2f86d9', belly='#e3f6ff', limb='#3f9be6', foot='#2a6fb8', rx=17,
        limbs=(7.6, 4.2), hand='mitt', feet='sneaker', face='grin',
        eyes=dict(xs=(-5.5, 5.5), y=-3, rx=4.3, ry=5.4, kind='round'),
        top_back=sprout, extra_front='',
        moves={'HOP': dict(ear=-12), 'CROUCH': dict(ear=8), 'HURT': dict(ear=18)}),
    'playerB': dict(  # coral bunny with long ears: the quick one, leaning into the run on thin long legs
        top='#ffa3c2', bottom='#e0457a', belly='#fff0f5', limb='#f06b98', foot='#c23a68', rx=14.5,
        # a tall egg, narrow at the top
        body='M0 -20C9 -20 14.5 -7 14.5 4C14.5 13 8 16.5 0 16.5C-8 16.5 -14.5 13 -14.5 4C-14.5 -7 -9 -20 0 -20Z',
        limbs=(6.2, 3.2), hand='paw', feet='long', face='bunny',
        eyes=dict(xs=(-5, 5), y=-5.5, rx=3.5, ry=6.2, kind='tall'),
        top_back=bunny_ears,
        extra_front='<path d="M-1.6 8.5h3.2v2.6h-3.2z" fill="#ffffff" stroke="{ink}" stroke-width="0.9"/>',
        moves={
            'STAND': dict(rot=7, bx=2, ear=6, hlx=-17, hly=-40, hrx=23, hry=-44),
            'CROUCH': dict(rot=12, bx=3, by=-48.5, sy=0.8, ear=12),
            'HOP': dict(rot=4, by=-74, ear=-32, flx=-17, fly=-50, frx=-9, fry=-47,
                        hlx=-8, hly=-86, hrx=24, hry=-76, clx=-18, cly=-74, crx=28, cry=-66),
            'GRAB': dict(ear=-18),
            'HUG': dict(ear=-10, rot=5),
            'HURT': dict(ear=35, rot=-18),
            'REACH': dict(ear=-8),
        }),
    'playerD': dict(  # sunny chick with a crest and wing-arms: the floaty one, flapping on short legs
        top='#ffe88a', bottom='#f2a81d', belly='#fff8d8', limb='#f7c23c', foot='#f07a1a', rx=21,
        # wide and low, rounder at the bottom
        body='M0 -12.5C12 -12.5 22 -5 22 4.5C22 12.5 12 16 0 16C-12 16 -22 12.5 -22 4.5C-22 -5 -12 -12.5 0 -12.5Z',
        limbs=(10.5, 7.4), legs=(5.6, 2.8), hand='wing', feet='claw', face='beak',
        eyes=dict(xs=(-7.5, 7.5), y=-3, rx=3.2, ry=3.8, kind='bead'),
        top_back=chick_crest,
        extra_front='',
        moves={
            'STAND': dict(hlx=-27, hly=-50, hrx=27, hry=-50, clx=-30, cly=-58, crx=30, cry=-58),
            'HOP': dict(by=-70, hlx=-40, hly=-78, hrx=40, hry=-78, clx=-34, cly=-66, crx=34, cry=-66,
                        flx=-6, fly=-55, frx=6, fry=-55, ear=-14),
            'GRAB': dict(hlx=-33, hly=-22, hrx=33, hry=-22),
            'HUG': dict(hlx=-33, hly=-20, hrx=33, hry=-20, clx=-37, cly=-42, crx=37, cry=-42),
            'HURT': dict(hlx=-40, hly=-70, hrx=38, hry=-74, ear=20),
            'REACH': dict(ear=-10),
        }),
}


def creature(c, P):
    ink = INK
    rx = c['rx']
    body_t = f'translate({P["bx"]} {P["by"]}) rotate({P["rot"]}) scale({P["sx"]} {P["sy"]})'
    limb = c['limb']
    arm_w, arm_in = c.get('limbs', (7.6, 4.2))
    leg_w, leg_in = c.get('legs', (arm_w, arm_in))
    leg_col = c['foot'] if c.get('feet') == 'claw' else limb

    def limb_path(x0, y0, cx, cy, x1, y1, w, w_in, col):
        d = f'M{x0} {y0}Q{cx} {cy} {x1} {y1}'
        return (f'<path d="{d}" fill="none" stroke="{ink}" stroke-width="{w}" stroke-linecap="round"/>'
                f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{w_in}" stroke-linecap="round"/>')

    # shoulders and hips follow the body centre
    def rel(axis, off):
        return calc('({}) + ' + num(off), P[axis])

    sh_l = (rel('bx', -11), rel('by', 2))
    sh_r = (rel('bx', 11), rel('by', 2))
    hip_l = (rel('bx', -7), rel('by', 10))
    hip_r = (rel('bx', 7), rel('by', 10))

    def foot(fx, fy):
        x, y, col = P[fx], P[fy], c['foot']
        kind = c.get('feet')
        if kind == 'sneaker':  # rounded shoe with a white toe cap, pointing ahead
            return (f'<g transform="translate({x} {y})"><path d="M-6 3.6C-7.5 3.6 -7.5 -3.4 -3 -3.8C1 -4.2 7.6 -1.5 7.6 1.4'
                    f'C7.6 3.6 5 3.9 3.5 3.9Z" fill="{col}" stroke="{ink}" stroke-width="2" stroke-linejoin="round"/>'
                    f'<path d="M2.6 -2.6C5.6 -1.6 7.4 0 7.3 1.9" fill="none" stroke="#ffffff" stroke-width="1.6" '
                    f'stroke-linecap="round"/><path d="M-6.2 2.6H6.6" stroke="#ffffff" stroke-width="1.2"/></g>')
        if kind == 'long':  # long bunny foot, toes ahead, a pale pad underneath
            return (f'<g transform="translate({x} {y})"><ellipse cx="3" cy="0" rx="9.5" ry="3.4" fill="{col}" '
                    f'stroke="{ink}" stroke-width="1.8"/><ellipse cx="4" cy="1.4" rx="5" ry="1.3" fill="#ffd1e0"/></g>')
        if kind == 'claw':  # three orange toes
            return (f'<g transform="translate({x} {y})" fill="none" stroke-linecap="round">'
                    f'<path d="M0 -1L-5 3M0 -1L1 4M0 -1L6 2.6" stroke="{ink}" stroke-width="4.6"/>'
                    f'<path d="M0 -1L-5 3M0 -1L1 4M0 -1L6 2.6" stroke="{col}" stroke-width="2.2"/></g>')
        return f'<ellipse cx="{x}" cy="{y}" rx="6" ry="3.8" fill="{col}" stroke="{ink}" stroke-width="2"/>'

    def hand(hx, hy, side):
        x, y = P[hx], P[hy]
        kind = c.get('hand')
        if kind == 'paw':  # small paw with two toe lines
            return (f'<circle cx="{x}" cy="{y}" r="3.2" fill="#ffd1e0" stroke="{ink}" stroke-width="1.6"/>')
        if kind == 'wing':  # the arm ends in a fan of three feathers
            t = f'translate({x} {y}) scale({side} 1)'
            return (f'<g transform="{t}" fill="{c["limb"]}" stroke="{ink}" stroke-width="1.5" stroke-linejoin="round">'
                    '<path d="M-2 -3C4 -8 10 -6 11 -3C7 -2 3 -1 0 1Z"/>'
                    '<path d="M-2 -1C5 -3 11 0 11 3C7 3 3 3 -1 3Z"/>'
                    '<path d="M-2 1C4 2 8 6 7 8C3 7 0 6 -2 4Z"/></g>')
        # round mitten with a thumb
        return (f'<circle cx="{x}" cy="{y}" r="4.2" fill="{limb}" stroke="{ink}" stroke-width="1.8"/>'
                f'<circle cx="{x}" cy="{y}" r="1.7" transform="translate({-2.6 * side} -2.4)" fill="{limb}" '
                f'stroke="{ink}" stroke-width="1.2"/>')

    parts = []
    # legs and feet behind the body
    for hip, fx, fy in ((hip_l, 'flx', 'fly'), (hip_r, 'frx', 'fry')):
        parts.append(limb_path(hip[0], hip[1], hip[0], P[fy], P[fx], P[fy], leg_w, leg_in, leg_col))
        parts.append(foot(fx, fy))

    top_back = c.get('top_back')
    g = [f'<g transform="{body_t}">', top_back(P) if top_back else c.get('extra_back', '').format(ink=ink),
         (f'<path d="{c["body"]}" fill="url(#skin)" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>'
          if 'body' in c else f'<ellipse cx="0" cy="0" rx="{rx}" ry="15" fill="url(#skin)" stroke="{ink}" stroke-width="3"/>'),
         f'<ellipse cx="0" cy="6" rx="{rx * 0.6:.1f}" ry="7" fill="{c["belly"]}"/>',
         f'<ellipse cx="-7" cy="-8" rx="5.5" ry="2.8" transform="rotate(-28 -7 -8)" fill="#ffffff" opacity="0.55"/>',
         f'<circle cx="-{rx - 5:.1f}" cy="4" r="2.7" fill="#ff6f91" opacity="0.55"/>'
         f'<circle cx="{rx - 5:.1f}" cy="4" r="2.7" fill="#ff6f91" opacity="0.55"/>']
    g.append(face(c, P))
    g.append(c['extra_front'].format(ink=ink))
    g.append('</g>')
    parts.extend(g)
    # arms in front of the body (they hug the ball in the riding pose)
    parts.append(limb_path(sh_l[0], sh_l[1], P['clx'], P['cly'], P['hlx'], P['hly'], arm_w, arm_in, limb))
    parts.append(limb_path(sh_r[0], sh_r[1], P['crx'], P['cry'], P['hrx'], P['hry'], arm_w, arm_in, limb))
    parts.append(hand('hlx', 'hly', -1))
    parts.append(hand('hrx', 'hry', 1))
    # dizzy stars over the head when hurt
    parts.append(f'<g opacity="{step(P["stars"])}" transform="translate({P["bx"]} {P["by"]})">{dizzy_stars()}</g>')
    return ''.join(parts)


def face(c, P):
    """Eyes and mouth in body units. Eyes, crossed eyes, the open mouth and the dizzy stars
    switch at the middle of a change: every frame is a pose, never a half-transparent blend."""
    ink = INK
    e = c['eyes']
    ey, erx, ery = e['y'], e['rx'], e['ry']
    ry = calc('max(0.6, ' + num(ery) + ' * ({}))', P['eye'])
    px = P['lookx']
    xeyes, mouth = step(P['xeyes']), step(P['mouth'])
    out = []
    for i, ex in enumerate(e['xs']):
        side = -1 if i == 0 else 1
        if e['kind'] == 'bead':  # small shiny dark eyes without whites
            out.append(f'<g opacity="{inv(xeyes)}"><ellipse cx="{ex}" cy="{ey}" rx="{erx}" ry="{ry}" fill="{ink}"/>'
                       f'<ellipse cx="{ex - 1}" cy="{ey - 1.3}" rx="1.2" ry="{calc("max(0, 1.3 * ({}))", P["eye"])}" '
                       f'fill="#ffffff"/></g>')
        else:
            pr = calc('max(0, ' + num(erx * 0.58) + ' * ({}) - 0.4)', P['eye'])
            out.append(f'<g opacity="{inv(xeyes)}">'
                       f'<ellipse cx="{ex}" cy="{ey}" rx="{erx}" ry="{ry}" fill="#ffffff" stroke="{ink}" stroke-width="1.6"/>'
                       f'<g transform="translate({ex} {ey + 0.4}) translate({px} {P["looky"]})">'
                       f'<circle r="{pr}" fill="{ink}"/><circle cx="-0.8" cy="-0.9" r="{pr}" transform="scale(0.35)" '
                       f'fill="#ffffff"/></g></g>')
        if e['kind'] == 'tall':  # two lashes at the outer corner
            ox = ex + side * erx * 0.7
            out.append(f'<path d="M{ox:.1f} {ey - ery * 0.7:.1f}l{side * 2.6} -2.2M{ex + side * erx:.1f} {ey - ery * 0.2:.1f}'
                       f'l{side * 3} -0.8" stroke="{ink}" stroke-width="1.3" stroke-linecap="round" opacity="{inv(xeyes)}"/>')
        if c['face'] == 'grin':  # bold brows, raised on the outside
            out.append(f'<path d="M{ex - 3.6 * side} {ey - 7.6}Q{ex} {ey - 9.4} {ex + 3.8 * side} {ey - 8.6}" fill="none" '
                       f'stroke="{ink}" stroke-width="2" stroke-linecap="round"/>')
        out.append(f'<path d="M{ex - 3} {ey - 3}L{ex + 3} {ey + 3}M{ex + 3} {ey - 3}L{ex - 3} {ey + 3}" stroke="{ink}" '
                   f'stroke-width="2" stroke-linecap="round" opacity="{xeyes}"/>')
    kind = c['face']
    if kind == 'grin':  # a wide lopsided grin with one tooth
        out.append(f'<g opacity="{inv(mouth)}"><path d="M-5.5 4.4Q0 10.6 6 3.8Q0 6.4 -5.5 4.4Z" fill="#8a2340" '
                   f'stroke="{ink}" stroke-width="1.6" stroke-linejoin="round"/><path d="M-1.5 5.6h3v1.7h-3z" fill="#ffffff"/></g>')
        out.append(f'<ellipse cx="0" cy="7" rx="2.6" ry="3.2" fill="#8a2340" stroke="{ink}" stroke-width="1.4" '
                   f'opacity="{mouth}"/>')
    elif kind == 'bunny':  # a small nose over a split lip; the buck teeth show below it
        out.append(f'<path d="M-1.3 5.2h2.6l-1.3 1.4Z" fill="#b82c5c" stroke="{ink}" stroke-width="1" stroke-linejoin="round"/>'
                   f'<path d="M0 6.6V8.2M0 8.2Q-2 9.6 -3.6 8.2M0 8.2Q2 9.6 3.6 8.2" fill="none" stroke="{ink}" '
                   f'stroke-width="1.3" stroke-linecap="round" opacity="{inv(mouth)}"/>')
        out.append(f'<ellipse cx="0" cy="9.6" rx="2.8" ry="3" fill="#8a2340" stroke="{ink}" stroke-width="1.3" '
                   f'opacity="{mouth}"/>')
    else:  # beak: closed, or open wide when hurt
        out.append(f'<path d="M-4 2.6L4 2.6L0 7.8Z" fill="#ff8a2a" stroke="{ink}" stroke-width="1.4" stroke-linejoin="round" '
                   f'opacity="{inv(mouth)}"/>')
        out.append(f'<g opacity="{mouth}" fill="#ff8a2a" stroke="{ink}" stroke-width="1.4" stroke-linejoin="round">'
                   f'<path d="M-4.2 1.6L4.2 1.6L0 4.8Z"/><path d="M-3.4 6.4L3.4 6.4L0 10Z" fill="#e86a10"/></g>')
    return ''.join(out)


def calc(tmpl, *vals):
    """Template text computing tmpl (with {} holes) from attribute texts (numbers or {{expr}})."""
    inner = [v[2:-2] if v.startswith('{{') else v for v in vals]
    return '{{' + tmpl.format(*inner) + '}}'


def step(v):
    """0 below a half, 1 from a half on: a pose switch instead of a fade."""
    return calc('min(1, floor(2 * ({})))', v)


def inv(v):
    return calc('1 - ({})', v)


def dizzy_stars():
    out = []
    for i in range(3):
        a = f'(120 * {i} + 40 * f)'
        x = f'{{{{15 * cos({a})}}}}'
        y = f'{{{{-22 + 4 * sin({a})}}}}'
        pts = '0,-4 1.2,-1.2 4,-1 1.8,0.9 2.5,3.8 0,2.2 -2.5,3.8 -1.8,0.9 -4,-1 -1.2,-1.2'
        out.append(f'<polygon transform="translate({x} {y})" points="{pts}" fill="#ffe14a" stroke="{INK}" '
                   f'stroke-width="1.1" stroke-linejoin="round"/>')
    return ''.join(out)


def skin_grad(c):
    return (f'<radialGradient id="skin" cx="40%" cy="32%" r="75%"><stop offset="0" stop-color="{c["top"]}"/>'
            f'<stop offset="1" stop-color="{c["bottom"]}"/></radialGradient>')


def svg(body, defs='', view=VIEW, pivot=None):
    x, y, w, h = view
    px, py = (-x, -y) if pivot is None else pivot
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}" '
            f'data-pivot="{px} {py}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


# clip: (frame count, keys); a key is (frame, pose name, values changed for that frame only)
CLIPS = {
    # hop off the ball's top and grab it; the grab frame carries the turning event in the clip list
    '_cycle': (14, [(0, 'STAND', {}), (3, 'CROUCH', {}), (6, 'HOP', {}), (9, 'GRAB', {}), (11, 'HUG', {}),
                    (13, 'HUG', {})]),
    '_hit': (14, [(0, 'HUG', {}), (2, 'HURT', {}), (13, 'HURT', dict(by=-58, rot=-10))]),
    # from standing to reaching up for the propeller's handle (played forward and back)
    '_copter': (10, [(0, 'HOLD_UP', {}), (9, 'REACH', {})]),
    '_blink': (8, [(0, 'HUG', {}), (2, 'HUG', dict(eye=1)), (3, 'HUG', dict(eye=0.05)), (4, 'HUG', dict(eye=0.05)),
                   (6, 'HUG', dict(eye=1)), (7, 'HUG', {})]),
}
SHAKE = {'_hit'}


def rider_pose(c, name, **changes):
    """The shared pose `name` as rider c moves it, with changes on top."""
    p = dict(POSES[name])
    p.update(c.get('moves', {}).get(name, {}))
    p.update(changes)
    return p


def clip_keys(c, suffix):
    n, keys = CLIPS[suffix]
    return n, [(f, rider_pose(c, name, **changes)) for f, name, changes in keys]


def write_creatures():
    for name, c in RIDERS.items():
        for suffix in CLIPS:
            n, keys = clip_keys(c, suffix)
            body = creature(c, Anim(keys))
            if suffix in SHAKE:  # a quick shudder that dies down
                body = f'<g transform="translate({{{{3 * sin(170 * f) * max(0, 1 - f / 8)}}}} 0)">{body}</g>'
            with open(os.path.join(OUT, f'{name}{suffix}@{n}.svg'), 'w') as fh:
                fh.write(f'<!-- {name}{suffix}: written by make_riders.py -->\n' + svg(body, skin_grad(c)))


# ---- the metal ball look: pale steel, worn by the creature riders in the metal status -----------

R = 34.6
STEEL = ('<radialGradient id="steel" cx="38%" cy="30%" r="78%"><stop offset="0" stop-color="#ffffff"/>'
         '<stop offset="0.35" stop-color="#cfd7e4"/><stop offset="0.8" stop-color="#7d8aa3"/>'
         '<stop offset="1" stop-color="#4f5a72"/></radialGradient>'
         '<radialGradient id="hi" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
         '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
         f'<clipPath id="disc"><circle r="{R}"/></clipPath>')
MAGNET_TINT = ('<linearGradient id="poles" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff4a4a" stop-opacity="0.42"/>'
               '<stop offset="0.48" stop-color="#ff4a4a" stop-opacity="0"/><stop offset="0.52" stop-color="#3f8cff" stop-opacity="0"/>'
               '<stop offset="1" stop-color="#3f8cff" stop-opacity="0.42"/></linearGradient>')


def steel_ball(face='', tint=False, squash='1'):
    rivets = ''.join(f'<circle cx="{x}" cy="{y}" r="1.7" fill="#eef2f8" stroke="#56627a" stroke-width="0.8"/>'
                     for x, y in ((-24, 14), (-8, 17.5), (8, 17.5), (24, 14)))
    band = (f'<path d="M{-R - 2} 9Q0 22 {R + 2} 9L{R + 2} 16Q0 29 {-R - 2} 16Z" fill="#9aa6bc" stroke="#56627a" '
            f'stroke-width="1"/>{rivets}')
    inner = (f'<circle r="{R + 2}" fill="url(#steel)"/>{band}{face}'
             + (f'<circle r="{R + 2}" fill="url(#poles)"/>' if tint else '') +
             f'<ellipse cx="-13" cy="-17" rx="11" ry="6.5" transform="rotate(-35 -13 -17)" fill="url(#hi)"/>')
    return (f'<g transform="scale({squash} {inv_or(squash)})"><g clip-path="url(#disc)">{inner}</g>'
            f'<circle r="{R}" fill="none" stroke="{INK}" stroke-width="2.8"/></g>')


def inv_or(s):
    # keep the ball's area when it squashes: y scale is the inverse of the x scale
    return calc('1 / ({})', s)


def sparks(count=5, radius=R + 1):
    import math
    out = []
    for i in range(count):
        a = -60 + i * 72
        def pol(r, d):
            return (r * math.cos(math.radians(d)), r * math.sin(math.radians(d)))
        (x0, y0), (x1, y1), (x2, y2) = pol(radius, a), pol(radius + 6, a + 8), pol(radius + 10, a - 4)
        zig = f'M{x0:.2f} {y0:.2f}L{x1:.2f} {y1:.2f}L{x2:.2f} {y2:.2f}'
        out.append(f'<g opacity="{{{{max(0, cos(360 * t * 2 + {i * 137}))}}}}" fill="none" stroke-linecap="round" '
                   f'stroke-linejoin="round"><path d="{zig}" stroke="{INK}" stroke-width="4"/>'
                   f'<path d="{zig}" stroke="#fff37a" stroke-width="2"/></g>')
    return ''.join(out)


def burst(p):
    """Impact star behind the ball; p is the template text of its growth (0..1)."""
    import math
    pts = []
    for i in range(16):
        r = 56 if i % 2 == 0 else 38
        a = math.radians(i * 22.5 - 90)
        pts.append(f'{r * math.cos(a):.1f},{r * math.sin(a):.1f}')
    return (f'<g transform="scale({p})"><polygon points="{" ".join(pts)}" '
            f'fill="#ffe14a" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<circle r="36" fill="#fff7c2"/></g>')


METAL_VIEW = (-64, -64, 128, 128)


# ---- the metal rider: a round iron bruiser, all shell, horns and grin --------------------------
# Dark iron with copper trim, where the metal ball look of the other riders (and the metal item)
# is pale steel with a bolted hatch. It rolls as one piece with its shell, so everything that
# sticks out (horns, fists) stays short.

IRON = ('<radialGradient id="iron" cx="36%" cy="28%" r="80%"><stop offset="0" stop-color="#a9b3cc"/>'
        '<stop offset="0.3" stop-color="#66708c"/><stop offset="0.75" stop-color="#3a4058"/>'
        '<stop offset="1" stop-color="#22253a"/></radialGradient>'
        '<linearGradient id="copper" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffcf8a"/>'
        '<stop offset="0.45" stop-color="#f08a3c"/><stop offset="1" stop-color="#a8481e"/></linearGradient>'
        '<radialGradient id="hi" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
        f'<clipPath id="disc"><circle r="{R}"/></clipPath>')
METAL_RIDER_DEFS = IRON + MAGNET_TINT
# eye places of the metal rider (picture units around the ball centre), for lids laid over them
METAL_EYES = dict(xs=(-11, 11), y=-5, rx=7, ry=8)


def metal_eyes(open_='1', angry='0'):
    """The metal rider's eyes and brow plates (open_ 0..1 opens the eyes, angry lowers the brows)."""
    ink = INK
    e = METAL_EYES
    lid = calc('max(0.7, ' + num(e['ry']) + ' * ({}))', open_)
    pr = calc('max(0, 3.4 * ({}) - 0.3)', open_)
    eyes = ''
    for i, x in enumerate(e['xs']):
        s = -1 if i == 0 else 1
        eyes += (f'<ellipse cx="{x}" cy="{e["y"]}" rx="{e["rx"]}" ry="{lid}" fill="#fffbe8" stroke="{ink}" stroke-width="2"/>'
                 f'<circle cx="{x + 1.4}" cy="{e["y"] + 1}" r="{pr}" fill="{ink}"/>'
                 f'<circle cx="{x + 0.4}" cy="{e["y"] - 0.6}" r="{calc("1.1 * ({})", open_)}" fill="#ffffff"/>')
        # heavy brow plate: level when calm, its inner end pushed down when angry
        inner, outer = x - s * 8, x + s * 9
        eyes += (f'<path d="M{outer} -17L{inner} {calc("-16 + 5 * ({})", angry)}L{inner} {calc("-11.5 + 5 * ({})", angry)}'
                 f'L{outer} -12Z" fill="url(#copper)" stroke="{ink}" stroke-width="1.8" stroke-linejoin="round"/>')
    return eyes


def metal_rider(open_='1', angry='0', grit='0', tint=False, squash='1'):
    """The metal rider: open_ opens the eyes (0..1), angry lowers the brows, grit clenches the grin."""
    ink = INK
    e = METAL_EYES
    # horns and fists behind the shell, so only their tips show
    horns = ''.join(f'<path d="M{s * 14} -29C{s * 18} -40 {s * 26} -44 {s * 33} -43C{s * 30} -37 {s * 28} -30 {s * 25} -22Z" '
                    f'fill="url(#copper)" stroke="{ink}" stroke-width="2.4" stroke-linejoin="round"/>' for s in (-1, 1))
    fists = ''.join(f'<g transform="translate({s * 34} 12)"><circle r="8.5" fill="url(#copper)" stroke="{ink}" '
                    f'stroke-width="2.4"/><path d="M{s * 2} -6.5V-2M{s * 5.5} -4.5V-0.5" stroke="{ink}" stroke-width="1.4" '
                    f'stroke-linecap="round"/></g>' for s in (-1, 1))
    rivets = ''.join(f'<circle cx="{x}" cy="{y}" r="1.6" fill="#ffd9a8" stroke="{ink}" stroke-width="0.7"/>'
                     for x, y in ((-26, 18), (-13, 23.5), (0, 25), (13, 23.5), (26, 18)))
    # a copper chin guard across the lower shell
    chin = (f'<path d="M{-R - 2} 12Q0 30 {R + 2} 12L{R + 2} 21Q0 40 {-R - 2} 21Z" fill="url(#copper)" '
            f'stroke="{ink}" stroke-width="1.6"/>{rivets}')
    eyes = metal_eyes(open_, angry)
    # a wide toothy grin; clenched it closes to a zig-zag line of teeth
    mh = calc('7 - 4.5 * ({})', grit)
    mouth = (f'<path d="M-15 5Q0 {calc("5 + 2 * ({})", mh)} 15 5Q0 9 -15 5Z" fill="#5a1a2e" stroke="{ink}" '
             f'stroke-width="2" stroke-linejoin="round"/>'
             f'<path d="M-12 6.2L-9 9.6L-6 7L-3 10.4L0 7.4L3 10.4L6 7L9 9.6L12 6.2" fill="#ffffff" stroke="{ink}" '
             f'stroke-width="1.1" stroke-linejoin="round"/>')
    shell = (f'<circle r="{R + 2}" fill="url(#iron)"/>{chin}'
             f'<path d="M-24 -24Q0 -40 24 -24" fill="none" stroke="#8f9ab8" stroke-width="2" opacity="0.7"/>'
             f'{eyes}{mouth}'
             + (f'<circle r="{R + 2}" fill="url(#poles)"/>' if tint else '') +
             f'<ellipse cx="-15" cy="-20" rx="9" ry="5" transform="rotate(-35 -15 -20)" fill="url(#hi)" opacity="0.7"/>')
    return (f'<g transform="scale({squash} {inv_or(squash)})">{horns}{fists}<g clip-path="url(#disc)">{shell}</g>'
            f'<circle r="{R}" fill="none" stroke="{ink}" stroke-width="2.8"/></g>')


METAL_VIEW = (-64, -64, 128, 128)


def write_metal():
    files = {}
    # roll look: the rider wakes up and glares (held on the last frame)
    opn = '{{' + track([(0, 0.15), (3, 0.15), (6, 1), (7, 1)]) + '}}'
    files['playerC_cycle@8'] = (metal_rider(opn), METAL_RIDER_DEFS)
    files['playerC_cycle_magnet@8'] = (metal_rider('1', tint=True) + sparks(), METAL_RIDER_DEFS)
    # smash: an angry squash with an impact star that shrinks away, ending on the roll look
    grow = "{{" + track([(0, 0.2), (2, 1.08), (6, 0.9), (11, 0)]) + '}}'
    sq = '{{' + track([(0, 1), (2, 1.18), (5, 0.92), (8, 1.03), (11, 1)]) + '}}'
    angry = '{{' + track([(0, 1), (7, 1), (11, 0)]) + '}}'
    star = f'<g opacity="{{{{min(1, max(0, (11 - f) / 3))}}}}">{burst(grow)}</g>'
    for name, tint in (('playerC_kill', False), ('playerC_kill_magnet', True)):
        files[f'{name}@12'] = (star + metal_rider('1', angry, angry, tint=tint, squash=sq) + (sparks() if tint else ''),
                               METAL_RIDER_DEFS)
    # the metal shell worn by the creature riders: pale steel, no face, a bolted hatch
    hatch = (f'<circle cx="-2" cy="-8" r="11" fill="#aeb9cc" stroke="#56627a" stroke-width="1.4"/>'
             f'<circle cx="-2" cy="-8" r="7" fill="none" stroke="#eef2f8" stroke-width="1.2"/>'
             + ''.join(f'<circle cx="{x}" cy="{y}" r="1.3" fill="#eef2f8" stroke="#56627a" stroke-width="0.6"/>'
                       for x, y in ((-11, -8), (7, -8), (-2, -17), (-2, 1))))
    glint = '{{' + track([(0, -40), (9, 40)]) + '}}'
    shine = (f'<g clip-path="url(#disc)"><rect x="{glint}" y="-40" width="9" height="80" transform="rotate(25)" '
             f'fill="#ffffff" opacity="0.45"/></g>')
    files['playerC_item@10'] = (steel_ball(hatch) + shine, STEEL)
    # and its smash, the same squash and star with the hatch ball
    files['playerC_item_kill@12'] = (star + steel_ball(hatch, squash=sq), STEEL)
    for stem, (body, defs) in files.items():
        name = stem.split('@')[0]
        with open(os.path.join(OUT, f'{stem}.svg'), 'w') as fh:
            fh.write(f'<!-- {name}: written by make_riders.py -->\n' + svg(body, defs, METAL_VIEW))


if __name__ == '__main__':
    write_creatures()
    write_metal()
