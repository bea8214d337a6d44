#!/usr/bin/env python3
"""Writes the SVGs of the pause screen's atlas: the panel with its title badge, and the
five button looks (resume, home, help, sound on, sound off).

The pause hangs in front of the game camera, so its buttons are measured from their
centred trimmed size: every button is round, drawn around its canvas centre, and its
caption is a picture (no words), so it reads the same in every language. The clip list
(assets/clips/pause.json) draws these at 300 px a unit; the panel's scale makes one unit
0.8 half screen heights.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import INK, WHITE, GRASS, FALLING, COPTER, COIN, Tint, out_dir, svg_tag  # noqa: E402

HERE = out_dir(__file__)

# each button's face: resume in grass green, home in the falling blocks' orange, help in
# the copter's blue, sound in purple, and sound off in a dull grey
PURPLE = Tint("#9a6ae0", "#d2b8ff", "#6a3fb0")
GREY = Tint("#a8b4c4", "#d7dde6", "#6f7b8e")
# the panel's pale lilac board
BOARD = Tint("#eae4f7", "#fdfbff", "#c9bfe3")


def write(name, w, h, body):
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(svg_tag(w, h) + f'{body}</svg>\n')


def gradient(gid, tint):
    base, light, shade = tint
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="0.5" stop-color="{base}"/><stop offset="1" stop-color="{shade}"/></linearGradient>')


def inked(shape, width):
    """A white picture with a dark outline: the ink drawn thicker underneath."""
    return (f'<g fill="none" stroke="{INK}" stroke-width="{width + 10}" stroke-linecap="round" '
            f'stroke-linejoin="round">{shape}</g>\n'
            f'<g fill="none" stroke="{WHITE}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round">{shape}</g>\n')


def button(name, size, colours, caption):
    """A round glossy button of `size` px with its caption centred on (0, 0)."""
    c = size / 2
    r = c - 6
    body = (f'<defs>{gradient("f", colours)}</defs>\n'
            # a darker lip under the face gives the button some height
            f'<circle cx="{c}" cy="{c + 4}" r="{r}" fill="{colours.shade}" stroke="{INK}" stroke-width="6"/>\n'
            f'<circle cx="{c}" cy="{c - 1}" r="{r - 1}" fill="url(#f)" stroke="{INK}" stroke-width="6"/>\n'
            f'<path d="M{c - r * 0.66:.1f},{c - r * 0.22:.1f} A{r * 0.7:.1f},{r * 0.7:.1f} 0 0 1 '
            f'{c - r * 0.2:.1f},{c - r * 0.68:.1f}" fill="none" stroke="{WHITE}" stroke-opacity="0.6" '
            f'stroke-width="{r * 0.13:.1f}" stroke-linecap="round"/>\n'
            f'<g transform="translate({c} {c - 1}) scale({size / 160:.4f})">\n{caption}</g>\n')
    write(name, size, size, body)


# Captions on a 160 px button, centred on (0, 0).
PLAY = inked('<path d="M-16,-30 L30,0 L-16,30 Z" fill="#ffffff"/>', 12)
HOME = inked('<path d="M-34,2 L0,-30 L34,2 M-22,-8 L-22,32 L22,32 L22,-8" fill="none"/>'
             '<path d="M-22,-8 L0,-28 L22,-8 L22,32 L-22,32 Z" fill="#ffffff" stroke="none"/>', 11) + \
    f'<rect x="-8" y="10" width="16" height="22" rx="3" fill="{INK}"/>\n'
QUESTION = inked('<path d="M-20,-16 C-20,-40 20,-40 20,-16 C20,0 0,2 0,16"/>', 15) + \
    f'<circle cx="0" cy="36" r="12" fill="{INK}"/><circle cx="0" cy="36" r="7" fill="{WHITE}"/>\n'
SPEAKER = '<path d="M-40,-12 L-24,-12 L-4,-30 L-4,30 L-24,12 L-40,12 Z" fill="#ffffff"/>'
SOUND_ON = inked(SPEAKER, 9) + inked('<path d="M10,-14 Q18,0 10,14"/><path d="M22,-26 Q38,0 22,26"/>', 9)
SOUND_OFF = inked(SPEAKER, 9) + inked('<path d="M12,-14 L38,12 M38,-14 L12,12"/>', 9)


def panel():
    """The board the buttons sit on, with a gold badge showing the pause sign at the top."""
    w, h = 660, 520
    top = 70  # the badge overhangs the board by this much
    bx, by, bw, bh = 14, top, w - 28, h - top - 16
    body = (f'<defs>{gradient("b", BOARD)}{gradient("g", COIN)}'
            f'<linearGradient id="in" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d9d0f0"/>'
            f'<stop offset="1" stop-color="#f4f0fd"/></linearGradient></defs>\n'
            # shadow, board, inset
            f'<rect x="{bx + 6}" y="{by + 12}" width="{bw}" height="{bh}" rx="46" fill="{INK}" fill-opacity="0.35"/>\n'
            f'<rect x="{bx}" y="{by}" width="{bw}" height="{bh}" rx="46" fill="url(#b)" stroke="{INK}" '
            f'stroke-width="8"/>\n'
            f'<rect x="{bx + 30}" y="{by + 72}" width="{bw - 60}" height="{bh - 100}" rx="30" fill="url(#in)" '
            f'stroke="#b3a6d6" stroke-width="4"/>\n'
            f'<path d="M{bx + 40},{by + 26} L{bx + bw - 40},{by + 26}" stroke="{WHITE}" stroke-opacity="0.8" '
            f'stroke-width="10" stroke-linecap="round"/>\n')
    # the badge: a gold ribbon with the two pause bars
    cx = w / 2
    ribbon = (f"M{cx - 150},{top - 42} L{cx + 150},{top - 42} L{cx + 130},{top + 6} L{cx + 150},{top + 54} "
              f"L{cx - 150},{top + 54} L{cx - 130},{top + 6} Z")
    body += (f'<path d="{ribbon}" transform="translate(0 6)" fill="{INK}" fill-opacity="0.35"/>\n'
             f'<path d="{ribbon}" fill="url(#g)" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>\n'
             f'<path d="M{cx - 116},{top - 26} L{cx + 116},{top - 26}" stroke="{WHITE}" stroke-opacity="0.6" '
             f'stroke-width="8" stroke-linecap="round"/>\n')
    for x in (cx - 22, cx + 22):
        body += (f'<rect x="{x - 12}" y="{top - 26}" width="24" height="64" rx="8" fill="{WHITE}" '
                 f'stroke="{INK}" stroke-width="6"/>\n')
    write("pause_bg", w, h, body)


if __name__ == "__main__":
    panel()
    button("pause_play", 180, GRASS, PLAY)
    button("pause_home", 132, FALLING, HOME)
    button("pause_question", 132, COPTER, QUESTION)
    button("pause_music", 132, PURPLE, SOUND_ON)
    button("pause_music_grey", 132, GREY, SOUND_OFF)
