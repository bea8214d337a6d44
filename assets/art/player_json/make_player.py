#!/usr/bin/env python3
"""Writes the SVGs of the player atlas: the spike strip, the score digits, the thousands
dot and the distance unit label.

The spike strip is cut by the game at fixed pixel columns, so every spike starts and
ends exactly on one of SPIKE_CUTS. Digits share one untrimmed canvas so they line up.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import INK, out_dir, svg_tag  # noqa: E402

HERE = out_dir(__file__)

SPIKE_CUTS = [48, 115, 169, 234, 296, 356, 410, 471, 538, 593, 647, 715, 770, 830, 890, 952, 1018,
              1070, 1138, 1187, 1243, 1290, 1345, 1390, 1450, 1510, 1561, 1632, 1688, 1742, 1810,
              1866, 1922, 1970]
SPIKES_W = 2016
SPIKES_H = 72
DIGIT_W = 44
DIGIT_H = 64


def write(name, w, h, body, pivot=None):
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(svg_tag(w, h, pivot=pivot) + f'{body}</svg>\n')


def spikes():
    h = SPIKES_H
    body = ('<defs><linearGradient id="steel" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="0.45" stop-color="#d6dde8"/>'
            '<stop offset="0.55" stop-color="#a9b3c4"/><stop offset="1" stop-color="#7d889c"/></linearGradient>'
            '<linearGradient id="base" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#7a6a94"/><stop offset="1" stop-color="#4a3d63"/></linearGradient></defs>\n')
    edges = [0] + SPIKE_CUTS + [SPIKES_W]
    for k, (a, b) in enumerate(zip(edges, edges[1:])):
        apex = (a + b) / 2 + (3 if k % 3 == 0 else -2 if k % 3 == 1 else 0)
        top = 6 + (k * 7) % 9
        body += (f'<path d="M{a + 1.5},{h - 14} L{apex:.1f},{top} L{b - 1.5},{h - 14} Z" fill="url(#steel)" '
                 f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                 f'<path d="M{apex - 3:.1f},{top + 10} L{a + (b - a) * 0.3:.1f},{h - 20}" stroke="#ffffff" '
                 f'stroke-width="3" stroke-linecap="round" opacity="0.9"/>\n')
        # each spike has its own base plate, so a cut on a boundary leaves a clean end
        body += (f'<rect x="{a + 0.5}" y="{h - 16}" width="{b - a - 1}" height="14" rx="3" fill="url(#base)" '
                 f'stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M{a + 5},{h - 12} L{b - 5},{h - 12}" stroke="#a596c0" stroke-width="2" stroke-linecap="round"/>\n')
    write("spikes", SPIKES_W, h, body)


# Digits as single strokes in a 44 x 64 box; drawn as a thick dark outline stroke under a
# white-to-cream gradient stroke.
DIGITS = {
    "0": "M22,10 C8,10 8,54 22,54 C36,54 36,10 22,10 Z",
    "1": "M14,19 L24,11 L24,54",
    "2": "M11,20 C12,6 34,7 33,20 C32,31 18,38 11,53 L34,53",
    "3": "M12,15 C19,6 34,8 33,20 C32,28 25,31 19,31 C27,31 35,34 34,44 C33,56 16,57 11,49",
    "4": "M28,54 L28,11 L10,40 L35,40",
    "5": "M33,11 L15,11 L13,29 C19,25 34,25 34,40 C34,56 16,57 11,48",
    "6": "M32,13 C20,6 11,18 11,36 C11,50 17,54 23,54 C30,54 34,48 34,41 C34,33 29,29 23,29 C17,29 12,33 11,38",
    "7": "M10,11 L34,11 L19,54",
    "8": "M22,31 C12,31 12,11 22,11 C32,11 32,31 22,31 C10,31 10,54 22,54 C34,54 34,31 22,31 Z",
    "9": "M12,51 C24,58 33,46 33,28 C33,14 27,10 21,10 C14,10 10,16 10,23 C10,31 15,35 21,35 C27,35 32,31 33,26",
}

GRAD = ('<defs><linearGradient id="w" x1="0" y1="0" x2="0.4" y2="1">'
        '<stop offset="0" stop-color="#ffffff"/><stop offset="0.6" stop-color="#fff6dc"/>'
        '<stop offset="1" stop-color="#ffd98a"/></linearGradient></defs>\n')


def strokes(d, outer=15, inner=8):
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{outer}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="url(#w)" stroke-width="{inner}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>\n')


def digits():
    for name, d in DIGITS.items():
        # gradient in user space so every digit is shaded alike
        grad = GRAD.replace('x1="0" y1="0" x2="0.4" y2="1"',
                            f'gradientUnits="userSpaceOnUse" x1="0" y1="6" x2="16" y2="{DIGIT_H - 6}"')
        write(name, DIGIT_W, DIGIT_H, grad + strokes(d))


def dot():
    # A digit-tall canvas: trimming keeps only the dot, which sits on the baseline.
    grad = GRAD.replace('x1="0" y1="0" x2="0.4" y2="1"',
                        f'gradientUnits="userSpaceOnUse" x1="0" y1="40" x2="8" y2="{DIGIT_H - 4}"')
    write("dot", 20, DIGIT_H, grad + strokes("M10,54 L10,54", outer=17, inner=10))


def unit_label():
    grad = GRAD.replace('x1="0" y1="0" x2="0.4" y2="1"',
                        f'gradientUnits="userSpaceOnUse" x1="0" y1="20" x2="12" y2="{DIGIT_H - 4}"')
    c = "M30,29 C24,22 9,24 9,40 C9,55 24,57 30,50"
    m = "M40,54 L40,28 M40,37 C41,26 53,26 53,36 L53,54 M53,36 C54,26 66,26 66,36 L66,54"
    write("unit_cm", 76, DIGIT_H, grad + strokes(c, 13, 7) + strokes(m, 13, 7))


def main():
    spikes()
    digits()
    dot()
    unit_label()


if __name__ == "__main__":
    main()
