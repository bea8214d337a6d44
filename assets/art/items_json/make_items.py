#!/usr/bin/env python3
"""Writes the parametric SVG templates of the coin and power-up atlas.

Each file NAME@N.svg is rendered by the baker as NAME0..NAME{N-1}; {{expr}} parts are
evaluated per frame (f frame, n count, t = f / n). The canvas is the pick-up's hit size
and the pivot is its centre.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import INK, COIN, out_dir, svg_tag  # noqa: E402

HERE = out_dir(__file__)


def write(name, count, size, body):
    svg = svg_tag(size, size) + f'{body}</svg>\n'
    with open(os.path.join(HERE, f"{name}@{count}.svg"), "w") as f:
        f.write(svg)


def coin(name, size, face, light, shade, emblem):
    """A coin spinning about its vertical axis once in the series."""
    c = size / 2
    r = size / 2 - 4
    squash = "max(0.04,abs(cos(360*t)))"
    edge = 0.12 * r  # visible rim thickness at a quarter turn
    body = (f'<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.5" stop-color="{face}"/>'
            f'<stop offset="1" stop-color="{shade}"/></linearGradient></defs>\n'
            # rim: shifted sideways as the coin turns, so the coin keeps some thickness
            f'<ellipse cx="{{{{{c}+{edge}*sin(360*t)}}}}" cy="{c}" rx="{{{{{r}*{squash}+{edge}*abs(sin(360*t))}}}}" '
            f'ry="{r}" fill="{shade}" stroke="{INK}" stroke-width="3"/>\n'
            f'<g transform="translate({{{{{c}-{edge * 0.6}*sin(360*t)}}}} {c}) scale({{{{{squash}}}}} 1)">'
            f'<circle r="{r}" fill="url(#g)" stroke="{INK}" stroke-width="{{{{3/{squash}}}}}"/>'
            f'<circle r="{r * 0.74:.1f}" fill="none" stroke="{shade}" stroke-width="{r * 0.09:.1f}"/>'
            f'{emblem}'
            f'<path d="M{-r * 0.62:.1f},{-r * 0.2:.1f} A{r * 0.66:.1f},{r * 0.66:.1f} 0 0 1 {-r * 0.2:.1f},{-r * 0.62:.1f}" '
            f'fill="none" stroke="#ffffff" stroke-width="{r * 0.12:.1f}" stroke-linecap="round" opacity="0.8"/>'
            f'</g>\n'
            # a glint that flashes when the face turns towards the viewer
            f'<g opacity="{{{{max(0,cos(360*t))*0.9}}}}" transform="translate({c - r * 0.45:.1f} {c - r * 0.5:.1f})">'
            f'<path d="M0,-7 L1.6,-1.6 L7,0 L1.6,1.6 L0,7 L-1.6,1.6 L-7,0 L-1.6,-1.6 Z" fill="#ffffff"/></g>\n')
    write(name, 25, size, body)


def star(r, fill):
    import math
    pts = []
    for k in range(10):
        a = math.radians(-90 + 36 * k)
        rr = r if k % 2 == 0 else r * 0.45
        pts.append(f"{rr * math.cos(a):.1f},{rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'


def bubble(size, tint):
    """The soft bubble every power-up floats in; it pulses a little."""
    c = size / 2
    return (f'<defs><radialGradient id="bub" cx="0.38" cy="0.35" r="0.7">'
            f'<stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>'
            f'<stop offset="0.6" stop-color="{tint}" stop-opacity="0.35"/>'
            f'<stop offset="1" stop-color="{tint}" stop-opacity="0.6"/></radialGradient></defs>\n'
            f'<circle cx="{c}" cy="{c}" r="{{{{{c - 4}-1.5+1.5*sin(360*t)}}}}" fill="url(#bub)" stroke="{INK}" '
            f'stroke-width="3"/>\n'
            f'<path d="M{c * 0.42:.1f},{c * 0.78:.1f} A{c * 0.62:.1f},{c * 0.62:.1f} 0 0 1 {c * 0.78:.1f},{c * 0.42:.1f}" '
            f'fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.9"/>\n')


def magnet(size):
    c = size / 2
    body = bubble(size, "#ff8a8f")
    body += (f'<g transform="translate({c} {c + 2}) rotate({{{{14*sin(360*t)}}}}) scale(0.95)">'
             '<defs><linearGradient id="red" x1="0" y1="0" x2="1" y2="1">'
             '<stop offset="0" stop-color="#ff8a8f"/><stop offset="0.5" stop-color="#e8434f"/>'
             '<stop offset="1" stop-color="#a9243a"/></linearGradient></defs>'
             f'<path d="M-22,-18 L-22,2 A22,22 0 0 0 22,2 L22,-18 L10,-18 L10,2 A10,10 0 0 1 -10,2 L-10,-18 Z" '
             f'fill="url(#red)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
             f'<rect x="-22" y="-26" width="12" height="10" fill="#eef3fa" stroke="{INK}" stroke-width="3"/>'
             f'<rect x="10" y="-26" width="12" height="10" fill="#eef3fa" stroke="{INK}" stroke-width="3"/>'
             '<path d="M-17,-4 A16,16 0 0 0 -8,13" fill="none" stroke="#ffd0d3" stroke-width="3" stroke-linecap="round"/>'
             '</g>\n')
    # little pull lines that travel towards the magnet's poles
    for k, x in enumerate((c - 18, c + 18)):
        body += (f'<path d="M{x},{{{{{c - 36}+mod(f*0.6+{k * 5},10)}}}} l0,-5" stroke="#ffffff" stroke-width="3" '
                 f'stroke-linecap="round" opacity="{{{{0.9-mod(f*0.6+{k * 5},10)*0.08}}}}"/>')
    write("item_magnet", 35, size, body + "\n")


def copter(size):
    c = size / 2
    body = bubble(size, "#9fe1ff")
    body += (f'<g transform="translate({c} {c + 8})">'
             '<defs><linearGradient id="cap" x1="0" y1="0" x2="1" y2="1">'
             '<stop offset="0" stop-color="#9fe1ff"/><stop offset="0.5" stop-color="#3fb3e8"/>'
             '<stop offset="1" stop-color="#1f78b4"/></linearGradient></defs>'
             f'<path d="M-22,8 A22,22 0 0 1 22,8 Z" fill="url(#cap)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
             f'<path d="M-26,8 L26,8" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
             '<path d="M-13,-4 A15,15 0 0 1 -4,-11" fill="none" stroke="#e6f8ff" stroke-width="3" stroke-linecap="round"/>'
             f'<path d="M0,-14 L0,-22" stroke="{INK}" stroke-width="4"/>'
             # the propeller turns: each blade's length follows the cosine of its angle
             f'<ellipse cx="{{{{15*cos(720*t)}}}}" cy="-23" rx="{{{{max(2,15*abs(cos(720*t)))}}}}" ry="4" fill="#ffc93c" '
             f'stroke="{INK}" stroke-width="2.5"/>'
             f'<ellipse cx="{{{{-15*cos(720*t)}}}}" cy="-23" rx="{{{{max(2,15*abs(cos(720*t)))}}}}" ry="4" fill="#e58a4e" '
             f'stroke="{INK}" stroke-width="2.5"/>'
             f'<circle cx="0" cy="-23" r="4" fill="#e8434f" stroke="{INK}" stroke-width="2.5"/>'
             '</g>\n')
    write("item_copter", 35, size, body)


def metal(size):
    c = size / 2
    body = bubble(size, "#b8a0ff")  # a violet bubble so the grey ball stands out
    body += ('<defs><radialGradient id="steel" cx="0.35" cy="0.3" r="0.8">'
             '<stop offset="0" stop-color="#ffffff"/><stop offset="0.35" stop-color="#c9d2de"/>'
             '<stop offset="0.8" stop-color="#7b8899"/><stop offset="1" stop-color="#4d586a"/></radialGradient></defs>'
             f'<circle cx="{c}" cy="{c}" r="24" fill="url(#steel)" stroke="{INK}" stroke-width="3"/>'
             # rivets roll round with the ball
             f'<g transform="rotate({{{{360*t}}}} {c} {c})">'
             f'<circle cx="{c}" cy="{c - 16}" r="3" fill="#5d6b7e"/><circle cx="{c + 16}" cy="{c}" r="3" fill="#5d6b7e"/>'
             f'<circle cx="{c}" cy="{c + 16}" r="3" fill="#5d6b7e"/><circle cx="{c - 16}" cy="{c}" r="3" fill="#5d6b7e"/>'
             f'<path d="M{c - 16},{c} L{c + 16},{c} M{c},{c - 16} L{c},{c + 16}" stroke="#5d6b7e" stroke-width="1.5" opacity="0.6"/></g>'
             f'<ellipse cx="{c - 9}" cy="{c - 10}" rx="7" ry="4" fill="#ffffff" transform="rotate(-35 {c - 9} {c - 10})"/>'
             # a shine that sweeps across every loop
             f'<g opacity="{{{{max(0,sin(360*t))}}}}"><path d="M{{{{{c - 20}+40*t}}}},{c - 20} l5,0 l-12,40 l-5,0 Z" fill="#ffffff" '
             f'opacity="0.6"/></g>\n')
    write("item_metal", 35, size, body)


def heart(size):
    c = size / 2
    body = bubble(size, "#ffb0c8")
    beat = "1+0.07*max(0,sin(720*t))"
    body += ('<defs><linearGradient id="pink" x1="0" y1="0" x2="1" y2="1">'
             '<stop offset="0" stop-color="#ffb0c8"/><stop offset="0.45" stop-color="#ff5c8a"/>'
             '<stop offset="1" stop-color="#c72f63"/></linearGradient></defs>'
             f'<g transform="translate({c} {c + 2}) scale({{{{{beat}}}}})">'
             f'<path d="M0,20 C-8,13 -25,2 -25,-9 C-25,-18 -18,-24 -11,-24 C-5,-24 -1,-20 0,-15 C1,-20 5,-24 11,-24 '
             f'C18,-24 25,-18 25,-9 C25,2 8,13 0,20 Z" fill="url(#pink)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
             '<path d="M-18,-10 C-18,-16 -14,-19 -10,-19" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
             '</g>\n')
    write("item_heart", 35, size, body)


def main():
    coin("item_coins", 64, COIN.base, COIN.light, COIN.shade, star(14, COIN.light))
    coin("item_bigcoins", 96, "#ffb62e", "#fff1a8", "#c97a14",
         '<circle r="16" fill="#e8434f" stroke="' + INK + '" stroke-width="2.5"/>'
         '<circle cx="-5" cy="-5" r="5" fill="#ffb0b4"/>')
    coin("item_giantcoins", 112, "#ffd84d", "#fffbd0", "#d9901e",
         '<path d="M-20,10 L-20,-10 L-10,0 L0,-16 L10,0 L20,-10 L20,10 Z" fill="#fff1a8" stroke="' + INK + '" '
         'stroke-width="3" stroke-linejoin="round"/>')
    for make in (magnet, copter, metal, heart):
        make(96)


if __name__ == "__main__":
    main()
