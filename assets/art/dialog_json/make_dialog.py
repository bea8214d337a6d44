#!/usr/bin/env python3
"""Writes the SVGs of the dialog box's atlas: the panel the message is written on and the
yes, no and ok buttons.

The message is a text label drawn over the panel's light middle; the buttons' captions are
pictures (a tick, a cross), so the box needs no lettering of its own. The clip list
(assets/clips/dialog.json) draws these at 300 px a unit, the flat menu camera's unit being
half the screen height: the panel is 2 units wide, room for a message shrunk to 1.65; the message field is
the upper part (its middle 0.24 above the centre), the buttons sit 0.38 below it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import INK, WHITE, GRASS, MAGNET, BOARD, gradient, inked, out_dir, write_svg  # noqa: E402

HERE = out_dir(__file__)

# the board is the pause panel's pale lilac; yes and ok are grass green, no is the magnet's red


def write(name, w, h, body):
    write_svg(HERE, name, w, h, body)


TICK = inked('<path d="M-30,2 L-8,24 L32,-22"/>', 15)
CROSS = inked('<path d="M-24,-24 L24,24 M24,-24 L-24,24"/>', 15)


def pill(name, w, h, colours, caption):
    """A glossy rounded button with its caption centred; a circle when w == h."""
    r = h / 2 - 6
    x, y, bw, bh = 6, 5, w - 12, h - 14
    body = (f'<defs>{gradient("f", colours)}</defs>\n'
            f'<rect x="{x}" y="{y + 5}" width="{bw}" height="{bh}" rx="{r}" fill="{colours.shade}" stroke="{INK}" '
            f'stroke-width="6"/>\n'
            f'<rect x="{x}" y="{y}" width="{bw}" height="{bh}" rx="{r}" fill="url(#f)" stroke="{INK}" '
            f'stroke-width="6"/>\n'
            f'<path d="M{x + r * 0.5:.1f},{y + bh * 0.42:.1f} Q{x + r * 0.55:.1f},{y + bh * 0.16:.1f} '
            f'{x + r * 1.1:.1f},{y + bh * 0.14:.1f}" fill="none" stroke="{WHITE}" stroke-opacity="0.6" '
            f'stroke-width="{r * 0.16:.1f}" stroke-linecap="round"/>\n'
            f'<g transform="translate({w / 2} {y + bh / 2}) scale({min(w, h) / 160:.4f})">\n{caption}</g>\n')
    write(name, w, h, body)


def panel():
    """A soft board with a light middle for the message and a darker strip for the buttons."""
    w, h = 620, 430
    body = (f'<defs>{gradient("b", BOARD)}'
            f'<linearGradient id="in" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8a76c2"/>'
            f'<stop offset="1" stop-color="#6a56a2"/></linearGradient></defs>\n'
            f'<rect x="16" y="20" width="{w - 26}" height="{h - 30}" rx="44" fill="{INK}" fill-opacity="0.35"/>\n'
            f'<rect x="10" y="10" width="{w - 20}" height="{h - 24}" rx="44" fill="url(#b)" stroke="{INK}" '
            f'stroke-width="8"/>\n'
            # the message sits on a plum field so white lettering with a shadow reads well
            f'<rect x="36" y="36" width="{w - 72}" height="{h - 216}" rx="26" fill="url(#in)" stroke="{INK}" '
            f'stroke-width="5"/>\n'
            f'<path d="M60,50 L{w - 60},50" stroke="{WHITE}" stroke-opacity="0.35" stroke-width="8" '
            f'stroke-linecap="round"/>\n'
            f'<path d="M50,24 L{w - 50},24" stroke="{WHITE}" stroke-opacity="0.8" stroke-width="8" '
            f'stroke-linecap="round"/>\n')
    write("dialog_bg", w, h, body)


if __name__ == "__main__":
    panel()
    pill("dialog_yes", 116, 116, GRASS, TICK)
    pill("dialog_no", 116, 116, MAGNET, CROSS)
    pill("dialog_ok", 190, 116, GRASS, TICK)
