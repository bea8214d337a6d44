#!/usr/bin/env python3
"""Writes the SVGs of the course atlas (ground, air cubes, air blocks, clouds).

Run from anywhere: python3 make_blocks.py. Tiles are drawn so their left and right
edge columns are identical (and symmetric), so they join in any order, mirrored or not.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import INK, GRASS, EARTH, STONE, FALLING, CLOUD, rng, out_dir, svg_tag  # noqa: E402

HERE = out_dir(__file__)

# Cut columns of the air-block middle strip: its joints must fall exactly here.
AIR_CUTS = [68, 139, 215, 273, 338, 405, 471, 540, 618, 676, 739, 803, 873, 944, 1020, 1080,
            1141, 1202, 1266, 1336, 1413, 1473, 1536, 1599, 1665, 1737, 1813, 1872, 1930]
AIR_MIDDLE_W = 2000
AIR_H = 112
FLOOR_H = 192
FLOOR_TILE_W = 256
CUBE_H = 128
CUBE_TILE_W = 160


def write(name, w, h, body, pivot=None):
    svg = svg_tag(w, h, pivot=pivot) + f'{body}</svg>\n'
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(svg)


# ---------------------------------------------------------------- ground
def grass_edge(x, w):
    # Lower edge of the grass band; cos of whole periods is equal and flat at both ends.
    return 44 + 7 * math.cos(2 * math.pi * 3 * x / w) + 3 * math.cos(2 * math.pi * 7 * x / w)


def floor_defs():
    # user-space gradients, so ends and tiles shade alike row by row
    return (f'<defs><linearGradient id="earth" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{FLOOR_H}">'
            f'<stop offset="0" stop-color="#d99a5c"/><stop offset="0.55" stop-color="#b8743f"/>'
            f'<stop offset="0.75" stop-color="#a8663a"/><stop offset="1" stop-color="#a8663a"/></linearGradient>'
            f'<linearGradient id="grass" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="60">'
            f'<stop offset="0" stop-color="#9be36b"/><stop offset="0.6" stop-color="#5fc44a"/>'
            f'<stop offset="1" stop-color="#3c9a3a"/></linearGradient></defs>\n')


def grass_path(x0, x1, w_for_wave, offset=0):
    pts = [f"{x:.1f},{grass_edge(x + offset, w_for_wave):.1f}" for x in range(x1, x0 - 1, -4)]
    return f"M{x0},0 L{x1},0 L" + " L".join(pts) + " Z"


def pebbles(r, x0, x1, y0, y1, count):
    out = []
    for _ in range(count):
        cx = x0 + r() * (x1 - x0)
        cy = y0 + r() * (y1 - y0)
        rx = 5 + r() * 8
        ry = rx * (0.55 + r() * 0.25)
        out.append(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="#8a5230" opacity="0.55"/>'
                   f'<ellipse cx="{cx - rx * 0.25:.1f}" cy="{cy - ry * 0.3:.1f}" rx="{rx * 0.45:.1f}" ry="{ry * 0.35:.1f}" '
                   f'fill="#e8b47c" opacity="0.6"/>')
    return "".join(out)


def floor_tile(i):
    w, h = FLOOR_TILE_W, FLOOR_H
    r = rng(11 + i)
    body = floor_defs()
    body += f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#earth)"/>\n'
    # strata line, symmetric at the edges
    strata = " L".join(f"{x},{112 + 5 * math.cos(2 * math.pi * 2 * x / w):.1f}" for x in range(0, w + 1, 8))
    body += f'<path d="M{strata}" fill="none" stroke="#8a5230" stroke-width="3" opacity="0.35"/>\n'
    body += pebbles(r, 24, w - 24, 70, 130, 3 + i)
    if i == 1:  # a buried bone-white stone
        body += (f'<ellipse cx="128" cy="96" rx="26" ry="13" fill="#efe2c8" stroke="{INK}" stroke-width="3"/>'
                 f'<ellipse cx="120" cy="91" rx="10" ry="4" fill="#ffffff" opacity="0.7"/>\n')
    if i == 2:  # a root curl
        body += (f'<path d="M70,60 C80,80 110,70 112,92 C114,108 96,112 92,102" fill="none" stroke="#6e3f24" '
                 f'stroke-width="5" stroke-linecap="round"/>\n')
    body += f'<path d="{grass_path(0, w, w)}" fill="url(#grass)"/>\n'
    edge = " L".join(f"{x},{grass_edge(x, w):.1f}" for x in range(0, w + 1, 4))
    body += f'<path d="M{edge}" fill="none" stroke="#2f7a30" stroke-width="4" stroke-linejoin="round"/>\n'
    for k in range(6):  # highlight dashes on the grass
        x = 20 + k * 40 + r() * 10
        body += f'<path d="M{x:.1f},14 l14,-2" stroke="#d8f7a8" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
    body += f'\n<rect x="0" y="0" width="{w}" height="3.5" fill="{INK}"/>\n'
    write(f"floor_tile{i}", w, h, body)


def floor_left(i):
    # Left end of a ground block (mirrored it is the right end). Its right edge column
    # matches the tiles, and its bottom rows are plain earth with the wall outline, since
    # the game stretches a block's bottom row down to the course floor.
    w, h = 112, FLOOR_H
    r = rng(31 + i)
    lip = [22, 30, 16][i]  # how far the grass cap overhangs the earth wall
    wall = 34
    body = floor_defs()
    body += (f'<path d="M{wall},30 Q{wall - 6},{h * 0.5} {wall},{h - 48} L{wall},{h + 20} L{w + 20},{h + 20} '
             f'L{w + 20},0 L{wall + 10},0 Z" fill="url(#earth)" stroke="{INK}" stroke-width="4"/>\n')
    strata = " L".join(f"{x},{112 + 5 * math.cos(2 * math.pi * 2 * (x - w) / FLOOR_TILE_W):.1f}" for x in range(wall + 4, w + 1, 4))
    body += f'<path d="M{strata}" fill="none" stroke="#8a5230" stroke-width="3" opacity="0.35"/>\n'
    body += pebbles(r, wall + 16, w - 16, 70, 130, 2)
    # the cap's lower edge continues the tiles' wave, reaching grass_edge(0) at x = w
    wave = " L".join(f"{x},{grass_edge(x - w, FLOOR_TILE_W):.1f}" for x in range(w, wall + 7, -4)[::-1])
    x_end = wall - lip
    cap = (f'M{w + 20},0 L{x_end + 14},0 Q{x_end},0 {x_end},14 Q{x_end},{grass_edge(wall - w, FLOOR_TILE_W) + 4:.1f} '
           f'{wall + 8},{grass_edge(wall + 8 - w, FLOOR_TILE_W):.1f} L{wave} L{w + 20},{grass_edge(0, FLOOR_TILE_W):.1f} Z')
    body += f'<path d="{cap}" fill="url(#grass)" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>\n'
    edge = " L".join(f"{x},{grass_edge(x - w, FLOOR_TILE_W):.1f}" for x in range(w + 4, wall + 7, -4)[::-1])
    body += f'<path d="M{edge}" fill="none" stroke="#2f7a30" stroke-width="4" stroke-linejoin="round"/>\n'
    # the tiles' top outline runs on to the right edge
    body += f'<rect x="{wall + 10}" y="0" width="{w - wall - 10}" height="3.5" fill="{INK}"/>\n'
    body += (f'<path d="M{x_end + 8},12 Q{x_end + 10},6 {x_end + 22},5" fill="none" stroke="#d8f7a8" '
             f'stroke-width="4" stroke-linecap="round"/>\n')
    if i == 1:
        body += f'<circle cx="{wall + 40}" cy="{grass_edge(0, FLOOR_TILE_W) + 30:.1f}" r="7" fill="#8a5230" opacity="0.6"/>\n'
    if i == 2:
        body += (f'<path d="M{x_end + 6},{grass_edge(0, FLOOR_TILE_W) - 4:.1f} q-2,14 4,22" fill="none" stroke="#3c9a3a" '
                 f'stroke-width="5" stroke-linecap="round"/>\n')
    write(f"floor_left{i}", w, h, body)


# ---------------------------------------------------------------- air cubes
def cube_defs():
    return ('<defs><linearGradient id="stone" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#c3d2ee"/><stop offset="0.5" stop-color="#8fa3c8"/>'
            '<stop offset="1" stop-color="#5e6f99"/></linearGradient>'
            '<linearGradient id="moss" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#9be36b"/><stop offset="1" stop-color="#4fb545"/></linearGradient></defs>\n')


def cube_body(x0, x1, h):
    # Stone slab between x0 and x1 with a mossy top, outlined top and bottom.
    return (f'<rect x="{x0}" y="3" width="{x1 - x0}" height="{h - 6}" fill="url(#stone)"/>'
            f'<rect x="{x0}" y="3" width="{x1 - x0}" height="22" fill="url(#moss)"/>'
            f'<rect x="{x0}" y="0" width="{x1 - x0}" height="4" fill="{INK}"/>'
            f'<rect x="{x0}" y="{h - 4}" width="{x1 - x0}" height="4" fill="{INK}"/>'
            f'<rect x="{x0}" y="25" width="{x1 - x0}" height="3" fill="#3c7a40" opacity="0.6"/>\n')


def arcube_tile(i):
    w, h = CUBE_TILE_W, CUBE_H
    body = cube_defs() + cube_body(0, w, h)
    # brick joints away from the edges, so any two tiles join
    joints = [(40, 28, 70), (120, 28, 70), (80, 70, 124)] if i == 0 else [(54, 28, 70), (106, 28, 70), (30, 70, 124), (130, 70, 124)]
    for x, y0, y1 in joints:
        body += f'<path d="M{x},{y0} L{x},{y1 - 4}" stroke="#4a5a80" stroke-width="3" stroke-linecap="round"/>'
    body += f'<path d="M0,70 L{w},70" stroke="#4a5a80" stroke-width="3"/>'
    body += f'<path d="M8,36 l26,0 M{w - 60},78 l22,0" stroke="#e2ebfb" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
    if i == 1:
        body += f'<circle cx="80" cy="98" r="9" fill="#5e6f99" stroke="{INK}" stroke-width="2.5"/>'
    write(f"arcube_tile{i}", w, h, body + "\n")


def cube_end(name, i, seed):
    # A left-facing end: rounded stone cap. Used for both ends (the right one mirrored).
    w, h = 72, CUBE_H
    r = rng(seed)
    round_r = [30, 40, 22][i]
    body = cube_defs()
    outline = (f'M{w},0 L{14 + round_r},0 Q12,0 12,{round_r} L12,{h - round_r} Q12,{h} {14 + round_r},{h} L{w},{h} Z')
    body += f'<clipPath id="c"><path d="{outline}"/></clipPath>'
    body += f'<g clip-path="url(#c)">{cube_body(0, w, h)}'
    body += f'<path d="M{w - 24},70 L{w - 24},120 M0,70 L{w},70" stroke="#4a5a80" stroke-width="3"/></g>'
    body += (f'<path d="M{w},0 L{14 + round_r},0 Q12,0 12,{round_r} L12,{h - round_r} Q12,{h} {14 + round_r},{h} L{w},{h}" '
             f'fill="none" stroke="{INK}" stroke-width="4.5"/>')
    body += f'<path d="M22,{round_r + 6} Q22,20 {round_r + 8},14" fill="none" stroke="#e2ebfb" stroke-width="4" stroke-linecap="round"/>'
    if i == 2:
        body += f'<path d="M30,{h - 30} l10,8 l-4,8" fill="none" stroke="#4a5a80" stroke-width="3" stroke-linecap="round"/>'
    if r() > 2:
        pass
    write(name, w, h, body + "\n")


# ---------------------------------------------------------------- air blocks
def air_defs(drop):
    top, mid, bot = (FALLING.light, FALLING.base, FALLING.shade) if drop else (STONE.light, STONE.base, STONE.shade)
    return (f'<defs><linearGradient id="brick" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="0.55" stop-color="{mid}"/>'
            f'<stop offset="1" stop-color="{bot}"/></linearGradient></defs>\n')


def brick(x0, x1, h, drop, r):
    joint = "#7a3a22" if drop else "#45557d"
    shine = "#ffe0b8" if drop else "#eef3fa"
    s = (f'<rect x="{x0 + 1.5}" y="2" width="{x1 - x0 - 3}" height="{h - 4}" rx="9" fill="url(#brick)" '
         f'stroke="{INK}" stroke-width="3.5"/>'
         f'<path d="M{x0 + 9},{14} L{x0 + min(30, (x1 - x0) * 0.45):.1f},{14}" stroke="{shine}" stroke-width="4" '
         f'stroke-linecap="round" opacity="0.85"/>')
    if drop:  # cracks warn that this block will fall
        cx = x0 + (x1 - x0) * (0.35 + 0.3 * r())
        s += (f'<path d="M{cx:.1f},{h - 9} l-6,-20 l9,-14 l-5,-14" fill="none" stroke="{joint}" stroke-width="3" '
              f'stroke-linecap="round" stroke-linejoin="round"/>')
    else:
        cx = x0 + (x1 - x0) * (0.3 + 0.4 * r())
        s += f'<circle cx="{cx:.1f}" cy="{h * 0.66:.1f}" r="4" fill="{joint}" opacity="0.6"/>'
    return s


def air_middle(drop):
    r = rng(71 if drop else 70)
    edges = [0] + AIR_CUTS + [AIR_MIDDLE_W]
    body = air_defs(drop)
    for a, b in zip(edges, edges[1:]):
        body += brick(a, b, AIR_H, drop, r) + "\n"
    write("airBlockDrop_middle" if drop else "airBlock_middle", AIR_MIDDLE_W, AIR_H, body)


def air_edge(letter, drop):
    i = "ABCD".index(letter)
    r = rng(80 + i + (10 if drop else 0))
    w, h = 64, AIR_H
    body = air_defs(drop)
    corner = [26, 14, 34, 20][i]
    outline = (f'M{w - 1.5},2 L{8 + corner},2 Q6,2 6,{corner} L6,{h - corner} Q6,{h - 2} {8 + corner},{h - 2} '
               f'L{w - 1.5},{h - 2} Z')
    body += f'<path d="{outline}" fill="url(#brick)" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
    shine = "#ffe0b8" if drop else "#eef3fa"
    body += f'<path d="M14,{corner + 8} Q14,14 {corner + 10},12" fill="none" stroke="{shine}" stroke-width="4" stroke-linecap="round"/>'
    if i == 1:
        body += f'<circle cx="34" cy="70" r="6" fill="none" stroke="{INK}" stroke-width="3" opacity="0.7"/>'
    if i == 2:
        body += f'<path d="M24,80 l14,0 M28,90 l8,0" stroke="{INK}" stroke-width="3" stroke-linecap="round" opacity="0.5"/>'
    if i == 3:
        body += f'<path d="M40,30 l-8,18 l6,10" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round" opacity="0.5"/>'
    if drop:  # the crack starts inside the bottom edge, right of the rounded corner, and stays in the block
        body += (f'<clipPath id="inside"><path d="{outline}"/></clipPath>'
                 f'<path d="M{max(30, corner + 12) + 8 * r():.1f},{h - 9} l4,-20 l-6,-10" fill="none" stroke="#7a3a22" '
                 f'stroke-width="3" stroke-linecap="round" clip-path="url(#inside)"/>')
    write(("airBlockDrop_edge" if drop else "airBlock_edge") + letter, w, h, body + "\n")


# ---------------------------------------------------------------- clouds
CLOUDS = [  # (width, height, puffs as (cx, cy, r) with cy measured up from the base line)
    (300, 150, [(80, 40, 44), (140, 70, 60), (210, 52, 48), (250, 30, 30), (40, 26, 26)]),
    (420, 190, [(70, 34, 34), (140, 70, 60), (220, 96, 76), (300, 64, 56), (370, 34, 34)]),
    (240, 130, [(70, 40, 40), (130, 62, 52), (185, 36, 36)]),
    (360, 170, [(60, 30, 30), (120, 66, 54), (190, 78, 62), (260, 56, 50), (318, 30, 30)]),
    (200, 110, [(60, 34, 32), (110, 54, 44), (150, 30, 30)]),
]


def cloud(i):
    # A puffy cloud rounded all round: the puffs of its top and a row of smaller
    # puffs along its bottom, one merged outline (each puff stroked wide, then all
    # filled on top). Nothing flat to stand on. The pivot is the canvas centre.
    w, top_h, puffs = CLOUDS[i]
    drop = 46                      # how far the bottom puffs reach below the old base line
    h = top_h + drop
    base = top_h - 10
    x0 = min(cx - rr for cx, cy, rr in puffs) + 14
    x1 = max(cx + rr for cx, cy, rr in puffs) - 14
    n = max(2, round((x1 - x0) / 50))
    step = (x1 - x0) / n
    bottom = [(x0 + step * (k + 0.5), -6 - 4 * (k % 2), step * 0.7) for k in range(n)]
    every = puffs + bottom
    body = ('<defs><linearGradient id="shade" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="0.55" stop-color="#f6f9fd"/>'
            f'<stop offset="1" stop-color="{CLOUD.shade}"/></linearGradient></defs>\n')
    for cx, cy, rr in every:
        body += f'<circle cx="{cx:.1f}" cy="{base - cy:.1f}" r="{rr:.1f}" fill="{INK}" stroke="{INK}" stroke-width="7"/>'
    for cx, cy, rr in every:
        body += f'<circle cx="{cx:.1f}" cy="{base - cy:.1f}" r="{rr:.1f}" fill="url(#shade)"/>'
    cx, cy, rr = max(puffs, key=lambda p: p[2])
    body += (f'<ellipse cx="{cx - rr * 0.35:.1f}" cy="{base - cy - rr * 0.45:.1f}" rx="{rr * 0.35:.1f}" ry="{rr * 0.18:.1f}" '
             f'fill="#ffffff" transform="rotate(-20 {cx - rr * 0.35:.1f} {base - cy - rr * 0.45:.1f})"/>')
    write(f"cloud{i}", w, h, body + "\n", pivot=(w // 2, h // 2))


def main():
    for i in range(3):
        floor_tile(i)
        floor_left(i)
        cube_end(f"arcube_left{i}", i, 50 + i)
        cube_end(f"aircube_right{i}", (i + 1) % 3, 60 + i)
    for i in range(2):
        arcube_tile(i)
    for drop in (False, True):
        air_middle(drop)
        for letter in "ABCD":
            air_edge(letter, drop)
    for i in range(5):
        cloud(i)


if __name__ == "__main__":
    main()
