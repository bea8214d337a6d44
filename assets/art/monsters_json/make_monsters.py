#!/usr/bin/env python3
"""Dev aid: writes the monster SVG templates of this folder (run it after editing a creature).

Pictures are drawn at 240 px/unit (the ball's radius is 36 px). Every frame of one clip keeps the
canvas and pivot of its kind, because the game measures a kind's half size from the untrimmed
canvas of its cycle clip: the canvas is the creature's body size. Creatures face left, towards
the ball. Animations are parametric templates NAME@N.svg: {{expr}} parts are evaluated per frame
by the baker (f frame, n count, t = f / n, sin/cos in degrees).

Monster clips play once and hold their last frame, so each cycle settles back into its idle pose.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import INK, out_dir  # noqa: E402

HERE = out_dir(__file__)

# kind: (canvas w, h, pivot) -- the pivot is the monster's position on the course
SIZES = {
    'monsterA': (96, 144, 'centre'),    # feet on the canvas bottom, body circles r 24 at 0 and 48 px below
    'monsterB': (104, 104, 'centre'),   # round, body circle 0.8 x half width
    'monsterC': (104, 104, 'centre'),
    'monsterD': (124, 100, 'centre'),
    'monsterF': (96, 144, 'centre'),    # body circles r 29 at 0 and 48 px below
    'monsterG': (224, 192, 'bottom'),   # stands on the floor at its position; the mouth is the bite zone
}


def write(name, count, w, h, body, pivot='centre'):
    piv = f' data-pivot="{w / 2:g} {h:g}"' if pivot == 'bottom' else ''
    svg = (f'<!-- {name}: written by make_monsters.py -->\n'
           f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{piv}>\n'
           f'{body}</svg>\n')
    fname = f'{name}@{count}.svg' if count > 1 else f'{name}.svg'
    with open(os.path.join(HERE, fname), 'w') as f:
        f.write(svg)


def grad(gid, light, base, shade):
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{base}"/>'
            f'<stop offset="1" stop-color="{shade}"/></linearGradient></defs>\n')


def eye(cx, cy, r, blink='1', look=-0.35):
    """A round eye looking left; `blink` is an expression 0 (shut) .. 1 (open)."""
    ry = f'{{{{max(0.6,{r}*({blink}))}}}}'
    pr = f'{{{{max(0,{r * 0.5}*({blink}))}}}}'
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{ry}" fill="#ffffff" stroke="{INK}" stroke-width="2.5"/>'
            f'<circle cx="{cx + look * r}" cy="{cy + 0.1 * r}" r="{pr}" fill="{INK}"/>'
            f'<circle cx="{cx + look * r - r * 0.18}" cy="{cy - r * 0.12}" r="{r * 0.16:.1f}" fill="#ffffff" '
            f'opacity="{{{{min(1,{blink})}}}}"/>\n')


# ---- monster A: a purple rock thrower on two stubby legs ---------------------------------

A = dict(base='#8e5bd6', light='#c9a3f5', shade='#5b3494')


def monster_a(arm_rot, rock_opacity, squash):
    # drawn on a 112-wide grid, squeezed onto the 96-wide canvas: the body is
    # about as wide as its hit circles plus the outline
    g = grad('ga', A['light'], A['base'], A['shade'])
    legs = (f'<g stroke="{INK}" stroke-width="3" fill="{A["shade"]}">'
            f'<rect x="34" y="112" width="16" height="28" rx="6"/><rect x="62" y="112" width="16" height="28" rx="6"/>'
            f'<ellipse cx="38" cy="139" rx="14" ry="4.5" fill="{A["base"]}"/>'
            f'<ellipse cx="66" cy="139" rx="14" ry="4.5" fill="{A["base"]}"/></g>\n')
    body = (f'<g transform="translate(56 122) scale({{{{1+0.05*({squash})}}}} {{{{1-0.06*({squash})}}}}) translate(-56 -122)">'
            f'<path d="M56 22C84 22 98 46 98 76C98 104 86 122 56 122C26 122 14 104 14 76C14 46 28 22 56 22Z" '
            f'fill="url(#ga)" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
            # horns
            f'<path d="M30 34L22 10L42 26Z" fill="#ffe29a" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M80 32L92 10L72 24Z" fill="#ffe29a" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<ellipse cx="40" cy="46" rx="12" ry="6" transform="rotate(-30 40 46)" fill="#ffffff" opacity="0.45"/>'
            f'<ellipse cx="58" cy="96" rx="26" ry="18" fill="{A["light"]}" opacity="0.55"/>'
            + eye(38, 62, 11, '1-0.9*max(0,1-abs(f-14)/2)') + eye(66, 60, 10, '1-0.9*max(0,1-abs(f-14)/2)') +
            # grumpy brows and a toothy frown
            f'<path d="M26 48L48 54M78 47L58 53" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M36 86Q52 78 70 86" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>'
            f'<path d="M42 83L45 89L49 81Z" fill="#ffffff" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>'
            f'</g>\n')
    # the throwing arm, in front of the body, swings back over the head and forward, a rock in its hand
    arm = (f'<g transform="rotate({{{{{arm_rot}}}}} 92 78)">'
           f'<path d="M92 78Q104 62 106 46" fill="none" stroke="{INK}" stroke-width="13" stroke-linecap="round"/>'
           f'<path d="M92 78Q104 62 106 46" fill="none" stroke="{A["base"]}" stroke-width="7" stroke-linecap="round"/>'
           f'<g opacity="{{{{{rock_opacity}}}}}">{rock_shape(106, 38, 12)}</g></g>\n')
    return g + '<g transform="translate(48 0) scale(0.8 1) translate(-56 0)">' + legs + body + arm + '</g>\n'


def rock_shape(cx, cy, r):
    k = r / 12
    pts = [(-11, -3), (-6, -11), (4, -12), (12, -4), (10, 8), (1, 12), (-9, 9)]
    d = 'M' + 'L'.join(f'{cx + x * k:.1f} {cy + y * k:.1f}' for x, y in pts) + 'Z'
    return (f'<path d="{d}" fill="#9a8f86" stroke="{INK}" stroke-width="{max(2, 2.5 * k):.1f}" stroke-linejoin="round"/>'
            f'<path d="M{cx - 6 * k:.1f} {cy - 5 * k:.1f}L{cx:.1f} {cy - 8 * k:.1f}" stroke="#d8d0c8" '
            f'stroke-width="{2.5 * k:.1f}" stroke-linecap="round"/>'
            f'<circle cx="{cx + 4 * k:.1f}" cy="{cy + 4 * k:.1f}" r="{2 * k:.1f}" fill="#6e645c"/>')


# ---- monster B: a red round flyer with little wings -------------------------------------

def round_flyer(gid, col, blink, wing):
    w = 104
    c = w / 2
    g = grad(gid, col['light'], col['base'], col['shade'])
    wings = ''
    for side in (-1, 1):
        wx = c + side * 36
        wings += (f'<g transform="rotate({{{{{side}*({wing})}}}} {c + side * 26} {c - 6})">'
                  f'<path d="M{c + side * 26} {c - 6}Q{wx + side * 14} {c - 34} {wx + side * 12} {c - 8}'
                  f'Q{wx + side * 6} {c} {c + side * 26} {c + 4}Z" fill="#ffffff" stroke="{INK}" stroke-width="3" '
                  f'stroke-linejoin="round"/></g>')
    body = (f'<circle cx="{c}" cy="{c + 4}" r="34" fill="url(#{gid})" stroke="{INK}" stroke-width="3.5"/>'
            f'<ellipse cx="{c - 14}" cy="{c - 14}" rx="10" ry="5" transform="rotate(-35 {c - 14} {c - 14})" '
            f'fill="#ffffff" opacity="0.5"/>'
            + eye(c - 12, c, 10, blink) + eye(c + 10, c - 1, 9, blink) +
            f'<path d="M{c - 14} {c + 20}Q{c - 2} {c + 28} {c + 8} {c + 18}" fill="#7a1f3a" stroke="{INK}" '
            f'stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M{c - 9} {c + 21}L{c - 6} {c + 25}L{c - 3} {c + 22}Z" fill="#ffffff"/>')
    return g + wings + body + '\n'


B = dict(base='#f05a5a', light='#ff9e92', shade='#b02f44')


# ---- monster C: a teal spiky star (the game spins it) -----------------------------------

C = dict(base='#2fbf9e', light='#93f0d6', shade='#1c8470')


def spiky(pulse):
    w = 104
    c = w / 2
    import math
    pts = []
    for k in range(16):
        r = 48 if k % 2 == 0 else 33
        a = math.radians(-90 + 22.5 * k)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    d = 'M' + 'L'.join(f'{x:.1f} {y:.1f}' for x, y in pts) + 'Z'
    return (grad('gc', C['light'], C['base'], C['shade']) +
            f'<g transform="translate({c} {c}) scale({{{{1+0.04*({pulse})}}}}) translate({-c} {-c})">'
            f'<path d="{d}" fill="#e8fff8" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<circle cx="{c}" cy="{c}" r="32" fill="url(#gc)" stroke="{INK}" stroke-width="3.5"/>'
            f'<ellipse cx="{c - 12}" cy="{c - 14}" rx="9" ry="4.5" transform="rotate(-35 {c - 12} {c - 14})" '
            f'fill="#ffffff" opacity="0.5"/>'
            + eye(c - 11, c - 3, 9) + eye(c + 10, c - 3, 9) +
            f'<path d="M{c - 12} {c + 14}L{c - 6} {c + 10}L{c} {c + 14}L{c + 6} {c + 10}L{c + 12} {c + 14}" '
            f'fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>'
            f'</g>\n')


# ---- monster D: an orange bird that drops seeds -----------------------------------------

D = dict(base='#f59a36', light='#ffd389', shade='#b9601c')


def bird(wing, beak_open, seed_opacity):
    w, h = 124, 100
    g = grad('gd', D['light'], D['base'], D['shade'])
    wing_back = (f'<g transform="rotate({{{{-({wing})}}}} 70 44)">'
                 f'<path d="M70 44Q100 4 120 14Q108 40 74 54Z" fill="{D["shade"]}" stroke="{INK}" '
                 f'stroke-width="3" stroke-linejoin="round"/></g>')
    body = (f'<ellipse cx="64" cy="56" rx="40" ry="30" fill="url(#gd)" stroke="{INK}" stroke-width="3.5"/>'
            f'<ellipse cx="70" cy="68" rx="24" ry="14" fill="{D["light"]}" opacity="0.7"/>'
            f'<ellipse cx="48" cy="40" rx="10" ry="5" transform="rotate(-25 48 40)" fill="#ffffff" opacity="0.5"/>'
            # crest and tail
            f'<path d="M58 28Q52 8 64 4Q62 16 68 27Z" fill="#e8434f" stroke="{INK}" stroke-width="2.5" '
            f'stroke-linejoin="round"/>'
            f'<path d="M102 52L122 42L118 62Z" fill="{D["shade"]}" stroke="{INK}" stroke-width="3" '
            f'stroke-linejoin="round"/>'
            + eye(44, 48, 10) +
            # beak, opening to drop a seed
            f'<path d="M26 56L4 {{{{62-6*({beak_open})}}}}L28 64Z" fill="#ffc93c" stroke="{INK}" stroke-width="2.5" '
            f'stroke-linejoin="round"/>'
            f'<path d="M28 64L6 {{{{66+8*({beak_open})}}}}L30 70Z" fill="#d9901e" stroke="{INK}" stroke-width="2.5" '
            f'stroke-linejoin="round"/>'
            f'<g opacity="{{{{{seed_opacity}}}}}">{rock_shape(14, 68, 8)}</g>')
    wing_front = (f'<g transform="rotate({{{{{wing}}}}} 64 50)">'
                  f'<path d="M64 50Q84 14 110 24Q98 52 68 62Z" fill="{D["base"]}" stroke="{INK}" '
                  f'stroke-width="3" stroke-linejoin="round"/></g>')
    return g + wing_back + body + wing_front + '\n'


# ---- monster F: an indigo ghost that dims the light -------------------------------------

F = dict(base='#5b61d6', light='#a3a8f7', shade='#373b95')


def ghost(wave):
    w, h = 96, 144
    g = grad('gf', F['light'], F['base'], F['shade'])
    body = (f'<path d="M14 120L14 58C14 26 30 10 48 10C66 10 82 26 82 58L82 120'
            f'Q75 {{{{136-6*({wave})}}}} 66 122Q57 {{{{138+6*({wave})}}}} 48 122Q39 {{{{138-6*({wave})}}}} 30 122'
            f'Q22 {{{{136+6*({wave})}}}} 14 120Z" fill="url(#gf)" stroke="{INK}" stroke-width="3.5" '
            f'stroke-linejoin="round"/>')
    face = (f'<ellipse cx="34" cy="30" rx="9" ry="5" transform="rotate(-35 34 30)" fill="#ffffff" opacity="0.5"/>'
            f'<ellipse cx="36" cy="56" rx="9" ry="12" fill="{INK}"/><ellipse cx="62" cy="56" rx="8" ry="11" fill="{INK}"/>'
            f'<circle cx="33" cy="52" r="3" fill="#fff1a8"/><circle cx="59" cy="52" r="3" fill="#fff1a8"/>'
            f'<ellipse cx="46" cy="84" rx="{{{{7+2*({wave})}}}}" ry="{{{{9+2*({wave})}}}}" fill="{INK}"/>'
            # little arms waving
            f'<path d="M16 76Q2 {{{{70-8*({wave})}}}} 6 {{{{58-8*({wave})}}}}" fill="none" stroke="{INK}" '
            f'stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M16 76Q2 {{{{70-8*({wave})}}}} 6 {{{{58-8*({wave})}}}}" fill="none" stroke="{F["base"]}" '
            f'stroke-width="5" stroke-linecap="round"/>')
    return g + body + face + '\n'


# ---- monster G: the big mouth on the ground ---------------------------------------------

G = dict(base='#d65aa8', light='#f7a3d8', shade='#963073')


def big_mouth(close, teeth_broken='0', dizzy='0', full='0'):
    """close 0 (wide open) .. 1 (shut); the jaw and the upper lip move towards the middle line y 118."""
    w, h = 224, 192
    g = grad('gg', G['light'], G['base'], G['shade'])
    up = f'{{{{30+80*({close})}}}}'       # upper lip line
    lo = f'{{{{172-48*({close})}}}}'      # lower lip line
    # body: a wide dome sitting on the floor
    body = (f'<path d="M8 190C4 120 30 20 112 20C194 20 220 120 216 190Z" fill="url(#gg)" stroke="{INK}" '
            f'stroke-width="4" stroke-linejoin="round"/>'
            f'<ellipse cx="70" cy="48" rx="22" ry="9" transform="rotate(-30 70 48)" fill="#ffffff" opacity="0.45"/>'
            # cheeks puff when full
            f'<ellipse cx="34" cy="150" rx="{{{{14+10*({full})}}}}" ry="{{{{10+8*({full})}}}}" fill="{G["light"]}" opacity="0.8"/>')
    # the mouth: dark inside with a tongue, facing left (it opens on the left side)
    mouth = (f'<path d="M6 {up}Q80 {up} 150 {{{{74+44*({close})}}}}Q80 {lo} 10 {lo}Z" fill="#4a1633" stroke="{INK}" '
             f'stroke-width="4" stroke-linejoin="round"/>'
             f'<ellipse cx="62" cy="{{{{150-30*({close})}}}}" rx="38" ry="{{{{14-10*({close})}}}}" fill="#ff6f91"/>')
    teeth = ''
    for k, x in enumerate((18, 44, 70, 96)):
        tip = 18 if k % 2 == 0 else 14
        broken = teeth_broken if k in (1, 2) else '0'
        teeth += (f'<path d="M{x - 9} {up}L{x} {{{{{30 + tip}+80*({close})-{tip - 4}*({broken})}}}}L{x + 9} {up}Z" '
                  f'fill="#ffffff" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    for x in (30, 58, 84):
        teeth += (f'<path d="M{x - 8} {lo}L{x} {{{{158-48*({close})}}}}L{x + 8} {lo}Z" fill="#ffffff" stroke="{INK}" '
                  f'stroke-width="2.5" stroke-linejoin="round"/>')
    # eyes high on the dome, looking left; after biting metal they turn to crosses at once (a pose,
    # not a fade between the two) and dizzy stars circle
    dizzy = f'min(1,floor(2*({dizzy})))'
    eyes = (f'<g opacity="{{{{1-({dizzy})}}}}">' + eye(120, 44, 16) + eye(160, 48, 14) + '</g>'
            f'<g opacity="{{{{{dizzy}}}}}" stroke="{INK}" stroke-width="4" stroke-linecap="round">'
            f'<path d="M108 34L132 56M132 34L108 56M148 38L170 58M170 38L148 58"/></g>'
            f'<path d="M100 22L124 28M146 28L172 22" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
    stars = ''
    for k in range(3):
        stars += (f'<g opacity="{{{{{dizzy}}}}}" transform="translate({{{{140+40*cos(120*{k}+360*t)}}}} '
                  f'{{{{14+8*sin(120*{k}+360*t)}}}})"><path d="M0,-7 L2,-2 L7,0 L2,2 L0,7 L-2,2 L-7,0 L-2,-2 Z" '
                  f'fill="#ffc93c" stroke="{INK}" stroke-width="1.5"/></g>')
    # mouth and teeth stay inside the dome: clipped to it, its outline drawn again on top
    dome = 'M8 190C4 120 30 20 112 20C194 20 220 120 216 190Z'
    inside = (f'<clipPath id="dome"><path d="{dome}"/></clipPath>'
              f'<g clip-path="url(#dome)">{mouth}{teeth}</g>'
              f'<path d="{dome}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    return g + body + inside + eyes + stars + '\n'


# ---- the explosion puff after a stomp ----------------------------------------------------

def explosion():
    w = 144
    c = w / 2
    body = ''
    # a white puff that grows and fades, with coin-yellow sparks flying out
    for k in range(7):
        a = 360 / 7 * k
        body += (f'<circle cx="{{{{{c}+22*min(1,t*2.5)*cos({a})}}}}" cy="{{{{{c}+22*min(1,t*2.5)*sin({a})}}}}" '
                 f'r="{{{{max(0.5,26*min(1,t*3)*(1-t))}}}}" fill="#ffffff" stroke="{INK}" stroke-width="3" '
                 f'opacity="{{{{max(0,1-t*1.1)}}}}"/>')
    body += (f'<circle cx="{c}" cy="{c}" r="{{{{max(0.5,30*min(1,t*3)*(1-t))}}}}" fill="#fff1a8" '
             f'opacity="{{{{max(0,1-t*1.1)}}}}"/>')
    for k in range(8):
        a = 360 / 8 * k + 22
        body += (f'<g opacity="{{{{max(0,1-t*1.2)}}}}" transform="translate({{{{{c}+60*t*cos({a})}}}} '
                 f'{{{{{c}+60*t*sin({a})}}}}) rotate({{{{360*t}}}})">'
                 f'<path d="M0,-8 L2.4,-2.4 L8,0 L2.4,2.4 L0,8 L-2.4,2.4 L-8,0 L-2.4,-2.4 Z" fill="#ffc93c" '
                 f'stroke="{INK}" stroke-width="1.5"/></g>')
    write('effects_expl', 12, w, w, body)


def ease(a, b):
    """Expression: 0 before frame a, 1 after frame b, eased between."""
    return f'(0.5-0.5*cos(180*min(1,max(0,(f-{a})/{b - a}))))'


def main():
    for name in os.listdir(HERE):
        if name.endswith('.svg'):
            os.remove(os.path.join(HERE, name))
    w, h, _ = SIZES['monsterA']
    # cycle: a breath that settles, the arm hanging at its side; shoot: the arm swings back up (0-7),
    # forward to the left with the throw on frame 9, and down to the side again by 16
    write('monsterA', 20, w, h, monster_a('150+6*sin(360*t)', '0', 'sin(360*t)'))
    wind = ease(0, 7)
    throw = ease(7, 10)
    back = ease(11, 17)
    write('monsterA_shoot', 18, w, h,
          monster_a(f'150-160*{wind}-110*{throw}+270*{back}', f'1-{throw}', f'{wind}-{throw}'))
    w, h, _ = SIZES['monsterB']
    write('monsterB', 16, w, h, round_flyer('gb', B, '1', '25*sin(720*t)'))
    write('monsterB_blink', 8, w, h, round_flyer('gb', B, 'abs(1-2*t)', '25*sin(720*t)'))
    w, h, _ = SIZES['monsterC']
    write('monsterC', 16, w, h, spiky('sin(360*t)'))
    w, h, _ = SIZES['monsterD']
    write('monsterD', 16, w, h, bird('30*sin(720*t)', '0', '0'))
    drop = ease(6, 8)
    write('monsterD_shoot', 16, w, h, bird('30*sin(720*t)', f'{ease(0, 6)}-{ease(9, 14)}', f'{ease(2, 6)}-{drop}'))
    w, h, _ = SIZES['monsterF']
    write('monsterF', 20, w, h, ghost('sin(360*t)'))
    w, h, piv = SIZES['monsterG']
    write('monsterG', 16, w, h, big_mouth('0.08+0.08*sin(360*t)'), piv)
    write('monsterG_attack', 10, w, h, big_mouth(ease(0, 4)), piv)
    write('monsterG_endPose', 12, w, h, big_mouth('1', full=f'{ease(0, 4)}-0.5*{ease(6, 11)}'), piv)
    write('monsterG_endPoseHurt', 12, w, h,
          big_mouth(f'1-0.7*{ease(0, 5)}', teeth_broken='1', dizzy=ease(0, 4)), piv)
    # rocks, spun by the game
    write('monsterA_rock', 1, 48, 48, rock_shape(24, 24, 20))
    write('monsterD_rock', 1, 36, 36, rock_shape(18, 18, 14))
    explosion()


if __name__ == '__main__':
    main()
