"""Shared pieces of the art generator scripts (assets/art/*/make_*.py): the outline ink,
the palette, a small deterministic random generator, the SVG root tag and where a script
writes its files.

A script writes beside itself. With ART_OUT set to a folder, it writes into
ART_OUT/<its folder name>/ instead, so the generators can be re-run into a scratch tree
and compared with the files kept in the repository.
"""
import os
from collections import namedtuple

INK = '#2a1f3d'      # outline of everything
WHITE = '#ffffff'

# base / light / shade of each material, as listed in assets/README.md
Tint = namedtuple('Tint', 'base light shade')
GRASS = Tint('#5fc44a', '#9be36b', '#3c9a3a')
EARTH = Tint('#b8743f', '#d99a5c', '#8a5230')
STONE = Tint('#8fa3c8', '#c3d2ee', '#5e6f99')
FALLING = Tint('#e58a4e', '#f7bb7a', '#b45a34')
COIN = Tint('#ffc93c', '#fff1a8', '#d9901e')
MAGNET = Tint('#e8434f', '#ff8a8f', '#a9243a')
COPTER = Tint('#3fb3e8', '#9fe1ff', '#1f78b4')
METAL = Tint('#a8b4c4', '#eef3fa', '#5d6b7e')
HEART = Tint('#ff5c8a', '#ffb0c8', '#c72f63')
SPIKES = Tint('#d6dde8', '#ffffff', '#7d889c')
CLOUD = Tint('#ffffff', '#ffffff', '#d9e6f5')

ART = os.path.dirname(os.path.abspath(__file__))


def out_root():
    """The art tree the scripts write into: ART_OUT when set, else this folder."""
    return os.environ.get('ART_OUT') or ART


def out_dir(script_file):
    """The folder a script writes into, created when it is missing."""
    folder = os.path.join(out_root(), os.path.basename(os.path.dirname(os.path.abspath(script_file))))
    os.makedirs(folder, exist_ok=True)
    return folder


def svg_tag(w, h, view=None, pivot=None):
    """Opening <svg> tag of a w x h canvas; view is the viewBox size, pivot "x y" from the top left."""
    vb = view or (w, h)
    piv = f' data-pivot="{pivot[0]} {pivot[1]}"' if pivot else ''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {vb[0]} {vb[1]}"{piv}>\n')


def rng(seed):
    """Small deterministic generator (values in [0, 1)) so re-running a script gives the same files."""
    state = [seed * 2654435761 % 4294967296 or 1]

    def nxt():
        state[0] = (1103515245 * state[0] + 12345) % 2147483648
        return state[0] / 2147483648
    return nxt


# The pale lilac board of the pause, dialog and game-over panels.
BOARD = Tint('#eae4f7', '#fdfbff', '#c9bfe3')


def write_svg(folder, name, w, h, body, pivot=None):
    """Writes folder/name.svg: a w x h canvas (pivot as in svg_tag) holding body."""
    with open(os.path.join(folder, name + '.svg'), 'w') as f:
        f.write(svg_tag(w, h, pivot=pivot) + f'{body}</svg>\n')


def gradient(gid, tint, vertical=False):
    """A linear gradient from the tint's light over its base to its shade, corner to corner or top to bottom."""
    base, light, shade = tint
    x2, y2 = ('0', '1') if vertical else ('1', '1')
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="0.5" stop-color="{base}"/><stop offset="1" stop-color="{shade}"/></linearGradient>')


def inked(shape, width):
    """A white picture with a dark outline: the ink drawn thicker underneath."""
    return (f'<g fill="none" stroke="{INK}" stroke-width="{width + 10}" stroke-linecap="round" '
            f'stroke-linejoin="round">{shape}</g>\n'
            f'<g fill="none" stroke="{WHITE}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round">{shape}</g>\n')


def round_button(size, colours, caption):
    """The body of a round glossy button of `size` px with its caption (drawn for 160 px) centred on it."""
    c = size / 2
    r = c - 6
    return (f'<defs>{gradient("f", colours)}</defs>\n'
            # a darker lip under the face gives the button some height
            f'<circle cx="{c}" cy="{c + 4}" r="{r}" fill="{colours.shade}" stroke="{INK}" stroke-width="6"/>\n'
            f'<circle cx="{c}" cy="{c - 1}" r="{r - 1}" fill="url(#f)" stroke="{INK}" stroke-width="6"/>\n'
            f'<path d="M{c - r * 0.66:.1f},{c - r * 0.22:.1f} A{r * 0.7:.1f},{r * 0.7:.1f} 0 0 1 '
            f'{c - r * 0.2:.1f},{c - r * 0.68:.1f}" fill="none" stroke="{WHITE}" stroke-opacity="0.6" '
            f'stroke-width="{r * 0.13:.1f}" stroke-linecap="round"/>\n'
            f'<g transform="translate({c} {c - 1}) scale({size / 160:.4f})">\n{caption}</g>\n')


# Captions of the round buttons, on a 160 px button centred on (0, 0).
PLAY_CAPTION = inked('<path d="M-16,-30 L30,0 L-16,30 Z" fill="#ffffff"/>', 12)
HOME_CAPTION = inked('<path d="M-34,2 L0,-30 L34,2 M-22,-8 L-22,32 L22,32 L22,-8" fill="none"/>'
                     '<path d="M-22,-8 L0,-28 L22,-8 L22,32 L-22,32 Z" fill="#ffffff" stroke="none"/>', 11) + \
    f'<rect x="-8" y="10" width="16" height="22" rx="3" fill="{INK}"/>\n'
