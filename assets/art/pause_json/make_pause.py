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
from artkit import (INK, WHITE, GRASS, FALLING, COPTER, COIN, BOARD, HOME_CAPTION, PLAY_CAPTION, Tint,  # noqa: E402
                    gradient, inked, out_dir, round_button, write_svg)

HERE = out_dir(__file__)

# each button's face: resume in grass green, home in the falling blocks' orange, help in
# the copter's blue, sound in purple, and sound off in a dull grey
PURPLE = Tint("#9a6ae0", "#d2b8ff", "#6a3fb0")
GREY = Tint("#a8b4c4", "#d7dde6", "#6f7b8e")


def write(name, w, h, body):
    write_svg(HERE, name, w, h, body)


def button(name, size, colours, caption):
    write(name, size, size, round_button(size, colours, caption))


# Captions on a 160 px button, centred on (0, 0).
PLAY = PLAY_CAPTION
HOME = HOME_CAPTION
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
