#!/usr/bin/env python3
"""Dev aid: writes the player effect templates and the countdown digits of this folder.

Effects are parametric templates NAME@N.svg (the baker renders frame f of n); sizes are logical px
at 240 px/unit, so a standard ball is 72 px across. Pivots (data-pivot) are where the game puts the
effect: the ground contact for dust, the ball centre for rings, magnet and propeller, the ball's
back for the trail.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import INK, out_dir  # noqa: E402

OUT = out_dir(__file__)
DUST = '#fbf3e4'
DUST_SHADE = '#e2d2b8'


def svg(view, body, defs='', pivot=(0, 0)):
    x, y, w, h = view
    px, py = pivot[0] - x, pivot[1] - y
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}" '
            f'data-pivot="{px} {py}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def write(stem, text):
    name = stem.split('@')[0]
    with open(os.path.join(OUT, f'{stem}.svg'), 'w') as fh:
        fh.write(f'<!-- {name}: written by make_effects.py -->\n' + text)


def puff(cx, cy, r, op='1'):
    """A cartoon dust puff: outlined disc with a shaded bottom-right and a light top-left."""
    return (f'<g opacity="{op}"><circle cx="{cx}" cy="{cy}" r="{r}" fill="{DUST}" stroke="{INK}" stroke-width="2.2"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#puffShade)"/></g>')


PUFF_DEFS = ('<radialGradient id="puffShade" cx="35%" cy="30%" r="75%"><stop offset="0.45" stop-color="#ffffff" stop-opacity="0.7"/>'
             f'<stop offset="0.55" stop-color="{DUST_SHADE}" stop-opacity="0"/>'
             f'<stop offset="1" stop-color="{DUST_SHADE}" stop-opacity="0.9"/></radialGradient>')

# eased progress 0..1 over a clip of n frames (fast start, soft stop)
def ease(n):
    return f'(1 - (1 - f / {n - 1}) * (1 - f / {n - 1}))'


def land():
    n = 12
    e = ease(n)
    fade = f'{{{{min(1, 2.2 * (1 - f / {n - 1}))}}}}'
    parts = []
    for side in (-1, 1):
        for k, (x0, dx, r0, dr, y) in enumerate(((8, 30, 5, 3, -6), (16, 46, 6.5, 2.5, -8), (6, 18, 4, 2, -12))):
            cx = f'{{{{{side} * ({x0} + {dx} * {e})}}}}'
            cy = f'{{{{{y} - 4 * {e}}}}}'
            r = f'{{{{{r0} + {dr} * {e}}}}}'
            parts.append(puff(cx, cy, r))
    # a few speed ticks flying sideways
    ticks = ''.join(f'<path d="M{{{{{s} * (20 + 34 * {e})}}}} -3h{{{{{s} * 7}}}}" stroke="{INK}" stroke-width="2.4" '
                    f'stroke-linecap="round"/>' for s in (-1, 1))
    body = f'<g opacity="{fade}">{"".join(parts)}{ticks}</g>'
    write(f'effects_land@{n}', svg((-72, -34, 144, 36), body, PUFF_DEFS))


def jump():
    n = 12
    e = ease(n)
    fade = f'{{{{min(1, 2 * (1 - f / {n - 1}))}}}}'
    parts = [f'<ellipse cx="0" cy="-2" rx="{{{{14 + 32 * {e}}}}}" ry="{{{{3 + 4 * {e}}}}}" fill="none" stroke="{INK}" '
             f'stroke-width="4.4"/><ellipse cx="0" cy="-2" rx="{{{{14 + 32 * {e}}}}}" ry="{{{{3 + 4 * {e}}}}}" fill="none" '
             f'stroke="#ffffff" stroke-width="2"/>']
    for side in (-1, 1):
        for x0, dx, dy, r0 in ((10, 22, 20, 5), (4, 10, 30, 4), (18, 30, 8, 5.5)):
            parts.append(puff(f'{{{{{side} * ({x0} + {dx} * {e})}}}}', f'{{{{-5 - {dy} * {e}}}}}',
                              f'{{{{{r0} + 2 * {e}}}}}'))
    body = f'<g opacity="{fade}">{"".join(parts)}</g>'
    write(f'effects_jump@{n}', svg((-60, -52, 120, 56), body, PUFF_DEFS))


def star(cx, cy, r, fill, rot='0', scale='1'):
    pts = ' '.join(f'{(r if i % 2 == 0 else r * 0.45) * math.cos(math.radians(i * 36 - 90)):.2f},'
                   f'{(r if i % 2 == 0 else r * 0.45) * math.sin(math.radians(i * 36 - 90)):.2f}' for i in range(10))
    return (f'<polygon transform="translate({cx} {cy}) rotate({rot}) scale({scale})" points="{pts}" fill="{fill}" stroke="{INK}" '
            f'stroke-width="1.6" stroke-linejoin="round"/>')


def djump():
    # an air ring kicked off under the ball, with sparkles; the game tilts it 30-45 degrees
    n = 12
    e = ease(n)
    fade = f'{{{{min(1, 2 * (1 - f / {n - 1}))}}}}'
    ring = ''.join(f'<ellipse cx="0" cy="{{{{36 + {dy} * {e}}}}}" rx="{{{{{rx0} + {drx} * {e}}}}}" '
                   f'ry="{{{{{ry0} + {dry} * {e}}}}}" fill="none" stroke="{c}" stroke-width="{w}"/>'
                   for dy, rx0, drx, ry0, dry, c, w in ((14, 20, 24, 5, 6, INK, 5), (14, 20, 24, 5, 6, '#bff0ff', 2.6),
                                                       (4, 14, 16, 3.5, 3, INK, 4), (4, 14, 16, 3.5, 3, '#ffffff', 1.8)))
    stars = ''.join(star(f'{{{{{math.cos(math.radians(a)):.3f} * (30 + 22 * {e})}}}}',
                         f'{{{{40 + {math.sin(math.radians(a)):.3f} * (8 + 16 * {e})}}}}',
                         4.5, '#fff27a', f'{{{{{k * 40} + 90 * {e}}}}}', f'{{{{0.9 + 0.35 * {e}}}}}')
                    for k, a in enumerate((20, 160, 60, 120)))
    body = f'<g opacity="{fade}">{ring}{stars}</g>'
    write(f'effects_djump@{n}', svg((-64, -20, 128, 96), body))


def trail():
    # a golden comet streak behind a flying ball; drawn along +y then turned 35 degrees so it
    # streams towards the lower left, the way the game expects before it turns the effect
    n = 42
    wob = '(1 + 0.08 * sin(360 * t * 7))'
    defs = ('<linearGradient id="tail" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe66b"/>'
            '<stop offset="0.55" stop-color="#ff9d2e" stop-opacity="0.75"/><stop offset="1" stop-color="#ff5f3a" stop-opacity="0"/></linearGradient>'
            '<linearGradient id="core" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#fff4b8" stop-opacity="0"/></linearGradient>')
    outer = f'M-15 0C-15 -9 15 -9 15 0L{{{{3 * {wob}}}}} 120L{{{{-3 * {wob}}}}} 120Z'
    inner = 'M-7.5 0C-7.5 -5 7.5 -5 7.5 0L1 84L-1 84Z'
    parts = [f'<path d="{outer}" fill="url(#tail)" stroke="#e0772a" stroke-opacity="0.55" stroke-width="1.6"/>',
             f'<path d="{inner}" fill="url(#core)"/>']
    # sparkles ride down the streak and twinkle
    for k in range(6):
        y = f'{{{{mod(20 * {k} + 150 * t, 120)}}}}'
        x = f'{{{{{(-1) ** k * 6} * (1 - mod(20 * {k} + 150 * t, 120) / 140)}}}}'
        op = f'{{{{max(0, 1 - mod(20 * {k} + 150 * t, 120) / 110)}}}}'
        sc = f'{{{{0.7 + 0.35 * cos(360 * t * 5 + {k * 70})}}}}'
        parts.append(f'<g opacity="{op}" transform="translate({x} {y}) scale({sc})">{star(0, 0, 5, "#fffbd0")}</g>')
    body = f'<g transform="rotate(35)">{"".join(parts)}</g>'
    write(f'effects_trail@{n}', svg((-84, -18, 100, 128), body, defs))


def magnet():
    # two rings of red and blue field dashes pulse outwards around the ball; the rings stay
    # open over the top (like a horseshoe magnet's field) so the rider's face stays clear
    n = 16
    parts = []
    for ring in range(2):
        p = f'mod(t + {ring * 0.5}, 1)'
        r = f'(42 + 20 * {p})'
        op = f'{{{{0.9 * min(1, 3 * (1 - {p})) * min(1, 4 * {p} + 0.2)}}}}'
        dashes = []
        for k in range(12):
            a0 = k * 30 + ring * 15 - 90
            if -135 < a0 + 8 - 360 * (a0 + 8 > 180) < -45:
                continue
            colour = '#ff4a4a' if (a0 + 90) % 360 < 180 else '#3f8cff'
            x0, y0 = f'{{{{{r} * cos({a0})}}}}', f'{{{{{r} * sin({a0})}}}}'
            x1, y1 = f'{{{{{r} * cos({a0 + 16})}}}}', f'{{{{{r} * sin({a0 + 16})}}}}'
            d = f'M{x0} {y0}L{x1} {y1}'
            dashes.append(f'<path d="{d}" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
                          f'<path d="{d}" stroke="{colour}" stroke-width="3" stroke-linecap="round"/>')
        parts.append(f'<g opacity="{op}">{"".join(dashes)}</g>')
    write(f'effects_magnet@{n}', svg((-70, -70, 140, 140), ''.join(parts)))


def copter():
    # a little propeller the rider holds up by its handle; two blades turn half a circle per loop
    n = 8
    hub_y = -112
    defs = ('<linearGradient id="blade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe066"/>'
            '<stop offset="1" stop-color="#f29a16"/></linearGradient>'
            '<linearGradient id="blade2" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7fd4ff"/>'
            '<stop offset="1" stop-color="#2f86d9"/></linearGradient>')
    blur = f'<ellipse cx="0" cy="{hub_y}" rx="44" ry="7" fill="#ffffff" opacity="0.35"/>'
    back = (f'<ellipse cx="0" cy="{hub_y - 1}" rx="{{{{max(3, 42 * abs(sin(180 * t)))}}}}" ry="4.2" fill="url(#blade2)" '
            f'stroke="{INK}" stroke-width="2.2"/>')
    front = (f'<ellipse cx="0" cy="{hub_y}" rx="{{{{max(3, 42 * abs(cos(180 * t)))}}}}" ry="4.6" fill="url(#blade)" '
             f'stroke="{INK}" stroke-width="2.4"/>')
    mast = (f'<rect x="-2.4" y="{hub_y}" width="4.8" height="16" fill="#c9d2e0" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="-10" y="{hub_y + 13}" width="20" height="5.5" rx="2.7" fill="#ff5a5a" stroke="{INK}" stroke-width="2"/>')
    hub = (f'<circle cx="0" cy="{hub_y}" r="5" fill="#ff5a5a" stroke="{INK}" stroke-width="2.2"/>'
           f'<circle cx="-1.5" cy="{hub_y - 1.6}" r="1.6" fill="#ffffff" opacity="0.8"/>')
    write(f'effects_copter@{n}', svg((-52, -130, 104, 130), blur + mast + back + front + hub, defs))


# ---- countdown digits: chunky strokes, yellow to orange, dark outline, soft drop shadow --------

DIGITS = {
    '0': 'M24 12C34 12 35.5 22 35.5 28S34 44 24 44S12.5 34 12.5 28S14 12 24 12Z',
    '1': 'M17 18.5L26 12V44M17.5 44H33',
    '2': 'M13.5 19.5C14.5 10.5 34.5 9.5 34.5 20C34.5 28 22 34 13.5 44H35',
    '3': 'M13.5 16C18 9.5 34 9.5 33.5 19C33 25 27.5 27 22 27C29.5 27 35.5 30 35.5 37C35.5 47.5 18 48.5 13 41',
}


def countdown():
    defs = ('<linearGradient id="fill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff27a"/>'
            '<stop offset="1" stop-color="#ff8a1f"/></linearGradient>')
    for d, path in DIGITS.items():
        s = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
        body = (f'<path d="{path}" {s} stroke="{INK}" stroke-width="14" opacity="0.3" transform="translate(1.6 2.4)"/>'
                f'<path d="{path}" {s} stroke="{INK}" stroke-width="13"/>'
                f'<path d="{path}" {s} stroke="url(#fill)" stroke-width="7.4"/>'
                f'<path d="{path}" {s} stroke="#ffffff" stroke-width="2" opacity="0.55" transform="translate(-1 -1.4)"/>')
        # the game puts the pivot 0.27 units above the ball centre, which is where a rider's
        # face is; the digit sits 40 px higher in its canvas so it reads above the rider
        write(f'countdown{d}', svg((0, 0, 48, 72), body, defs, pivot=(24, 68)))


if __name__ == '__main__':
    land()
    jump()
    djump()
    trail()
    magnet()
    copter()
    countdown()
