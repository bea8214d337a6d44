#!/usr/bin/env python3
"""Dev aid: writes the ball SVGs of this folder (run it after editing a design below).

Every ball is drawn on a 72-unit board centred on (36, 36): the pattern is clipped to the
ball, then a shared rim shade, a soft highlight and the outline go on top. Normal balls
get a 72 px canvas (0.30 units at 240 px/unit); the two big balls an 82 px canvas.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import INK, out_dir  # noqa: E402

OUT = out_dir(__file__)
R = 34.6          # ball radius inside the 72 board (leaves room for the outline)


def polar(r, deg, cx=36, cy=36):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def wedge(r, a0, a1, fill):
    x0, y0 = polar(r, a0)
    x1, y1 = polar(r, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f'<path d="M36 36L{x0:.2f} {y0:.2f}A{r} {r} 0 {large} 1 {x1:.2f} {y1:.2f}Z" fill="{fill}"/>'


def ngon(cx, cy, r, k, rot, fill, stroke=None, sw=0):
    pts = ' '.join('%.2f,%.2f' % polar(r, rot + i * 360 / k, cx, cy) for i in range(k))
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else ''
    return f'<polygon points="{pts}" fill="{fill}"{s}/>'


def grad(id_, c0, c1, fx='38%', fy='32%'):
    return (f'<radialGradient id="{id_}" cx="42%" cy="38%" r="70%" fx="{fx}" fy="{fy}">'
            f'<stop offset="0" stop-color="{c0}"/><stop offset="1" stop-color="{c1}"/></radialGradient>')


# ---- designs: (defs, pattern) drawn in the 72 board; the base disc is part of the pattern ----

def beach():          # A: six-colour beach ball with a white cap
    cols = ['#ff4b4b', '#ffffff', '#ffd23f', '#ffffff', '#3fa7ff', '#ffffff']
    p = ''.join(wedge(40, i * 60 - 90, i * 60 - 30, c) for i, c in enumerate(cols))
    p += f'<circle cx="36" cy="36" r="7" fill="#ffffff" stroke="{INK}" stroke-width="1.2"/>'
    p += ''.join(f'<path d="M36 36L{polar(36, a)[0]:.2f} {polar(36, a)[1]:.2f}" stroke="{INK}" stroke-width="0.8" opacity="0.35"/>' for a in range(-90, 270, 60))
    return '', p


def soccer():         # B: black and white patches
    p = '<circle cx="36" cy="36" r="40" fill="#f4f6fb"/>'
    p += ngon(36, 36, 10, 5, -90, '#2b2b3a')
    for i in range(5):
        x, y = polar(27, -54 + i * 72)
        p += ngon(x, y, 9, 5, -54 + i * 72 + 180, '#2b2b3a')
        x0, y0 = polar(10, -54 + i * 72)
        x1, y1 = polar(19, -54 + i * 72)
        p += f'<path d="M{x0:.2f} {y0:.2f}L{x1:.2f} {y1:.2f}" stroke="#8a8fa3" stroke-width="1.2"/>'
    return '', p


def basket():         # C: orange with black seams
    d = grad('g', '#ffb25e', '#e0661b')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    s = f'fill="none" stroke="{INK}" stroke-width="2"'
    p += f'<path d="M36 0V72M0 36H72" {s}/>'
    p += f'<path d="M12 6C26 22 26 50 12 66M60 6C46 22 46 50 60 66" {s}/>'
    return d, p


def melon():          # D: watermelon stripes
    d = grad('g', '#8fe06a', '#3f9d36')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    for x in (8, 22, 36, 50, 64):
        p += (f'<path d="M{x} -2C{x+7} 10 {x-7} 22 {x} 36S{x-7} 62 {x} 74" fill="none" '
              f'stroke="#25692a" stroke-width="5" stroke-linecap="round"/>')
    return d, p


def tennis():         # E: fuzzy yellow-green with a white seam
    d = grad('g', '#f2ff7a', '#b6d82a')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    p += '<path d="M6 12C26 22 26 50 6 60M66 12C46 22 46 50 66 60" fill="none" stroke="#ffffff" stroke-width="4.5"/>'
    p += '<path d="M6 12C26 22 26 50 6 60M66 12C46 22 46 50 66 60" fill="none" stroke="#9bbd1d" stroke-width="1" stroke-dasharray="1.5 2.5"/>'
    return d, p


def bowling():        # F: purple swirl with finger holes
    d = grad('g', '#9a6bff', '#3c1f7a')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    p += '<path d="M4 30C18 14 40 40 70 20M2 50C22 36 44 60 72 44" fill="none" stroke="#c9a8ff" stroke-width="3" opacity="0.5"/>'
    for x, y, r in ((30, 20, 4.2), (42, 20, 4.2), (36, 33, 5)):
        p += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#1d0f3d" stroke="#120826" stroke-width="1"/>'
        p += f'<path d="M{x-r+1} {y+1.5}A{r-1} {r-1} 0 0 0 {x+r-1} {y+1.5}" fill="none" stroke="#7e5ad6" stroke-width="1"/>'
    return d, p


def earth():          # G: little planet
    d = grad('g', '#6fd3ff', '#1f6fd1')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    land = 'fill="#5cc94f" stroke="#2f8a3a" stroke-width="1.2"'
    p += f'<path d="M10 14C18 8 28 12 26 20S14 28 18 36S10 44 6 36S4 18 10 14Z" {land}/>'
    p += f'<path d="M40 6C52 6 60 14 56 20S44 22 46 30S38 34 36 26S32 8 40 6Z" {land}/>'
    p += f'<path d="M38 44C50 40 62 46 60 56S46 68 40 62S30 48 38 44Z" {land}/>'
    p += '<path d="M14 50C20 46 28 50 24 56" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
    return d, p


def gumball():        # H (big): pink and white candy spiral
    p = '<circle cx="36" cy="36" r="40" fill="#ffffff"/>'
    for i in range(4):
        a = i * 90
        pts = []
        for k in range(0, 41):
            r = k * 1.0
            pts.append(polar(r, a + k * 9))
        for k in range(40, -1, -1):
            r = k * 1.0
            pts.append(polar(r, a + 50 + k * 9))
        p += '<path d="M' + 'L'.join('%.2f %.2f' % q for q in pts) + 'Z" fill="#ff5fa8"/>'
    p += f'<circle cx="36" cy="36" r="5" fill="#ffd6ea" stroke="{INK}" stroke-width="1"/>'
    return '', p


def eyeball():        # I: a big eye
    d = grad('g', '#ffffff', '#e4e4ee')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    p += '<path d="M2 20C8 22 10 28 14 26M70 50C64 48 60 54 56 50M20 68C22 62 28 62 28 58" fill="none" stroke="#ff7a7a" stroke-width="1.2"/>'
    p += f'<circle cx="40" cy="32" r="14" fill="#3fb8ff" stroke="{INK}" stroke-width="1.5"/>'
    p += '<circle cx="40" cy="32" r="9" fill="#1f74c9"/>'
    p += '<circle cx="40" cy="32" r="6" fill="#1a1020"/>'
    p += '<circle cx="36" cy="28" r="3" fill="#ffffff"/>'
    return d, p


def golden():         # J (big): a royal ball, purple with gold bands and a gold star
    d = grad('g', '#b98cf2', '#3d1a7a')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    # two bands curving round the sphere, so it reads as a ball and not a flat coin
    for off in (-15, 15):
        p += (f'<path d="M-4 {36 + off}Q36 {36 + off + 14} 76 {36 + off}" fill="none" stroke="#ffc93c" '
              'stroke-width="6"/>')
        p += (f'<path d="M-4 {36 + off - 2}Q36 {36 + off + 12} 76 {36 + off - 2}" fill="none" stroke="#fff1a8" '
              'stroke-width="1.5"/>')
    star = ' '.join('%.2f,%.2f' % polar(13 if i % 2 == 0 else 5.5, -90 + i * 36, 36, 40) for i in range(10))
    p += f'<polygon points="{star}" fill="#ffc93c" stroke="#8a4a0c" stroke-width="1.5" stroke-linejoin="round"/>'
    return d, p


def lit(base, x, y, dark):
    """base grey level shaded for a square at (x, y): brightest under the highlight, darker towards the
    bottom-right rim, so a pattern of flat squares reads as a sphere."""
    dist = math.hypot(x - 24, y - 22) / 60
    v = max(0.0, min(1.0, 1 - dark * dist))
    return '#%02x%02x%02x' % tuple(int(c * v) for c in base)


def checker():        # K: racing checkerboard, the squares shrinking and darkening towards the rim
    p = '<circle cx="36" cy="36" r="40" fill="#24243a"/>'
    # squares on a sphere: column and row edges pulled towards the edge like a globe's grid
    edges = [36 + 36 * math.sin(math.radians(a)) for a in range(-90, 91, 30)]
    for i in range(6):
        for j in range(6):
            x0, x1, y0, y1 = edges[i], edges[i + 1], edges[j], edges[j + 1]
            if (i + j) % 2 == 0:
                c = lit((247, 247, 251), (x0 + x1) / 2, (y0 + y1) / 2, 0.55)
                p += f'<rect x="{x0:.2f}" y="{y0:.2f}" width="{x1 - x0:.2f}" height="{y1 - y0:.2f}" fill="{c}"/>'
    return '', p


def disco():          # L: mirror tiles on a sphere: smaller and darker towards the rim, bright under the light
    p = '<circle cx="36" cy="36" r="40" fill="#4d5a7e"/>'
    tones = [(233, 238, 252), (185, 196, 226), (141, 152, 189), (214, 222, 250), (255, 255, 255), (166, 178, 214)]
    edges = [36 + 36 * math.sin(math.radians(a)) for a in range(-90, 91, 20)]
    for j in range(9):
        for i in range(9):
            x0, x1, y0, y1 = edges[i], edges[i + 1], edges[j], edges[j + 1]
            c = lit(tones[(i * 3 + j * 5) % len(tones)], (x0 + x1) / 2, (y0 + y1) / 2, 0.75)
            p += (f'<rect x="{x0 + 0.5:.2f}" y="{y0 + 0.5:.2f}" width="{max(0.5, x1 - x0 - 1):.2f}" '
                  f'height="{max(0.5, y1 - y0 - 1):.2f}" rx="0.8" fill="{c}"/>')
    p += '<path d="M20 14l2 5 5 2-5 2-2 5-2-5-5-2 5-2z" fill="#ffffff"/>'
    return '', p


def lava():           # M: dark rock, glowing cracks
    d = grad('g', '#5a4a5e', '#221826')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    crack = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    path = 'M0 24L14 28L22 20L34 26L40 14L54 18L72 10M22 20L26 8M34 26L32 42L20 50L8 66M32 42L46 48L56 40L72 46M46 48L50 62L62 70'
    p += f'<path d="{path}" {crack} stroke="#ff5a1f" stroke-width="4.5"/>'
    p += f'<path d="{path}" {crack} stroke="#ffd84a" stroke-width="1.6"/>'
    return d, p


def ice():            # N: frosty ice, deep enough in colour to stand out against the sky
    d = grad('g', '#e6fbff', '#2f8fcf')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    cracks = 'M8 20L24 30L20 44L34 52L30 66M24 30L40 24L52 34L66 30M52 34L48 50L62 58'
    p += f'<path d="{cracks}" fill="none" stroke="#ffffff" stroke-width="2.6" stroke-linejoin="round"/>'
    p += f'<path d="{cracks}" fill="none" stroke="#1f6fa8" stroke-width="1.1" stroke-linejoin="round"/>'
    for x, y in ((46, 14), (16, 56)):
        p += f'<path d="M{x} {y-6}V{y+6}M{x-6} {y}H{x+6}M{x-4} {y-4}L{x+4} {y+4}M{x-4} {y+4}L{x+4} {y-4}" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round"/>'
    return d, p


def eight():          # O: black pool ball
    d = grad('g', '#4a4a66', '#101018')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    p += f'<circle cx="36" cy="36" r="14" fill="#ffffff" stroke="{INK}" stroke-width="1"/>'
    # the figure eight as two stroked loops (no font needed)
    p += '<circle cx="36" cy="31.2" r="3.4" fill="none" stroke="#1a1a26" stroke-width="2.6"/>'
    p += '<circle cx="36" cy="40" r="4.3" fill="none" stroke="#1a1a26" stroke-width="2.6"/>'
    return d, p


def pizza():          # P: cheese and pepperoni
    d = grad('g', '#ffe27a', '#f5a623')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    p += '<circle cx="36" cy="36" r="40" fill="none" stroke="#d88a2e" stroke-width="14"/>'
    for x, y in ((24, 22), (46, 18), (50, 42), (28, 46), (38, 32)):
        p += f'<circle cx="{x}" cy="{y}" r="6.5" fill="#d8322c" stroke="#9e1f1f" stroke-width="1"/>'
        p += f'<circle cx="{x-2}" cy="{y-2}" r="1.4" fill="#ff8a7a"/>'
    p += '<path d="M16 34l3-2M42 56l3 1M58 30l1-3" stroke="#3f8f3a" stroke-width="2.2" stroke-linecap="round"/>'
    return d, p


def ladybug():        # Q: red shell with black spots
    d = grad('g', '#ff6a5a', '#c41f1f')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    p += f'<path d="M36 -2V74" stroke="{INK}" stroke-width="2.5"/>'
    for x, y, r in ((22, 18, 6), (50, 18, 6), (16, 40, 5), (56, 40, 5), (26, 58, 5.5), (46, 58, 5.5), (36, 8, 7)):
        p += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{INK}"/>'
    return d, p


def rainbow():        # R: rainbow bands
    cols = ['#ff4b4b', '#ff9d2e', '#ffe14a', '#5fd35f', '#3fa7ff', '#8a5cff']
    p = ''
    for i, c in enumerate(cols):
        p += f'<rect x="-4" y="{-4 + i * 13.4}" width="80" height="14" fill="{c}"/>'
    p += '<path d="M-4 20C20 14 52 26 76 20M-4 46C20 40 52 52 76 46" fill="none" stroke="#ffffff" stroke-width="1.5" opacity="0.6"/>'
    return '', p


def sun():            # S: sunny swirl
    d = grad('g', '#fff27a', '#ff8a1f')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    for i in range(8):
        a = i * 45
        x0, y0 = polar(10, a)
        x1, y1 = polar(24, a + 30)
        x2, y2 = polar(38, a + 10)
        p += f'<path d="M{x0:.2f} {y0:.2f}Q{x1:.2f} {y1:.2f} {x2:.2f} {y2:.2f}" fill="none" stroke="#ff6a1f" stroke-width="3" stroke-linecap="round"/>'
    p += '<circle cx="36" cy="36" r="9" fill="#fff6b0" stroke="#ff9d2e" stroke-width="2"/>'
    return d, p


def turtle():         # T: shell plates
    d = grad('g', '#9ed46a', '#4f8f2f')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    p += ngon(36, 36, 11, 6, 0, '#c8a25a', '#5a3f1f', 2)
    for i in range(6):
        x, y = polar(22, i * 60 + 30)
        p += ngon(x, y, 10, 6, 0, '#b58f48', '#5a3f1f', 2)
    return d, p


def wood():           # U: wood grain
    d = grad('g', '#f0c888', '#b97a3a')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    for r in (6, 12, 19, 27, 35):
        p += f'<ellipse cx="30" cy="40" rx="{r*1.1}" ry="{r}" fill="none" stroke="#8a5424" stroke-width="1.6" opacity="0.7"/>'
    p += '<ellipse cx="30" cy="40" rx="3" ry="2.5" fill="#6e3f18"/>'
    p += '<path d="M50 10l6 4M14 20l-2 6" stroke="#6e3f18" stroke-width="2" stroke-linecap="round"/>'
    return d, p


def baseball():       # V: white with red stitches
    d = grad('g', '#ffffff', '#e2dfd6')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    for side in (1, -1):
        cx = 36 - side * 40
        p += f'<circle cx="{cx}" cy="36" r="27" fill="none" stroke="#e23a3a" stroke-width="1.6"/>'
        for k in range(-5, 6):
            a = k * 12 + (0 if side > 0 else 180)
            x0, y0 = polar(24.5, a, cx, 36)
            x1, y1 = polar(29.5, a + 5, cx, 36)
            p += f'<path d="M{x0:.2f} {y0:.2f}L{x1:.2f} {y1:.2f}" stroke="#e23a3a" stroke-width="1.4" stroke-linecap="round"/>'
    return d, p


def cookie():         # W: chocolate-chip cookie
    d = grad('g', '#f2c27a', '#c9853a')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    for x, y in ((22, 16), (44, 14), (54, 32), (36, 36), (18, 38), (28, 56), (48, 54), (60, 50), (10, 26)):
        p += f'<path d="M{x-4} {y+1}Q{x-2} {y-4} {x+2} {y-3}Q{x+5} {y+1} {x+1} {y+4}Q{x-3} {y+5} {x-4} {y+1}Z" fill="#5a2e14"/>'
    for x, y in ((30, 26), (42, 44), (16, 50)):
        p += f'<circle cx="{x}" cy="{y}" r="1" fill="#a8652a"/>'
    return d, p


def ghost():          # X: a pearly bubble with a rainbow sheen and a friendly face, solid enough to see in play
    d = ('<radialGradient id="g" cx="42%" cy="38%" r="65%"><stop offset="0" stop-color="#ffffff"/>'
         '<stop offset="0.55" stop-color="#d9ecff"/><stop offset="1" stop-color="#8f9de8"/></radialGradient>'
         '<linearGradient id="sheen" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ff8ad0"/>'
         '<stop offset="0.5" stop-color="#8ae8ff"/><stop offset="1" stop-color="#b8ff8a"/></linearGradient>')
    p = '<circle cx="36" cy="36" r="40" fill="url(#g)"/>'
    p += '<circle cx="36" cy="36" r="30" fill="none" stroke="url(#sheen)" stroke-width="5" opacity="0.8"/>'
    p += '<ellipse cx="28" cy="32" rx="3.2" ry="4.8" fill="#3a3f8a"/><ellipse cx="44" cy="32" rx="3.2" ry="4.8" fill="#3a3f8a"/>'
    p += '<path d="M29 45Q36 51 43 45" fill="none" stroke="#3a3f8a" stroke-width="2.4" stroke-linecap="round"/>'
    return d, p


DESIGNS = {
    'A': beach, 'B': soccer, 'C': basket, 'D': melon, 'E': tennis, 'F': bowling, 'G': earth, 'H': gumball,
    'I': eyeball, 'J': golden, 'K': checker, 'L': disco, 'M': lava, 'N': ice, 'O': eight, 'P': pizza,
    'Q': ladybug, 'R': rainbow, 'S': sun, 'T': turtle, 'U': wood, 'V': baseball, 'W': cookie, 'X': ghost,
}
BIG = {'H', 'J'}

SHADE = ('<radialGradient id="rim" cx="44%" cy="40%" r="58%">'
         '<stop offset="0.62" stop-color="#1a1030" stop-opacity="0"/>'
         '<stop offset="1" stop-color="#1a1030" stop-opacity="0.38"/></radialGradient>'
         '<radialGradient id="hi" cx="50%" cy="50%" r="50%">'
         '<stop offset="0" stop-color="#ffffff" stop-opacity="0.75"/>'
         '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
         f'<clipPath id="disc"><circle cx="36" cy="36" r="{R}"/></clipPath>')


def ball_svg(defs, pattern, size, ghostly=False, extra='', pad=0):
    """size = ball diameter in px; pad = extra px of canvas on each side (room for sparks)."""
    outline = '#6f8fd6' if ghostly else INK
    op = ' stroke-opacity="0.7"' if ghostly else ''
    m = pad * 72 / size
    box = f'{-m:.4g} {-m:.4g} {72 + 2 * m:.4g} {72 + 2 * m:.4g}'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size + 2 * pad}" height="{size + 2 * pad}" viewBox="{box}">\n'
            f'<defs>{defs}{SHADE}</defs>\n'
            f'<g clip-path="url(#disc)">{pattern}\n'
            f'<circle cx="36" cy="36" r="{R}" fill="url(#rim)"/>\n'
            f'<ellipse cx="25" cy="21" rx="11" ry="7" transform="rotate(-35 25 21)" fill="url(#hi)"/></g>\n'
            f'<circle cx="36" cy="36" r="{R}" fill="none" stroke="{outline}" stroke-width="2.6"{op}/>{extra}\n'
            '</svg>\n')


def magnet_svg(size, frames):
    """The magnet-powered ball: red and blue poles, a steel band and crackling sparks (parametric)."""
    defs = (grad('n', '#ff7a6a', '#d21f2f') + grad('s', '#7ac2ff', '#1f5fd2') +
            '<linearGradient id="band" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#9aa4b8"/></linearGradient>')
    p = '<rect x="-4" y="-4" width="80" height="40" fill="url(#n)"/><rect x="-4" y="36" width="80" height="40" fill="url(#s)"/>'
    p += f'<rect x="-4" y="30" width="80" height="12" fill="url(#band)" stroke="{INK}" stroke-width="1.2"/>'
    # pole letters drawn as strokes (no font needed)
    letter = 'fill="none" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"'
    p += f'<path d="M31 24V12L41 24V12" stroke="#ffe0da" {letter}/>'
    p += f'<path d="M41 50.5C39 48 31 48 31.5 52C32 55.5 40.5 54.5 40.5 58.5C40.5 62 33 62 31 59.5" stroke="#dceeff" {letter}/>'
    for x in (14, 30, 46, 62):
        p += f'<circle cx="{x}" cy="36" r="1.6" fill="#6f7890"/>'
    # sparks: each flickers on a different beat of the loop
    sparks = ''
    for i, (a, l) in enumerate(((-60, 9), (20, 8), (110, 10), (200, 8), (250, 9))):
        x0, y0 = polar(R + 1, a)
        x1, y1 = polar(R + 1 + l * 0.6, a + 8)
        x2, y2 = polar(R + 1 + l, a - 4)
        zig = f'M{x0:.2f} {y0:.2f}L{x1:.2f} {y1:.2f}L{x2:.2f} {y2:.2f}'
        sparks += (f'<g opacity="{{{{max(0, cos(360*t*2 + {i*137}))}}}}" fill="none" stroke-linecap="round" '
                   f'stroke-linejoin="round"><path d="{zig}" stroke="{INK}" stroke-width="4"/>'
                   f'<path d="{zig}" stroke="#fff37a" stroke-width="2"/></g>')
    # the canvas grows a little so the sparks fit; the ball keeps its size
    return ball_svg(defs, p, size, extra=sparks, pad=12)


def main():
    for k, fn in DESIGNS.items():
        defs, pat = fn()
        size = 82 if k in BIG else 72
        with open(os.path.join(OUT, f'ball{k}.svg'), 'w') as fh:
            fh.write(f'<!-- ball{k}: written by make_balls.py -->\n' + ball_svg(defs, pat, size))
    for name, size in (('ballA_magnet', 72), ('ballH_magnet', 82), ('ballJ_magnet', 82)):
        with open(os.path.join(OUT, f'{name}@8.svg'), 'w') as fh:
            fh.write(f'<!-- {name}: written by make_balls.py -->\n' + magnet_svg(size, 8))


if __name__ == '__main__':
    main()
