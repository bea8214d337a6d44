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
            eye=1, lookx=0.6, looky=0, xeyes=0, mouth=0, stars=0, shake=0)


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


# ---- the three creature riders -------------------------------------------------------------

RIDERS = {
    'playerA': dict(  # sky-blue sprout: the all-rounder
        top='#8fd6ff', bottom='#2f86d9', belly='#e3f6ff', limb='#3f9be6', foot='#2a6fb8', rx=17,
        extra_back='<path d="M0 -14C-1 -20 -2 -24 -1 -27" fill="none" stroke="{ink}" stroke-width="4.6" stroke-linecap="round"/>'
                   '<path d="M0 -14C-1 -20 -2 -24 -1 -27" fill="none" stroke="#5fbf4a" stroke-width="2.2" stroke-linecap="round"/>'
                   '<path d="M-1 -27C-10 -33 -15 -26 -12 -22C-8 -20 -3 -23 -1 -27Z" fill="#7ddc5a" stroke="{ink}" stroke-width="1.8" stroke-linejoin="round"/>'
                   '<path d="M-1 -27C6 -35 13 -31 11 -26C8 -23 2 -24 -1 -27Z" fill="#9aea6e" stroke="{ink}" stroke-width="1.8" stroke-linejoin="round"/>',
        extra_front=''),
    'playerB': dict(  # coral bunny with long ears: the quick one
        top='#ffa3c2', bottom='#e0457a', belly='#fff0f5', limb='#f06b98', foot='#c23a68', rx=14.5,
        # a tall egg, narrow at the top
        body='M0 -20C9 -20 14.5 -7 14.5 4C14.5 13 8 16.5 0 16.5C-8 16.5 -14.5 13 -14.5 4C-14.5 -7 -9 -20 0 -20Z',
        extra_back='<g stroke="{ink}" stroke-width="2.6"><ellipse cx="-7" cy="-26" rx="5.2" ry="14" transform="rotate(-14 -7 -14)" fill="#f57fa6"/>'
                   '<ellipse cx="7" cy="-26" rx="5.2" ry="14" transform="rotate(16 7 -14)" fill="#f57fa6"/></g>'
                   '<ellipse cx="-7" cy="-25" rx="2.4" ry="9.5" transform="rotate(-14 -7 -14)" fill="#ffd1e0"/>'
                   '<ellipse cx="7" cy="-25" rx="2.4" ry="9.5" transform="rotate(16 7 -14)" fill="#ffd1e0"/>',
        extra_front='<path d="M-1.6 8.5h3.2v2.6h-3.2z" fill="#ffffff" stroke="{ink}" stroke-width="0.9"/>'),
    'playerD': dict(  # sunny chick with a crest and wing-arms: the floaty one
        top='#ffe88a', bottom='#f2a81d', belly='#fff8d8', limb='#f7b52c', foot='#f07a1a', rx=21,
        # wide and low, rounder at the bottom
        body='M0 -12.5C12 -12.5 22 -5 22 4.5C22 12.5 12 16 0 16C-12 16 -22 12.5 -22 4.5C-22 -5 -12 -12.5 0 -12.5Z',
        extra_back='<g fill="#ff8a2a" stroke="{ink}" stroke-width="1.8" stroke-linejoin="round">'
                   '<path d="M-2 -13C-6 -20 -9 -22 -11 -21C-8 -18 -6 -15 -5 -12Z"/>'
                   '<path d="M0 -14C0 -21 1 -25 3 -26C4 -22 4 -17 3 -13Z"/>'
                   '<path d="M2 -13C6 -18 10 -19 12 -17C9 -15 7 -13 5 -11Z"/></g>',
        extra_front='<path d="M-3.4 3.2L3.4 3.2L0 7.6Z" fill="#ff8a2a" stroke="{ink}" stroke-width="1.4" stroke-linejoin="round"/>'),
}


def creature(c, P):
    ink = INK
    rx = c['rx']
    body_t = f'translate({P["bx"]} {P["by"]}) rotate({P["rot"]}) scale({P["sx"]} {P["sy"]})'
    limb = c['limb']

    def limb_path(x0, y0, cx, cy, x1, y1):
        d = f'M{x0} {y0}Q{cx} {cy} {x1} {y1}'
        return (f'<path d="{d}" fill="none" stroke="{ink}" stroke-width="7.6" stroke-linecap="round"/>'
                f'<path d="{d}" fill="none" stroke="{limb}" stroke-width="4.2" stroke-linecap="round"/>')

    # shoulders and hips follow the body centre
    def rel(axis, off):
        return calc('({}) + ' + num(off), P[axis])

    sh_l = (rel('bx', -11), rel('by', 2))
    sh_r = (rel('bx', 11), rel('by', 2))
    hip_l = (rel('bx', -7), rel('by', 10))
    hip_r = (rel('bx', 7), rel('by', 10))

    parts = []
    # legs and feet behind the body
    for hip, fx, fy in ((hip_l, 'flx', 'fly'), (hip_r, 'frx', 'fry')):
        parts.append(limb_path(hip[0], hip[1], hip[0], P[fy], P[fx], P[fy]))
        parts.append(f'<ellipse cx="{P[fx]}" cy="{P[fy]}" rx="6" ry="3.8" fill="{c["foot"]}" stroke="{ink}" stroke-width="2"/>')

    g = [f'<g transform="{body_t}">', c['extra_back'].format(ink=ink),
         (f'<path d="{c["body"]}" fill="url(#skin)" stroke="{ink}" stroke-width="3" stroke-linejoin="round"/>'
          if 'body' in c else f'<ellipse cx="0" cy="0" rx="{rx}" ry="15" fill="url(#skin)" stroke="{ink}" stroke-width="3"/>'),
         f'<ellipse cx="0" cy="6" rx="{rx * 0.6:.1f}" ry="7" fill="{c["belly"]}"/>',
         f'<ellipse cx="-7" cy="-8" rx="5.5" ry="2.8" transform="rotate(-28 -7 -8)" fill="#ffffff" opacity="0.55"/>',
         f'<circle cx="-{rx - 5:.1f}" cy="4" r="2.7" fill="#ff6f91" opacity="0.55"/>'
         f'<circle cx="{rx - 5:.1f}" cy="4" r="2.7" fill="#ff6f91" opacity="0.55"/>']
    # eyes: whites squash with the blink, pupils look where the pose says
    ry = calc('max(0.6, 5.4 * ({}))', P['eye'])
    pr = calc('max(0, 2.5 * ({}) - 0.4)', P['eye'])
    px = P['lookx']
    # Eyes, crossed eyes, the open mouth and the dizzy stars switch at the middle of a
    # change: every frame is a pose, never a half-transparent blend of two.
    xeyes, mouth, stars = step(P['xeyes']), step(P['mouth']), step(P['stars'])
    for ex in (-5.5, 5.5):
        g.append(f'<g opacity="{inv(xeyes)}">'
                 f'<ellipse cx="{ex}" cy="-3" rx="4.3" ry="{ry}" fill="#ffffff" stroke="{ink}" stroke-width="1.6"/>'
                 f'<g transform="translate({ex} -2.6) translate({px} {P["looky"]})">'
                 f'<circle r="{pr}" fill="{ink}"/><circle cx="-0.8" cy="-0.9" r="{pr}" transform="scale(0.35)" fill="#ffffff"/></g></g>')
        g.append(f'<path d="M{ex - 3} -6L{ex + 3} 0M{ex + 3} -6L{ex - 3} 0" stroke="{ink}" stroke-width="2" '
                 f'stroke-linecap="round" opacity="{xeyes}"/>')
    g.append(f'<path d="M-4 5.2Q0 9.2 4 5.2" fill="none" stroke="{ink}" stroke-width="1.8" stroke-linecap="round" '
             f'opacity="{inv(mouth)}"/>')
    g.append(f'<ellipse cx="0" cy="7" rx="2.6" ry="3.2" fill="#8a2340" stroke="{ink}" stroke-width="1.4" '
             f'opacity="{mouth}"/>')
    g.append(c['extra_front'].format(ink=ink))
    g.append('</g>')
    parts.extend(g)
    # arms in front of the body (they hug the ball in the riding pose)
    parts.append(limb_path(sh_l[0], sh_l[1], P['clx'], P['cly'], P['hlx'], P['hly']))
    parts.append(limb_path(sh_r[0], sh_r[1], P['crx'], P['cry'], P['hrx'], P['hry']))
    for hx, hy in (('hlx', 'hly'), ('hrx', 'hry')):
        parts.append(f'<circle cx="{P[hx]}" cy="{P[hy]}" r="3.9" fill="{limb}" stroke="{ink}" stroke-width="1.8"/>')
    # dizzy stars over the head when hurt
    parts.append(f'<g opacity="{stars}" transform="translate({P["bx"]} {P["by"]})">{dizzy_stars()}</g>')
    return ''.join(parts)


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


# clip: (frame count, pose keys); frame numbers are positions in the clip
CLIPS = {
    # hop off the ball's top and grab it; the grab frame carries the turning event in the clip list
    '_cycle': (14, [(0, STAND), (3, CROUCH), (6, HOP), (9, GRAB), (11, HUG), (13, HUG)]),
    '_hit': (14, [(0, HUG), (2, HURT), (13, dict(HURT, by=-58, rot=-10))]),
    # from standing to reaching up for the propeller's handle (played forward and back)
    '_copter': (10, [(0, HOLD_UP), (9, REACH)]),
    '_blink': (8, [(0, HUG), (2, dict(HUG, eye=1)), (3, dict(HUG, eye=0.05)), (4, dict(HUG, eye=0.05)),
                   (6, dict(HUG, eye=1)), (7, HUG)]),
}
SHAKE = {'_hit'}


def write_creatures():
    for name, c in RIDERS.items():
        for suffix, (n, keys) in CLIPS.items():
            P = Anim(keys)
            body = creature(c, P)
            if suffix in SHAKE:  # a quick shudder that dies down
                body = f'<g transform="translate({{{{3 * sin(170 * f) * max(0, 1 - f / 8)}}}} 0)">{body}</g>'
            with open(os.path.join(OUT, f'{name}{suffix}@{n}.svg'), 'w') as fh:
                fh.write(f'<!-- {name}{suffix}: written by make_riders.py -->\n' + svg(body, skin_grad(c)))


# ---- the metal rider: a steel ball with a little pilot behind a visor -------------------------

R = 34.6
STEEL = ('<radialGradient id="steel" cx="38%" cy="30%" r="78%"><stop offset="0" stop-color="#ffffff"/>'
         '<stop offset="0.35" stop-color="#cfd7e4"/><stop offset="0.8" stop-color="#7d8aa3"/>'
         '<stop offset="1" stop-color="#4f5a72"/></radialGradient>'
         '<linearGradient id="visor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3a4a78"/>'
         '<stop offset="1" stop-color="#141a33"/></linearGradient>'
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


def pilot_face(open_='1', angry='0'):
    lid = calc('max(0.5, 4.2 * ({}))', open_)
    eyes = ''.join(f'<ellipse cx="{x}" cy="-6" rx="3.6" ry="{lid}" fill="#7ff3ff"/>'
                   f'<ellipse cx="{x}" cy="-6" rx="1.8" ry="{lid}" fill="#e8ffff" opacity="0.8"/>'
                   for x in (-8, 8))
    brows = (f'<path d="M-13 -13L-3 -9M13 -13L3 -9" stroke="#7ff3ff" stroke-width="2.2" stroke-linecap="round" '
             f'opacity="{angry}"/>')
    return (f'<rect x="-21" y="-16" width="42" height="19" rx="9.5" fill="url(#visor)" stroke="{INK}" stroke-width="2"/>'
            f'{eyes}{brows}<path d="M-16 -12Q-8 -15 2 -14" fill="none" stroke="#ffffff" stroke-width="1.6" '
            f'stroke-linecap="round" opacity="0.5"/>')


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


def write_metal():
    defs = STEEL + MAGNET_TINT
    # roll look: the pilot wakes up behind the visor (held on the last frame)
    opn = '{{' + track([(0, 0.1), (3, 0.1), (6, 1), (7, 1)]) + '}}'
    files = {
        'playerC_cycle@8': steel_ball(pilot_face(opn)),
        'playerC_cycle_magnet@8': steel_ball(pilot_face('1'), tint=True) + sparks(),
    }
    # smash: an angry squash with an impact star that shrinks away, ending on the roll look
    grow = "{{" + track([(0, 0.2), (2, 1.08), (6, 0.9), (11, 0)]) + '}}'
    sq = '{{' + track([(0, 1), (2, 1.18), (5, 0.92), (8, 1.03), (11, 1)]) + '}}'
    angry = '{{' + track([(0, 1), (7, 1), (11, 0)]) + '}}'
    for name, tint in (('playerC_kill', False), ('playerC_kill_magnet', True)):
        files[f'{name}@12'] = (f'<g opacity="{{{{min(1, max(0, (11 - f) / 3))}}}}">{burst(grow)}</g>'
                               + steel_ball(pilot_face('1', angry), tint=tint, squash=sq)
                               + (sparks() if tint else ''))
    # the metal shell worn by the creature riders: no pilot, a bolted hatch instead
    hatch = (f'<circle cx="-2" cy="-8" r="11" fill="#aeb9cc" stroke="#56627a" stroke-width="1.4"/>'
             f'<circle cx="-2" cy="-8" r="7" fill="none" stroke="#eef2f8" stroke-width="1.2"/>'
             + ''.join(f'<circle cx="{x}" cy="{y}" r="1.3" fill="#eef2f8" stroke="#56627a" stroke-width="0.6"/>'
                       for x, y in ((-11, -8), (7, -8), (-2, -17), (-2, 1))))
    glint = '{{' + track([(0, -40), (9, 40)]) + '}}'
    shine = (f'<g clip-path="url(#disc)"><rect x="{glint}" y="-40" width="9" height="80" transform="rotate(25)" '
             f'fill="#ffffff" opacity="0.45"/></g>')
    files['playerC_item@10'] = steel_ball(hatch) + shine
    for stem, body in files.items():
        name = stem.split('@')[0]
        with open(os.path.join(OUT, f'{stem}.svg'), 'w') as fh:
            fh.write(f'<!-- {name}: written by make_riders.py -->\n' + svg(body, defs, METAL_VIEW))


if __name__ == '__main__':
    write_creatures()
    write_metal()
