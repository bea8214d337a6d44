#!/usr/bin/env python3
"""Writes the splash title: the game's name beside the game's own hero, the first
ball with the first rider on it, taken from their atlases (the rider at the first
frame of its riding clip), so the splash never drifts off-model.

Run after changing the ball or rider pictures: python3 make_title.py.
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from artkit import ART, INK, out_dir  # noqa: E402

HERE = out_dir(__file__)
BALL_R = 60                      # ball radius on the title (the atlases draw it at 36)
CX, CY = 230, 300 - BALL_R       # resting on the ground stripe at y 300
K = BALL_R / 36


def inner(svg, prefix):
    """The drawing inside an SVG file's root, with its ids prefixed so two pictures can share a file."""
    body = svg[svg.index('>', svg.index('<svg')) + 1:svg.rindex('</svg>')]
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    return re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', body)


def first_frame(template, n):
    """A series template evaluated at frame 0 (the baker's expressions; sin and cos in degrees)."""
    env = {'f': 0, 'n': n, 't': 0, 'pi': 180, 'min': min, 'max': max, 'abs': abs, 'floor': math.floor,
           'sin': lambda d: math.sin(math.radians(d)), 'cos': lambda d: math.cos(math.radians(d)),
           'mod': lambda a, b: a % b}

    def value(m):
        v = eval(m.group(1), {'__builtins__': {}}, env)
        return f'{v:.3f}'.rstrip('0').rstrip('.')
    return re.sub(r'{{(.*?)}}', value, template, flags=re.S)


def main():
    ball = open(os.path.join(ART, 'ball_json', 'ballA.svg')).read()
    rider = first_frame(open(os.path.join(ART, 'rider_json', 'playerA_cycle@14.svg')).read(), 14)
    mascot = (f'  <!-- the hero: ball A with rider A, from their atlases -->\n'
              f'  <g transform="translate({CX - 36 * K:.2f} {CY - 36 * K:.2f}) scale({K:.4f})">{inner(ball, "ball_")}</g>\n'
              f'  <g transform="translate({CX} {CY}) scale({K:.4f})">{inner(rider, "rider_")}</g>\n')
    with open(os.path.join(HERE, 'title.svg'), 'w') as f:
        f.write(HEAD + mascot + TAIL)


HEAD = """<!-- The splash title: written by make_title.py. -->
<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="380" viewBox="0 0 1000 380">
  <defs>
    <linearGradient id="letters" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffe46b"/>
      <stop offset="0.55" stop-color="#ffb43a"/>
      <stop offset="1" stop-color="#f07a22"/>
    </linearGradient>
  </defs>
  <!-- ground stripe the ball rolls on -->
  <rect x="40" y="300" width="920" height="34" rx="17" fill="#7a4b2c" stroke="#2a1f3d" stroke-width="6"/>
  <rect x="52" y="300" width="896" height="12" rx="6" fill="#8fdc5a"/>
  <!-- motion lines behind the ball -->
  <g stroke="#ffffff" stroke-width="10" stroke-linecap="round" opacity="0.85">
    <line x1="70" y1="200" x2="140" y2="200"/>
    <line x1="50" y1="240" x2="130" y2="240"/>
    <line x1="80" y1="160" x2="135" y2="160"/>
  </g>
"""
TAIL = """  <!-- the name -->
  <g font-family="DejaVu Sans" font-weight="bold" font-size="122" text-anchor="middle">
    <text x="628" y="248" fill="#2a1f3d" stroke="#2a1f3d" stroke-width="22" stroke-linejoin="round">ROLL ON!</text>
    <text x="628" y="248" fill="url(#letters)" stroke="#ffffff" stroke-width="4" stroke-linejoin="round">ROLL ON!</text>
  </g>
</svg>
"""

if __name__ == '__main__':
    main()
