#!/usr/bin/env python3
"""Checks the level piece file against the ball's jump physics.

For every ground piece and every speed its bucket is played at, the ball is
simulated frame by frame at 60 fps with the player's own rules (rolling,
landing bounces, held and released jumps, the double jump, the one jump left
after rolling off an edge, wall deaths, falling out) against the piece's
blocks, air cubes and air blocks. Air blocks are met from above only: the
ball rises through them from below and passes through their ends; each is as
long as the game draws it (the longest cut of its art that fits the part's
length). A block marked to fall may or may not fall in a given run (that
depends on how far the run has gone), so a piece with marked blocks is checked
once for every choice of which of them fall; a falling block drops as the game
drops it from the frame after the first touch, carrying the ball, which can
still jump off it. From each surface the ball stands on, every takeoff
frame is tried with a long or a short press, each followed by every timing of
a second press; the surfaces reached form a graph. A piece passes when the
next piece's floor, laid after the streaming's lead gap, can be reached from
its entry. Also checked: the entry floor every piece must start with, that no
air block sinks into another block, and how many blocks of each pool the widest
view holds at once.

Each hop prints how many takeoff frames work; every second frame is tried.

Usage: check_levels.py [LEVEL_FILE] [--verbose]
Exit status 0 when every piece passes, 1 when one fails, 2 on a file error.
"""

from __future__ import annotations

import math
import os
import re
import sys
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

DT = 1.0 / 60.0
R = 0.15                  # standard ball radius
R2 = R * R
GRAVITY = -10.0
JUMP_VEL = 3.5
RAISE = 0.05              # every part y is read this much higher than written
PIXELS_PER_UNIT = 160.0
FLOOR_TOP = 0.7           # the standard floor top every piece starts and ends on
PLAYER_START = (0.0, 1.05)
FALL_OUT_Y = -1.0
MAX_BOUNCES = 4
BOUNCE_STEPS = (1.5, 1.0, 0.5, 0.25)
WIDEST_VIEW = 8.9         # course units the view holds at the widest aspect, zoomed out

# The speeds (units/s) each bucket is laid at: its slowest and its fastest.
# Bucket 2 runs on without limit; 5 is where a long run gets to.
BUCKET_SPEEDS = {7: (2.3,), 0: (2.3, 2.8), 1: (2.8, 3.8), 2: (3.8, 5.0), 9: (2.3, 5.0), 10: (2.3, 5.0)}
GROUND_BUCKETS = (0, 1, 2, 7, 8, 9, 10)

HOLD_LONG = 28            # frames: held until the top of the jump
HOLD_SHORT = 8            # frames: a quick press
STRIDE = 2                # takeoff and second-press frames tried


class FormatError(Exception):
    pass


# ---------------------------------------------------------------- geometry

def read_scene_values():
    """Block and air cube widths and pool sizes from the scene set-up, heights from the tile art."""
    src = open(os.path.join(ROOT, "src/scene/BallScenePools.cpp")).read()
    pools = {}
    for name, count, width in re.findall(r"\{course::(\w+),\s*(\d+),\s*([\d.]+)f?\}", src):
        pools[name] = (int(count), float(width))
    for need in ("blocks_A", "blocks_B", "blocks_C", "airCubes"):
        if need not in pools:
            raise SystemExit(f"check_levels: no pool {need} in BallScenePools.cpp")
    air_src = open(os.path.join(ROOT, "src/scene/BallSceneAirBlocks.cpp")).read()
    m = re.search(r"kAirBlockPoolSize\s*=\s*(\d+)", air_src)
    if not m:
        raise SystemExit("check_levels: no air block pool size in BallSceneAirBlocks.cpp")
    pools["airBlocks"] = (int(m.group(1)), None)   # each air block is as long as its part says

    def svg_size(name):
        text = open(os.path.join(ROOT, "assets/art/blocks_json", name + ".svg")).read(400)
        w = float(re.search(r'width="([\d.]+)"', text).group(1))
        h = float(re.search(r'height="([\d.]+)"', text).group(1))
        return w, h

    # Tiles are drawn at half their atlas size; a block is as tall as half its middle tile.
    block_h = svg_size("floor_tile0")[1] / PIXELS_PER_UNIT * 0.5
    cube_h = svg_size("arcube_tile0")[1] / PIXELS_PER_UNIT * 0.5
    # The air cube's last tile, which the ball passes through from the side; its tiles are
    # stretched so the row is exactly the cube's width.
    parts = [svg_size(n)[0] / PIXELS_PER_UNIT * 0.5 for n in ("arcube_left0", "arcube_tile0", "aircube_right0")]
    cube_w = pools["airCubes"][1]
    tiles = max(1, round((cube_w - parts[0] - parts[2]) / parts[1]))
    natural = parts[0] + tiles * parts[1] + parts[2]
    cube_rb = parts[2] * cube_w / natural
    return pools, block_h, cube_h, cube_rb


def read_air_block_values():
    """The air block's thickness, end widths and the cuts of its middle, as the object builds them."""
    src = open(os.path.join(ROOT, "src/objects/airBlock.cpp")).read()
    m = re.search(r"kSegmentEnds\s*=\s*\{([^}]*)\}", src)
    if not m:
        raise SystemExit("check_levels: no segment ends in airBlock.cpp")
    ends = [float(v) for v in re.findall(r"[\d.]+", m.group(1))]
    header = open(os.path.join(ROOT, "src/objects/airBlock.hpp")).read()
    m = re.search(r"fallTimeStep\s*=\s*([\d.]+)f?", header)
    if not m:
        raise SystemExit("check_levels: no fall time step in airBlock.hpp")
    fall_step = float(m.group(1))

    def svg_size(name):
        text = open(os.path.join(ROOT, "assets/art/blocks_json", name + ".svg")).read(400)
        return (float(re.search(r'width="([\d.]+)"', text).group(1)),
                float(re.search(r'height="([\d.]+)"', text).group(1)))

    mid_px, mid_hpx = svg_size("airBlock_middle")
    # Images count at half their atlas size; the block is as thick as half its middle image
    # and its part position is the top-left corner, so the top is the part's y.
    height = mid_hpx / PIXELS_PER_UNIT * 0.5
    middle = mid_px / PIXELS_PER_UNIT * 0.5
    # Either end may be any of the four edges of either set; the shortest makes the
    # shortest block, which leaves the least room to land.
    edge = min(svg_size(f"{kind}_edge{c}")[0] for kind in ("airBlock", "airBlockDrop") for c in "ABCD")
    edge = edge / PIXELS_PER_UNIT * 0.5
    steps = [min(e / mid_px, 1.0) for e in ends] + [1.0]
    return height, edge, middle, steps, fall_step


AIR_H, AIR_EDGE, AIR_MIDDLE, AIR_STEPS, AIR_FALL_STEP = read_air_block_values()
AIR_ABOVE_TOLERANCE = 0.001   # a ball this close to standing on an air block counts as above it


def air_block_length(length):
    """The drawn length of an air block `length` long: its two ends and the longest cut of the
    middle that is shorter than what the ends leave (the shortest cut when none is)."""
    wanted = length - 2 * AIR_EDGE
    chosen = 0
    for i, s in enumerate(AIR_STEPS):
        if s * AIR_MIDDLE >= wanted:
            break
        chosen = i
    return 2 * AIR_EDGE + AIR_STEPS[chosen] * AIR_MIDDLE


def air_fall_step(timer):
    """How far a falling air block drops in the frame its fall timer reaches `timer`."""
    return timer * (timer * 0.25) * 0.5 + 0.01


POOLS, BLOCK_H, CUBE_H, CUBE_RB = read_scene_values()
POOL_OF_SIZE = {0: "blocks_A", 1: "blocks_B", 2: "blocks_C"}
POOL_ORDER = {"blocks_A": 0, "blocks_B": 1, "blocks_C": 2, "airBlocks": 3, "airCubes": 4}


@dataclass
class Box:
    pool: str
    left: float
    top: float
    width: float
    height: float
    label: str
    kind: str = "block"     # "block", "cube" or "air"
    marked: bool = False    # an air block marked to fall in the level file
    falls: bool = False     # this placement falls once touched (one of the choices checked)

    def __post_init__(self):
        self.cube = self.kind == "cube"
        self.air = self.kind == "air"
        self.right = self.left + self.width
        self.bot = self.top - self.height
        self.hx = self.width * 0.5
        self.hy = self.height * 0.5
        self.cx = self.left + self.hx
        self.cy = self.top - self.hy
        self.rb = CUBE_RB if self.cube else 0.0

    def moved(self, dx=0.0, falls=None):
        return Box(self.pool, self.left + dx, self.top, self.width, self.height, self.label, self.kind,
                   self.marked, self.falls if falls is None else falls)


@dataclass
class Piece:
    name: str
    line: int
    bucket: int
    right: float
    left_y: float
    right_y: float
    boxes: list = field(default_factory=list)
    others: list = field(default_factory=list)   # (kind, x, y) of the parts that are not solid


# ---------------------------------------------------------------- reading

def parse_number(text, what, line):
    if not re.fullmatch(r"-?(\d+\.?\d*|\.\d+)", text):
        raise FormatError(f"line {line}: {what} '{text}' is not a number")
    return float(text)


def parse_int(text, what, line):
    if not re.fullmatch(r"-?\d+", text):
        raise FormatError(f"line {line}: {what} '{text}' is not an integer")
    return int(text)


def read_pieces(text):
    """The pieces of a level file, read as the game reads it."""
    pieces = []
    segments = text.split("\n")
    for number, line in enumerate(segments[:-1], start=1):
        fields = line.split(":")
        if len(fields) < 2:
            continue
        if len(fields) < 7:
            raise FormatError(f"line {number}: {len(fields)} fields, 7 needed")
        lx = parse_number(fields[1], "left x", number)
        ly = parse_number(fields[2], "left y", number)
        rx = parse_number(fields[3], "right x", number) - lx
        ry = parse_number(fields[4], "right y", number)
        bucket = parse_int(fields[5], "bucket", number)
        if not 0 <= bucket <= 11:
            raise FormatError(f"line {number}: bucket {bucket} outside 0..11")
        piece = Piece(fields[0], number, bucket, rx, ly, ry)
        for entry in fields[6].split(" ")[:-1]:
            f = entry.split("_")
            if len(f) < 3:
                raise FormatError(f"line {number}: part '{entry}' has fewer than 3 fields")
            x = parse_number(f[1], "x", number) - lx
            y = parse_number(f[2], "y", number) + RAISE
            kind = f[0]
            if kind == "block":
                if len(f) < 4:
                    raise FormatError(f"line {number}: block '{entry}' has no size")
                size = parse_int(f[3], "block size", number)
                if size not in POOL_OF_SIZE:
                    raise FormatError(f"line {number}: block size {size} outside 0..2")
                pool = POOL_OF_SIZE[size]
                piece.boxes.append(Box(pool, x, y, POOLS[pool][1], BLOCK_H, f"{pool[-1]}@{x:g}"))
            elif kind == "airCube":
                piece.boxes.append(Box("airCubes", x, y, POOLS["airCubes"][1], CUBE_H, f"cube@{x:g}", "cube"))
            elif kind == "airBlock":
                if len(f) < 5:
                    raise FormatError(f"line {number}: airBlock '{entry}' needs doesFall and length")
                marked = parse_int(f[3], "airBlock doesFall", number) > 0
                length = parse_number(f[4], "airBlock length", number)
                label = f"{'drop' if marked else 'air'}@{x:g}"
                piece.boxes.append(Box("airBlocks", x, y, air_block_length(length), AIR_H, label, "air", marked))
            elif kind == "coinCol":
                if len(f) < 7:
                    raise FormatError(f"line {number}: coinCol '{entry}' is short")
                n = parse_int(f[3], "point count", number)
                count = parse_int(f[4], "coin count", number)
                if not 2 <= n <= 5 or not 2 <= count <= 11:
                    raise FormatError(f"line {number}: coinCol '{entry}' has {n} points, {count} coins")
                if len(f) < 7 + 2 * (n - 1):
                    raise FormatError(f"line {number}: coinCol '{entry}' lacks curve points")
                pts = [(x, y)] + [(parse_number(f[7 + 2 * i], "x", number) - lx,
                                   parse_number(f[8 + 2 * i], "y", number) + RAISE) for i in range(n - 1)]
                piece.others.append(("coinCol", pts))
            else:
                piece.others.append((kind, [(x, y)]))
        pieces.append(piece)
    return pieces


# ---------------------------------------------------------------- the ball

class Ball:
    """The player's state that the motion and the block contacts use."""
    __slots__ = ("x", "y", "vx", "vy", "on_ground", "jump_count", "air_time", "bounce", "bounce_factor",
                 "last", "jumping", "stop_going", "jump_time", "jump_stay", "gvx", "gvy", "above",
                 "dead", "landed", "jumps", "touched", "drop", "fall_timer")

    def __init__(self, x, y, nboxes):
        self.x, self.y = x, y
        self.vx, self.vy = 0.0, 0.0
        self.on_ground = False
        self.jump_count = 0
        self.air_time = 0.0
        self.bounce = 0
        self.bounce_factor = 1.0
        self.last = None
        self.jumping = False
        self.stop_going = False
        self.jump_time = 0.0
        self.jump_stay = 0.0
        self.gvx, self.gvy = 0.0, 1.0
        self.above = [False] * nboxes
        self.dead = None
        self.landed = None
        self.jumps = 0
        self.touched = [False] * nboxes       # an air block's contact of the frame before
        self.drop = [0.0] * nboxes            # how far each falling air block has dropped
        self.fall_timer = [-1.0] * nboxes     # -1 while resting

    def top(self, boxes, i):
        return boxes[i].top - self.drop[i]

    def copy(self):
        b = Ball.__new__(Ball)
        for s in Ball.__slots__:
            setattr(b, s, getattr(self, s))
        b.above = list(self.above)
        b.touched = list(self.touched)
        b.drop = list(self.drop)
        b.fall_timer = list(self.fall_timer)
        return b


def step(b: Ball, boxes, speed, held):
    """One frame of the player's motion and block contacts."""
    b.landed = None
    # Falling air blocks move first: their pool steps before the player.
    for i, t in enumerate(b.fall_timer):
        if t >= 0:
            t += AIR_FALL_STEP
            b.fall_timer[i] = t
            b.drop[i] += air_fall_step(t)
    # Ground and air bookkeeping.
    if b.on_ground:
        b.jump_count = 0
        b.air_time = 0.0
        b.stop_going = True
    else:
        b.air_time += DT
    if b.bounce == -1 and b.air_time > 0.05:
        b.bounce = 0
    if b.air_time > 0 and b.jump_count == 0 and (b.last is None or b.y < b.top(boxes, b.last) + R - 0.15):
        b.jump_count = 1
    # The input: press length counted in steps of 0.016, kept after release.
    if held:
        b.jump_time += 0.016
        b.jump_stay = b.jump_time
    else:
        b.jump_time = 0.0
    # Jumping.
    if not held:
        b.jumping = False
        if b.vy > 0 and b.stop_going:
            b.vy *= 0.8 if b.jump_stay > 0.1 else 0.6
    elif not b.jumping and b.jump_count <= 1:
        b.jumping = True
        b.stop_going = True
        b.vy = JUMP_VEL
        b.bounce = 0
        b.jump_count += 1
        b.jumps += 1
    # Integration.
    b.vy += 0.8 * GRAVITY * DT
    b.vx = speed
    b.x += b.vx * DT
    b.y += b.vy * DT + 0.5 * GRAVITY * DT * DT
    # Block contacts: the nearest wins.
    sq = 1000.0
    found = -1
    nx = ny = 0.0
    px, py = b.x, b.y
    for i, k in enumerate(boxes):
        if k.air:
            # Only a ball that was above the top meets it, and always on the top edge.
            top = k.top - b.drop[i]
            if not (b.above[i] and py < top + R and px > k.left - R and px < k.right + R):
                b.touched[i] = False
                continue
            dx = px - min(max(px, k.left), k.right)
            dy = py - top
            d2 = dx * dx + dy * dy
            if dy < 0:
                d2 = -d2
            if d2 >= R2 or d2 >= sq:
                continue
            sq, found, nx, ny = d2, i, 0.0, 1.0
            b.touched[i] = True
            if k.falls and b.fall_timer[i] < 0:
                b.fall_timer[i] = 0.0
            continue
        if not (px > k.left - R and px < k.right + R and py < k.top + R and
                (not k.cube or (py > k.bot - R and (px - R < k.right - k.rb or b.above[i])))):
            b.above[i] = py >= k.top + R
            continue
        vx, vy = px - k.cx, py - k.cy
        qx = min(max(vx, -k.hx), k.hx)
        qy = k.hy if b.above[i] else min(max(vy, -k.hy), k.hy)
        cnx, cny = 0.0, 1.0
        if not b.above[i] and qx == vx and qy == vy:
            to_r, to_l, to_t, to_b = k.hx - vx, vx + k.hx, k.hy - vy, vy + k.hy
            depth = to_t
            if to_l < depth:
                depth, cnx, cny = to_l, -1.0, 0.0
            if to_r < depth:
                depth, cnx, cny = to_r, 1.0, 0.0
            if to_b < depth:
                depth, cnx, cny = to_b, 0.0, -1.0
            d2 = -depth * depth
        else:
            dx, dy = vx - qx, vy - qy
            d2 = dx * dx + dy * dy
            if b.above[i]:
                if qy > vy:
                    d2 = -d2
            elif d2 > 0:
                d = math.sqrt(d2)
                cnx, cny = dx / d, dy / d
        if d2 >= R2 or d2 >= sq:
            continue
        sq, found, nx, ny = d2, i, cnx, cny
    b.on_ground = found >= 0
    if found >= 0:
        b.gvx, b.gvy = nx, ny
        dist = math.sqrt(sq) if sq >= 0 else -math.sqrt(-sq)
        a = nx * b.vx + ny * b.vy
        if boxes[found].falls and found == b.last:
            pass  # riding a falling block down: no new bounce
        elif a < 0.001 and ny > 0.70710677:
            new, last = found, b.last
            if new != last and (last is None or abs(b.top(boxes, new) - b.top(boxes, last)) > R):
                b.bounce = 0
            if b.bounce == -1 or b.bounce >= MAX_BOUNCES:
                b.vx -= nx * a
                b.vy -= ny * a
                b.bounce = -1
            else:
                if b.bounce == 0:
                    b.bounce_factor = 1 + min(max((-3 - b.vy) / 2, 0.0), 1.0)
                    if boxes[found].falls:
                        b.bounce_factor *= 0.05  # a falling block barely throws the ball back
                b.vy = b.bounce_factor * BOUNCE_STEPS[min(max(b.bounce, 0), 3)]
                b.bounce += 1
            b.last = found
            b.landed = found
        elif nx < -0.7:
            b.dead = f"wall of {boxes[found].label}"
        elif ny < 0.7:
            b.vx -= nx * a
            b.vy -= ny * a
        b.x += nx * (R - dist)
        b.y += ny * (R - dist)
    # After the contacts each air block learns whether the ball is above it: still touching
    # it, or with its bottom over the top.
    for i, k in enumerate(boxes):
        if k.air:
            b.above[i] = b.touched[i] or b.y + AIR_ABOVE_TOLERANCE >= k.top - b.drop[i] + R
    if b.y < FALL_OUT_Y:
        b.dead = "fell out"
    if b.gvy < 0.95:
        b.on_ground = False


# ---------------------------------------------------------------- the search

@dataclass
class Hop:
    target: int
    jumps: int           # jumps the hop takes: 0 rolls, 1 single, 2 double
    takeoffs: set = field(default_factory=set)  # frames of the first press that make it
    ball: Ball | None = None


def explore(start: Ball, boxes, speed, here):
    """Every surface the ball reaches from its state `start` on surface `here`, with how."""
    hops: dict[int, dict[int, Hop]] = {}

    def record(b: Ball, takeoff):
        if b.landed is None or b.landed == here:
            return
        by_jumps = hops.setdefault(b.landed, {})
        hop = by_jumps.get(b.jumps)
        if hop is None:
            by_jumps[b.jumps] = hop = Hop(b.landed, b.jumps, set(), b.copy())
        elif hop.ball.x > b.x:
            hop.ball = b.copy()  # the earliest landing leaves the most room
        hop.takeoffs.add(takeoff)

    def fly(b: Ball, press_len, allow_second, limit, takeoff):
        """A branch: the button held `press_len` frames now, then released; maybe a second press."""
        for f in range(limit):
            held = f < press_len
            if allow_second and f > press_len and f % STRIDE == 0 and b.jump_count <= 1 and b.y > FALL_OUT_Y:
                for hold in (HOLD_LONG, HOLD_SHORT):
                    fly(b.copy(), hold, False, limit - f, takeoff)
            step(b, boxes, speed, held)
            if b.dead:
                return
            if b.landed is not None and b.landed != here:
                record(b, takeoff)
                return
            if b.landed == here and f > press_len:
                return  # came back down where it took off: the main line covers the rest

    main = start.copy()
    main.jumps = 0
    for f in range(600):
        if f % STRIDE == 0 and main.jump_count <= 1:
            for hold in (HOLD_LONG, HOLD_SHORT):
                fly(main.copy(), hold, True, 150, f)
        step(main, boxes, speed, False)
        if main.dead:
            break
        if main.landed is not None and main.landed != here:
            record(main, -1)
            break
    return hops


def overhang_problems(piece: Piece):
    """Ground blocks are drawn down to below the floor: one must not stand over another,
    and a ball rolling towards a higher block must meet its face, not pass under it."""
    problems = []
    ground = [k for k in piece.boxes if k.kind == "block"]
    for hi in ground:
        for lo in ground:
            if hi is lo or hi.top <= lo.top:
                continue
            if hi.left < lo.right - 1e-6 and hi.right > lo.left + 1e-6:
                problems.append(f"{hi.label} stands over {lo.label}")
            elif abs(hi.left - lo.right) < 2 * R and hi.bot > lo.top + R:
                problems.append(f"a ball on {lo.label} rolls under the face of {hi.label}")
    return problems


def air_block_problems(piece: Piece):
    """An air block must float clear of the ground blocks (drawn down to below the floor),
    of the air cubes and of the other air blocks."""
    problems = []
    airs = [k for k in piece.boxes if k.air]
    for a in airs:
        for o in piece.boxes:
            if o is a or not (a.left < o.right - 1e-6 and a.right > o.left + 1e-6):
                continue
            sunk = a.bot < o.top - 1e-6 if o.kind == "block" else (a.bot < o.top - 1e-6 and a.top > o.bot + 1e-6)
            if sunk:
                problems.append(f"{a.label} sinks into {o.label}")
    return problems


def fall_choices(boxes):
    """Which of the marked air blocks fall: every choice for up to three of them; for more,
    none, all, each one alone and all but each one."""
    marked = [i for i, k in enumerate(boxes) if k.marked]
    if len(marked) <= 3:
        return [frozenset(i for n, i in enumerate(marked) if mask >> n & 1) for mask in range(1 << len(marked))]
    every = frozenset(marked)
    return [frozenset(), every] + [frozenset([i]) for i in marked] + [every - {i} for i in marked]


def piece_boxes(piece: Piece, speed):
    """The piece's boxes in the order the player asks them, then the next piece's floor."""
    lead = speed * 0.5 if speed * 0.5 >= 0.5 else 1.0
    nxt = Box("blocks_C", piece.right + lead, FLOOR_TOP, POOLS["blocks_C"][1], BLOCK_H, "next piece")
    return sorted(piece.boxes, key=lambda k: (POOL_ORDER[k.pool], k.left)) + [nxt]


def check_piece(piece: Piece, speed, verbose=False, first_of_run=False, falling=frozenset()):
    """Whether the ball gets from the piece's entry onto the floor of the next piece, with the
    marked air blocks of index in `falling` (in piece_boxes order) falling once touched."""
    boxes = [k.moved(falls=i in falling) for i, k in enumerate(piece_boxes(piece, speed))]
    exit_index = len(boxes) - 1
    problems = []
    if not any(abs(k.right - piece.right) < 1e-6 and abs(k.top - FLOOR_TOP) < 1e-6 and k.kind == "block"
               for k in boxes[:-1]):
        problems.append(f"no exit floor: a block with its top at {FLOOR_TOP} must end at the right x")
    problems += overhang_problems(piece)
    problems += air_block_problems(piece)
    if first_of_run:
        start = Ball(PLAYER_START[0], PLAYER_START[1], len(boxes))
        start.above = [start.y >= k.top + R for k in boxes]
        entry = None
    else:
        floor = [i for i, k in enumerate(boxes[:-1])
                 if k.left <= 1e-6 < k.right and abs(k.top - FLOOR_TOP) < 1e-6 and k.kind == "block"]
        if not floor:
            return False, [f"no entry floor: a block with its top at {FLOOR_TOP} must cover x 0"], []
        entry = floor[0]
        start = Ball(boxes[entry].left + R, FLOOR_TOP + R, len(boxes))
        start.above = [start.y >= k.top + R for k in boxes]
        start.on_ground = True
        start.last = entry
        start.bounce = -1
    # Every surface the ball can stand on, entered by its earliest landing, and the hops from it.
    edges = {}
    queue = [(entry, start)]
    while queue:
        here, ball = queue.pop(0)
        if here in edges or here == exit_index:
            continue
        edges[here] = hops = explore(ball, boxes, speed, here)
        for target, by_jumps in hops.items():
            if target not in edges:
                queue.append((target, min(by_jumps.values(), key=lambda h: h.ball.x).ball))
    # The easiest route: a double jump costs more than two single ones, so the
    # route shows the hops a player takes rather than the longest leaps possible.
    cost_of = {0: 0.1, 1: 1, 2: 3}
    best = {entry: (0, [])}
    for _ in range(len(edges) + 1):
        for here, hops in edges.items():
            if here not in best:
                continue
            for target, by_jumps in hops.items():
                hop = min(by_jumps.values(), key=lambda h: h.jumps)
                skipped = max(0.0, boxes[target].left - (boxes[here].right if here is not None else 0.0))
                cost = best[here][0] + cost_of[min(hop.jumps, 2)] + skipped
                if target not in best or best[target][0] > cost:
                    best[target] = (cost, best[here][1] + [(here, target, hop.jumps, len(hop.takeoffs))])
    ok = exit_index in best
    route = best.get(exit_index, (0, []))[1]
    if not ok:
        reached = sorted(k for k in best if k is not None)
        problems.append("the next piece cannot be reached; surfaces reached: " +
                        (", ".join(boxes[k].label for k in reached) or "none"))
    # Traps: surfaces the ball can land on but not get off forwards alive.
    for here, hops in edges.items():
        if here is not None and not hops:
            problems.append(f"{boxes[here].label} is a dead end")
    if verbose:
        for here, hops in edges.items():
            name = "start" if here is None else boxes[here].label
            desc = ", ".join(f"{boxes[t].label}({'/'.join(str(j) for j in sorted(h))})" for t, h in hops.items())
            print(f"      {name} -> {desc}")
    hops_out = []
    for here, target, jumps, windows in route:
        t = boxes[target]
        if here is None:
            hops_out.append(f"start->{t.label} drop")
            continue
        s = boxes[here]
        kind = ("roll", "single", "double")[min(jumps, 2)]
        note = " TIGHT" if jumps and windows < 3 else ""
        hops_out.append(f"{s.label}->{t.label} gap {t.left - s.right:.2f} rise {t.top - s.top:+.2f} "
                        f"{kind}" + (f" [{windows} takeoffs]" if jumps else "") + note)
    return ok, problems, hops_out


def pool_problems(pieces, lead_gap):
    """Blocks of one pool that the widest view would hold at once, in one piece or two in a row."""
    problems = []
    ground = [p for p in pieces if p.bucket in GROUND_BUCKETS]

    def count(boxes, label):
        for pool in ("blocks_A", "blocks_B", "blocks_C", "airBlocks", "airCubes"):
            mine = [k for k in boxes if k.pool == pool]
            limit = POOLS[pool][0]
            for k in mine:
                x0 = k.left
                held = sum(1 for o in mine if o.right > x0 - WIDEST_VIEW and o.left < x0)
                held += 1
                if held > limit:
                    return f"{label}: {held} {pool} in one view (pool of {limit})"
        return None

    for p in ground:
        msg = count(p.boxes, p.name)
        if msg:
            problems.append(msg)
    for p in ground:
        for q in ground:
            if q.bucket == 7:
                continue
            shift = p.right + lead_gap
            moved = [k.moved(shift) for k in q.boxes]
            msg = count(p.boxes + moved, f"{p.name} then {q.name}")
            if msg:
                problems.append(msg)
    return problems


def main(argv):
    verbose = "--verbose" in argv
    args = [a for a in argv if not a.startswith("--")]
    path = args[0] if args else os.path.join(ROOT, "assets/levels/puzzles.txt")
    try:
        pieces = read_pieces(open(path, encoding="utf-8").read())
    except FormatError as e:
        print(f"{path}: {e}", file=sys.stderr)
        return 2
    print(f"{path}: {len(pieces)} pieces; block height {BLOCK_H:g}, air cube {POOLS['airCubes'][1]:g} x "
          f"{CUBE_H:g} (last tile {CUBE_RB:.3f}); widths " +
          ", ".join(f"{POOL_OF_SIZE[s]} {POOLS[POOL_OF_SIZE[s]][1]:g}" for s in range(3)) +
          f"; air block {AIR_H:g} thick, ends {AIR_EDGE:g}, middle up to {AIR_MIDDLE:g}")
    failed = 0
    for bucket in sorted({p.bucket for p in pieces}):
        in_bucket = [p for p in pieces if p.bucket == bucket]
        print(f"bucket {bucket}: {len(in_bucket)} pieces")
        for p in in_bucket:
            speeds = BUCKET_SPEEDS.get(bucket)
            if not speeds:
                print(f"  {p.name}: not a ground piece, not simulated")
                continue
            for v in speeds:
                boxes = piece_boxes(p, v)
                choices = fall_choices(boxes)
                for falling in choices:
                    ok, problems, route = check_piece(p, v, verbose, first_of_run=(bucket == 7), falling=falling)
                    if not ok or problems:
                        failed += 1
                    status = "ok" if ok and not problems else "FAIL"
                    which = ""
                    if len(choices) > 1:
                        which = " falling " + (", ".join(boxes[i].label for i in sorted(falling)) or "none")
                    print(f"  {p.name} at {v:g}{which}: {status}")
                    for r in route:
                        print(f"      {r}")
                    for m in problems:
                        print(f"      ! {m}")
    for m in pool_problems(pieces, lead_gap=2.3 * 0.5):
        failed += 1
        print(f"pools: ! {m}")
    print("all pieces pass" if not failed else f"{failed} problems")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
