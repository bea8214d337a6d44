#!/usr/bin/env python3
"""Dev aid: writes the cannon's SVG template of this folder (run it after editing the cannon).

Drawn at 240 px/unit. The canvas is the cannon's size on the course (0.7 x 0.7 units): the game
reads its half size from the untrimmed canvas and places the canvas centre 0.35 above the part's
point, so the carriage stands on the canvas bottom. The ball (radius 36 px) is taken in at the
round intake on the lower left, 0.2 left of and 0.2 below the centre, and flies out of the muzzle
at the upper right along 45 degrees.

"cannon_ani" is the firing clip, 24 frames at 30 fps, held on its last frame: the intake shuts
(frames 1-4), the cannon gathers itself (4-10), fires on frame 11 (the clip list's events 1 and
2: the bang, then the shot) with a recoil, a flash and a puff of smoke, and settles back into its
resting pose with the intake open again by the last frame.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import INK, COIN, MAGNET, out_dir  # noqa: E402

HERE = out_dir(__file__)
W = H = 168

BARREL = dict(light='#8fa6dc', base='#4f64a3', shade='#2c3a6b')
CARRIAGE = MAGNET._asdict()
GOLD = COIN._asdict()

# Per-frame factors, 0..1, as baker expressions of the frame number f.
SHUT = '(min(1,max(0,(f-1)/3))*(1-min(1,max(0,(f-16)/6))))'   # intake closed
CHARGE = '(min(1,max(0,(f-4)/6))*(1-min(1,max(0,(f-11)/2))))'  # gathering before the shot
RECOIL = 'max(0,1-abs(f-11.5)/4)'
FLASH = 'max(0,1-abs(f-11.5)/2)'
SMOKE = '(min(1,max(0,(f-10)/2))*max(0,1-(f-11)/12))'


def e(expr):
    return '{{' + expr + '}}'


def grad(gid, c):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{c["light"]}"/><stop offset="0.55" stop-color="{c["base"]}"/>'
            f'<stop offset="1" stop-color="{c["shade"]}"/></linearGradient>')


def burst(r_out, r_in, points, turn=0):
    """A star-burst path around the origin."""
    import math
    pts = []
    for k in range(2 * points):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(turn + 180 * k / points)
        pts.append(f'{r * math.cos(a):.1f},{r * math.sin(a):.1f}')
    return 'M' + ' L'.join(pts) + ' Z'


def cannon_svg():
    defs = '<defs>' + grad('gb', BARREL) + grad('gc', CARRIAGE) + grad('gg', GOLD) + '</defs>\n'
    # The whole cannon squats a little on its carriage while it gathers itself.
    squat = (f'<g transform="translate(84 168) scale({e("1+0.05*" + CHARGE)} {e("1-0.07*" + CHARGE)}) '
             f'translate(-84 -168)">\n')
    # Barrel along +x in its own frame, turned up 45 degrees; it slides back on the recoil.
    barrel = (f'<g transform="translate(78 106) rotate(-45) translate({e("-12*" + RECOIL)} 0)">'
              f'<rect x="-14" y="-25" width="92" height="50" rx="12" fill="url(#gb)" stroke="{INK}" '
              f'stroke-width="3.5" stroke-linejoin="round"/>'
              f'<rect x="20" y="-26" width="9" height="52" rx="3" fill="url(#gg)" stroke="{INK}" stroke-width="2.5"/>'
              f'<rect x="46" y="-26" width="9" height="52" rx="3" fill="url(#gg)" stroke="{INK}" stroke-width="2.5"/>'
              f'<rect x="66" y="-30" width="16" height="60" rx="6" fill="url(#gb)" stroke="{INK}" stroke-width="3.5"/>'
              f'<ellipse cx="83" cy="0" rx="6" ry="22" fill="{INK}"/>'
              f'<path d="M-4 -15L60 -15" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.4"/>'
              # the flash at the muzzle
              f'<g opacity="{e("min(1,2*" + FLASH + ")")}" transform="translate(104 0) scale({e("0.4+0.6*" + FLASH)})">'
              f'<path d="{burst(40, 17, 12)}" fill="#ffc93c" stroke="#ff7a1f" stroke-width="4" stroke-linejoin="round"/>'
              f'<path d="{burst(24, 11, 8, 22)}" fill="#ffffff"/></g>'
              f'</g>\n')
    # Carriage with a wheel, standing on the canvas bottom.
    carriage = (f'<path d="M48 164L60 128L132 128Q150 128 152 146L154 164Z" fill="url(#gc)" stroke="{INK}" '
                f'stroke-width="3.5" stroke-linejoin="round"/>'
                f'<path d="M66 136L128 136" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.35"/>'
                f'<circle cx="122" cy="146" r="18" fill="url(#gg)" stroke="{INK}" stroke-width="3.5"/>'
                f'<g transform="rotate({e("-30*" + RECOIL)} 122 146)" stroke="{INK}" stroke-width="3" '
                f'stroke-linecap="round"><path d="M122 132L122 160M108 146L136 146"/></g>'
                f'<circle cx="122" cy="146" r="5" fill="{GOLD["shade"]}" stroke="{INK}" stroke-width="2.5"/>\n')
    # The round breech with the intake facing left, where the ball rolls in; its lid slides shut.
    breech = (f'<circle cx="62" cy="118" r="40" fill="url(#gb)" stroke="{INK}" stroke-width="3.5"/>'
              f'<path d="M40 94Q52 84 68 84" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" '
              f'opacity="0.45"/>'
              f'<ellipse cx="34" cy="126" rx="15" ry="33" fill="url(#gg)" stroke="{INK}" stroke-width="3.5"/>'
              f'<ellipse cx="31" cy="126" rx="9" ry="{e("max(1,26*(1-" + SHUT + "))")}" fill="{INK}"/>'
              f'<path d="M31 106L31 146" stroke="{INK}" stroke-width="2.5" opacity="{e(SHUT)}" '
              f'stroke-linecap="round"/>\n')
    smoke = (f'<g opacity="{e(SMOKE)}" fill="#ffffff" stroke="#b9c3d6" stroke-width="2.5">'
             f'<circle cx="{e("138-0.6*max(0,f-11)")}" cy="{e("38-0.3*max(0,f-11)")}" r="{e("5+0.6*max(0,f-11)")}"/>'
             f'<circle cx="{e("122+0.2*max(0,f-11)")}" cy="{e("28-0.5*max(0,f-11)")}" r="{e("4+0.5*max(0,f-11)")}"/>'
             f'<circle cx="{e("150+0.3*max(0,f-11)")}" cy="{e("52-0.3*max(0,f-11)")}" r="{e("4+0.5*max(0,f-11)")}"/>'
             f'</g>\n')
    # The shot lights the whole cannon up: a white glow from the muzzle over everything.
    glow = (f'<radialGradient id="glow" cx="139" cy="45" r="120" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="#ffffff" stop-opacity="1"/><stop offset="0.3" stop-color="#fff1a8" '
            f'stop-opacity="0.8"/><stop offset="1" stop-color="#fff1a8" stop-opacity="0"/></radialGradient>')
    # Only on the cannon itself: clipped to its barrel, breech and carriage.
    shape = (f'<clipPath id="body"><circle cx="62" cy="118" r="41.5"/>'
             f'<path d="M48 164L60 128L132 128Q150 128 152 146L154 164Z"/><circle cx="122" cy="146" r="19.5"/>'
             f'<rect x="-16" y="-32" width="100" height="64" rx="12" '
             f'transform="translate(78 106) rotate(-45) translate({e("-12*" + RECOIL)} 0)"/></clipPath>')
    light = (f'<rect width="{W}" height="{H}" fill="url(#glow)" clip-path="url(#body)" '
             f'opacity="{e("0.8*" + FLASH)}"/>\n')
    body = (defs.replace('</defs>', glow + shape + '</defs>') + squat + barrel + carriage + breech + light +
            '</g>\n' + smoke)
    return (f'<!-- cannon_ani: written by make_cannon.py -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f'{body}</svg>\n')


def main():
    with open(os.path.join(HERE, 'cannon_ani@24.svg'), 'w') as f:
        f.write(cannon_svg())


if __name__ == '__main__':
    main()
