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
