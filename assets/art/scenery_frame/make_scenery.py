#!/usr/bin/env python3
"""Writes the SVGs of the scenery: the repeating sky tile, the foreground frame
picture with its shadow band, the darkening picture and the far hills.

Run from anywhere: python3 make_scenery.py. Output goes to the sibling folders
scenery_background, scenery_frame, scenery_dark and scenery_hills.

The frame and darkening pictures are drawn in the 2048 x 1536 pixel layout the
game cuts its quads from: frame bands rows 0-118 (top), 1350-1536 (bottom),
columns 0-130 (left) and 1910-2048 (right); shadow band inside them, reaching
row 325, row 1218, column 354 and column 1706.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import INK, rng, out_root, svg_tag  # noqa: E402

W, H = 2048, 1536
TOP, BOTTOM, LEFT, RIGHT = 118, 1350, 130, 1910


def write(folder, name, w, h, body, view=None, pivot=None):
    svg = svg_tag(w, h, view, pivot) + f'{body}</svg>\n'
    os.makedirs(os.path.join(out_root(), folder), exist_ok=True)
    with open(os.path.join(out_root(), folder, name + ".svg"), "w") as f:
        f.write(svg)


# ---------------------------------------------------------------- sky tile
def puff(cx, cy, s, fill, opacity):
    # A small cloud of three circles on a flat base.
    return (f'<g fill="{fill}" opacity="{opacity}">'
            f'<circle cx="{cx - 16 * s:.1f}" cy="{cy:.1f}" r="{11 * s:.1f}"/>'
            f'<circle cx="{cx:.1f}" cy="{cy - 7 * s:.1f}" r="{15 * s:.1f}"/>'
            f'<circle cx="{cx + 17 * s:.1f}" cy="{cy + 1 * s:.1f}" r="{10 * s:.1f}"/>'
            f'<rect x="{cx - 27 * s:.1f}" y="{cy:.1f}" width="{54 * s:.1f}" height="{10 * s:.1f}" rx="{5 * s:.1f}"/>'
            f'</g>')


def sparkle(cx, cy, r, opacity):
    return (f'<path d="M{cx:.1f} {cy - r:.1f} Q{cx:.1f} {cy:.1f} {cx + r:.1f} {cy:.1f} Q{cx:.1f} {cy:.1f} '
            f'{cx:.1f} {cy + r:.1f} Q{cx:.1f} {cy:.1f} {cx - r:.1f} {cy:.1f} Q{cx:.1f} {cy:.1f} {cx:.1f} {cy - r:.1f}Z" '
            f'fill="#ffffff" opacity="{opacity}"/>')


def sky_tile():
    # 1024 px drawn at 1x (the texture stays 1024 texels square), spread over twice the
    # span on screen, with as many puffs and sparkles per area as before: a high camera sees
    # about one repeat across the whole view, so no grid of the same shapes shows.
    n = 1024
    parts = [f'<rect width="{n}" height="{n}" fill="#8fd0f5"/>']
    # Soft light rays along x + y = const, of uneven widths and gaps. A ray at o also runs at
    # o - n and o + n, where x + y meets the tile again (it spans 0 to 2n): so the rays wrap.
    rays = rng(5)
    o = 0.0
    while o < n - 60:
        width = min(30 + rays() * 70, n - o)
        shade = 0.35 + rays() * 0.35
        for base in (o - n, o, o + n):
            parts.append(f'<polygon points="{base:.0f},0 {base + width:.0f},0 {base + width - n:.0f},{n} {base - n:.0f},{n}" '
                         f'fill="#a6dbf8" opacity="{shade:.2f}"/>')
        o += width + 60 + rays() * 160
    items = []
    r = rng(7)
    for _ in range(80):
        items.append(("puff", 20 + r() * (n - 40), 20 + r() * (n - 40), 0.55 + r() * 0.5))
    for _ in range(144):
        items.append(("spark", r() * n, r() * n, 3 + r() * 4))
    # Everything is drawn at the nine wrap offsets, so shapes crossing an edge continue on the
    # other side; only those that reach into the tile are written.
    for dx in (-n, 0, n):
        for dy in (-n, 0, n):
            for kind, x, y, s in items:
                x, y = x + dx, y + dy
                reach = 50 * s if kind == "puff" else s
                if x + reach < 0 or x - reach > n or y + reach < 0 or y - reach > n:
                    continue
                if kind == "puff":
                    parts.append(puff(x, y, s, "#eaf6ff", 0.55))
                else:
                    parts.append(sparkle(x, y, s, 0.8))
    write("scenery_background", "background", n, n, "\n".join(parts) + "\n")


# ---------------------------------------------------------------- frame
def scallops(y_edge, x0, x1, step, radius, downward, r):
    # Leaf bumps along a horizontal edge; their tips stop at y_edge.
    out = []
    x = x0
    while x < x1 + step:
        rad = radius * (0.8 + 0.35 * r())
        cy = y_edge - rad if downward else y_edge + rad
        out.append((x, cy, rad))
        x += step * (0.8 + 0.4 * r())
    return out


def vscallops(x_edge, y0, y1, step, radius, rightward, r):
    out = []
    y = y0
    while y < y1 + step:
        rad = radius * (0.8 + 0.35 * r())
        cx = x_edge - rad if rightward else x_edge + rad
        out.append((cx, y, rad))
        y += step * (0.8 + 0.4 * r())
    return out


def frame_picture():
    r = rng(11)
    leaves = []
    leaves += scallops(TOP - 4, -20, W + 20, 74, 44, True, r)
    leaves += scallops(BOTTOM + 4, -20, W + 20, 86, 52, False, r)
    leaves += vscallops(LEFT - 4, TOP - 40, BOTTOM + 40, 80, 40, True, r)
    leaves += vscallops(RIGHT + 4, TOP - 40, BOTTOM + 40, 80, 40, False, r)

    # The solid body of the frame (inside its bands) and the bumps along its inner edge.
    body = (f'M0 0H{W}V{H}H0Z M{LEFT - 46} {TOP - 46}V{BOTTOM + 56}H{RIGHT + 46}V{TOP - 46}Z')
    circles = "".join(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rad:.1f}"/>' for x, y, rad in leaves)
    highlights = "".join(
        f'<circle cx="{x - rad * 0.3:.1f}" cy="{y - rad * 0.3:.1f}" r="{rad * 0.45:.1f}"/>' for x, y, rad in leaves)

    # Inner shadow: dark gradients from the frame's inner edge into the picture.
    def band(x, y, w, h, x1, y1, x2, y2, gid):
        return (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
                f'<stop offset="0" stop-color="{INK}" stop-opacity="0.42"/>'
                f'<stop offset="1" stop-color="{INK}" stop-opacity="0"/></linearGradient>',
                f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#{gid})"/>')

    grads, rects = zip(
        band(99, 90, 1865, 230, 0, 0, 0, 1, "st"),
        band(99, 1222, 1865, 132, 0, 1, 0, 0, "sb"),
        band(99, 90, 250, 1355, 0, 0, 1, 0, "sl"),
        band(1710, 90, 254, 1355, 1, 0, 0, 0, "sr"),
    )

    flowers = []
    for i in range(14):
        x = 60 + i * 142 + r() * 50
        y = BOTTOM + 80 + r() * 90
        col = ["#ff5c8a", "#ffc93c", "#ffffff"][i % 3]
        petals = "".join(
            f'<circle cx="{x + 13 * math.cos(a * math.pi / 3):.1f}" cy="{y + 13 * math.sin(a * math.pi / 3):.1f}" r="10"/>'
            for a in range(6))
        flowers.append(f'<g fill="{col}" stroke="{INK}" stroke-width="4">{petals}</g>'
                       f'<circle cx="{x:.1f}" cy="{y:.1f}" r="9" fill="#ffc93c" stroke="{INK}" stroke-width="4"/>')

    svg = f'''<defs>
<linearGradient id="leaf" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#5fc44a"/><stop offset="1" stop-color="#3c9a3a"/></linearGradient>
{"".join(grads)}
</defs>
{"".join(rects)}
<g fill="url(#leaf)" stroke="{INK}" stroke-width="8" stroke-linejoin="round">{circles}</g>
<path d="{body}" fill="url(#leaf)" fill-rule="evenodd"/>
<g fill="#9be36b" opacity="0.55">{highlights}</g>
<path d="M0 0H{W}V{H}H0Z M{LEFT - 46} {TOP - 46}V{BOTTOM + 56}H{RIGHT + 46}V{TOP - 46}Z" fill="#3c9a3a" opacity="0.35" fill-rule="evenodd"/>
{"".join(flowers)}
'''
    write("scenery_frame", "frame", W // 2, H // 2, svg, view=(W, H))


# ---------------------------------------------------------------- darkness
def dark_picture():
    # Ink that spreads over the view; multiplied over the picture (white = no
    # change). Darkest behind the ball on the left, lighter towards the right so
    # what comes along the course stays readable.
    r = rng(23)
    blots = "".join(
        f'<ellipse cx="{99 + r() * 1865:.0f}" cy="{95 + r() * 1350:.0f}" rx="{90 + r() * 140:.0f}" '
        f'ry="{60 + r() * 90:.0f}" fill="#1b1430" opacity="0.22"/>'
        for _ in range(12))
    svg = f'''<defs><linearGradient id="d" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{INK}"/><stop offset="0.45" stop-color="#5a4b86"/><stop offset="1" stop-color="#a99bd3"/></linearGradient></defs>
<rect width="{W}" height="{H}" fill="url(#d)"/>
{blots}
'''
    write("scenery_dark", "darkness", W // 4, H // 4, svg, view=(W, H))


# ---------------------------------------------------------------- far hills
HILL_W, HILL_H, HILL_FLOOR = 1000, 300, 140
HILL_JOIN = HILL_FLOOR - 10   # ridge height at both edges, so any two hills join
HILL_LINE = "#76907c"         # the ink at 40 % over the hill green, opaque so joins never double it


def hills():
    # "hill0".."hill4": the far layer lays them edge to edge in any order. Each
    # ridge starts and ends level at HILL_JOIN, so the outline runs on unbroken
    # from one picture into the next. The pivot is the floor line at the left
    # edge; the bottom row is one flat colour, which the layer stretches further
    # down behind the course and through its gaps.
    w, h, floor, join = HILL_W, HILL_H, HILL_FLOOR, HILL_JOIN
    for old in os.listdir(os.path.join(out_root(), "scenery_hills")) if os.path.isdir(
            os.path.join(out_root(), "scenery_hills")) else []:
        if old.endswith(".svg"):
            os.remove(os.path.join(out_root(), "scenery_hills", old))
    r = rng(31)
    for i in range(5):
        top1 = 25 + r() * 35          # highest point, px from the top
        top2 = 60 + r() * 35          # the second, lower hump
        x1 = 250 + r() * 150
        x2 = 640 + r() * 150
        y1, y2 = (top1, top2) if i % 2 == 0 else (top2, top1)
        mid = (x1 + x2) / 2
        dip = max(y1, y2) + 30
        ridge = (f'M0 {join} C 110 {join} {x1 - 170:.0f} {y1:.0f} {x1:.0f} {y1:.0f} '
                 f'C {x1 + 100:.0f} {y1:.0f} {mid - 50:.0f} {dip:.0f} {mid:.0f} {dip:.0f} '
                 f'C {mid + 50:.0f} {dip:.0f} {x2 - 100:.0f} {y2:.0f} {x2:.0f} {y2:.0f} '
                 f'C {x2 + 150:.0f} {y2:.0f} {w - 110} {join} {w} {join}')
        body = ridge + f' L{w} {h} L0 {h} Z'
        svg = f'''<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{h}"><stop offset="0" stop-color="#c3ecbb"/><stop offset="0.35" stop-color="#98d697"/><stop offset="0.85" stop-color="#79bd84"/></linearGradient></defs>
<path d="{body}" fill="url(#g)"/>
<path d="{ridge}" fill="none" stroke="{HILL_LINE}" stroke-width="5" stroke-linejoin="round"/>
<path d="M{x1 - 110:.0f} {y1 + 30:.0f} Q {x1:.0f} {y1 + 8:.0f} {x1 + 80:.0f} {y1 + 22:.0f}" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="9" stroke-linecap="round"/>
'''
        write("scenery_hills", f"hill{i}", w, h, svg, pivot=(0, floor))


if __name__ == "__main__":
    sky_tile()
    frame_picture()
    dark_picture()
    hills()
