#!/usr/bin/env python3
"""Draws the block sprites into assets/sprites (standard library only).

  fangkuai1        the normal block: a rounded, softly bevelled near-white tile
  fangkuai1_light  the lit block: a bright warm-white tile in a wide golden glow that
                   spills into the gaps, so a line about to clear reads at a glance
                   beside the plain blocks and every piece colour
  block_<colour>   the piece squares, the base tile tinted with one palette colour
  shadow           the drop shadow: a dark translucent rounded tile
  spawn_point      the pad under an offered piece: a faint rounded outline
  blocked_mark     over a square that cannot go where it is: stripes in a dashed ring
  great            the encouragement graphic: "GREAT!" on a star burst
  board_slots      the board's backdrop: a dark panel with one faint slot per cell

Block skins go to assets/skins/<skin>/: the same block names (fangkuai1, fangkuai1_light,
block_<colour>) at the same size, drawn another way. "classic" is the art above. The shop
shows each skin as a few of its blocks on assets/skins/preview_card.png.

The palette is Okabe-Ito (colour-blind safe), the names the piece templates use.
Each block sprite gets a <name>.json with pixelsPerUnit so that it draws kBlockWorld
world units wide, a small gap below the board's cell pitch of 0.57.

Usage: tools/make_sprites.py [output folder]   (default: assets/sprites)
"""
import json
import math
import os
import struct
import sys
import zlib

TILE = 96            # block sprites, pixels per side
BLOCK_WORLD = 0.54   # world units a block sprite covers
PAD = 200            # spawn point pad, pixels per side
PAD_WORLD = 1.9
BOARD_CELLS = 10     # the board backdrop: cells per side, pixels per cell, margin
SLOT_PITCH = 57      # pixels per cell at 100 pixels per world unit (the 0.57 pitch)
SLOT_MARGIN = 14

PALETTE = {
    "orange": (230, 159, 0),
    "skyblue": (86, 180, 233),
    "green": (0, 158, 115),
    "yellow": (240, 228, 66),
    "blue": (0, 114, 178),
    "vermillion": (213, 94, 0),
    "purple": (204, 121, 167),
    "grey": (153, 153, 153),
}


# --- PNG ------------------------------------------------------------------------------

def write_png(path, width, height, rgba):
    """rgba: list of rows, each a list of (r, g, b, a) tuples of 0..255 ints."""
    raw = bytearray()
    for row in rgba:
        raw.append(0)  # filter: none
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_meta(path, pixels, world):
    with open(path, "w") as f:
        json.dump({"pixelsPerUnit": round(pixels / world, 3), "pivot": [0.5, 0.5]}, f)
        f.write("\n")


# --- shapes ---------------------------------------------------------------------------

def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def smooth(edge0, edge1, x):
    t = clamp((x - edge0) / (edge1 - edge0))
    return t * t * (3 - 2 * t)


def rounded_box_sdf(px, py, half, radius):
    """Signed distance to a rounded square centred on the origin (negative inside)."""
    qx = abs(px) - half + radius
    qy = abs(py) - half + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def to8(v):
    return int(round(clamp(v) * 255))


def block(base, size=TILE):
    """A rounded tile with a soft bevel: light from the top left, shade at the bottom right."""
    half = size * 0.5 - 1.5
    radius = size * 0.18
    bevel = size * 0.14
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px = x + 0.5 - size * 0.5
            py = y + 0.5 - size * 0.5
            d = rounded_box_sdf(px, py, half, radius)
            cover = clamp(0.5 - d)  # one pixel of anti-aliasing
            if cover <= 0:
                row.append((0, 0, 0, 0))
                continue
            depth = clamp(-d / bevel)  # 0 at the rim, 1 on the flat face
            # Direction from the centre: light comes from the top left (y grows down).
            n = math.hypot(px, py) or 1.0
            light = (-px - py) / (n * math.sqrt(2))
            rim = (1 - smooth(0.0, 1.0, depth)) * light * 0.28
            # The face: a gentle vertical gradient, brighter at the top.
            face = 0.06 * (0.5 - (y + 0.5) / size)
            shade = 1.0 + rim + face
            r = clamp(base[0] / 255 * shade)
            g = clamp(base[1] / 255 * shade)
            b = clamp(base[2] / 255 * shade)
            # A thin darker outline keeps neighbouring blocks apart.
            edge = smooth(0.0, 1.6, -d)
            r, g, b = (c * (0.78 + 0.22 * edge) for c in (r, g, b))
            a = cover
            row.append((to8(r), to8(g), to8(b), to8(a)))
        rows.append(row)
    return rows


def tile_sdf(x, y, canvas, size=TILE):
    """Signed distance from pixel (x, y) of a canvas to the tile's rounded square at its centre."""
    return rounded_box_sdf(x + 0.5 - canvas * 0.5, y + 0.5 - canvas * 0.5, size * 0.5 - 1.5, size * 0.18)


LIT_MARGIN = 14      # pixels of glow around the lit tile, beyond the plain tile's size
LIT_FACE = (255, 236, 168)
LIT_GLOW = (255, 196, 48)


def lit_block(size=TILE, margin=LIT_MARGIN, tile=None, glow=LIT_GLOW):
    """The lit block: the tile's shape and bevel in a bright face, inside a golden halo.

    The canvas is wider than a plain tile by the margin on every side (the same pixels per
    unit), so the halo lies over the gaps between cells. A skin passes its own lit tile."""
    tile = tile or block(LIT_FACE, size)
    full = size + 2 * margin
    rows = []
    for y in range(full):
        row = []
        for x in range(full):
            d = tile_sdf(x, y, full, size)
            # Halo: strong at the tile's edge, gone at the canvas edge.
            t = clamp(max(d, 0.0) / margin)
            glow_a = 0.95 * (1 - t) ** 1.6
            gr, gg, gb = (c / 255 for c in glow)
            tx, ty = x - margin, y - margin
            if 0 <= tx < size and 0 <= ty < size:
                r, g, b, a = (v / 255 for v in tile[ty][tx])
            else:
                r = g = b = a = 0.0
            # The tile over its halo.
            out_a = a + glow_a * (1 - a)
            if out_a <= 0:
                row.append((0, 0, 0, 0))
                continue
            mix = lambda c, h: (c * a + h * glow_a * (1 - a)) / out_a
            row.append((to8(mix(r, gr)), to8(mix(g, gg)), to8(mix(b, gb)), to8(out_a)))
        rows.append(row)
    return rows


def tint(base, colour):
    """Multiplies a near-white base by a palette colour."""
    return tuple(int(round(b * c / 255)) for b, c in zip(base, colour))


def shadow(size=TILE):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = tile_sdf(x, y, size, size)
            cover = clamp(0.5 - d)
            inner = smooth(0.0, size * 0.2, -d)
            a = cover * (0.55 + 0.25 * inner)
            row.append((20, 24, 36, to8(a)))
        rows.append(row)
    return rows


def blocked_mark(size=TILE):
    """Drawn over a piece's square where it cannot go: dark diagonal stripes inside a
    dashed dark ring, so a piece that does not fit reads by its pattern, not its shade."""
    ink = (20, 24, 36)
    pitch = size * 0.18
    ring = size * 0.035
    dashes = 16                     # around the ring
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = tile_sdf(x, y, size, size)
            cover = clamp(0.5 - d)
            if cover <= 0:
                row.append((0, 0, 0, 0))
                continue
            phase = ((x + y) % pitch) / pitch
            stripe = smooth(0.30, 0.38, phase) * (1 - smooth(0.62, 0.70, phase))
            angle = math.atan2(y + 0.5 - size * 0.5, x + 0.5 - size * 0.5)
            dash = 1.0 if (angle / (2 * math.pi) * dashes) % 1.0 < 0.6 else 0.0
            on_ring = clamp(ring - abs(d + ring)) * dash
            a = cover * max(stripe * 0.55, on_ring * 0.9)
            row.append(ink + (to8(a),))
        rows.append(row)
    return rows


def spawn_pad(size=PAD):
    half = size * 0.5 - 2
    radius = size * 0.14
    line = size * 0.012
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = rounded_box_sdf(x + 0.5 - size * 0.5, y + 0.5 - size * 0.5, half, radius)
            ring = clamp(line - abs(d + line))  # a thin outline just inside the edge
            fill = clamp(0.5 - d) * 0.06
            a = max(ring * 0.35, fill)
            row.append((210, 220, 240, to8(a)))
        rows.append(row)
    return rows


def board_slots():
    size = BOARD_CELLS * SLOT_PITCH + 2 * SLOT_MARGIN
    half_board = size * 0.5 - 1
    slot_half = SLOT_PITCH * 0.5 - 4
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5 - size * 0.5, y + 0.5 - size * 0.5
            panel = clamp(0.5 - rounded_box_sdf(px, py, half_board, SLOT_MARGIN + 6))
            # Distance to the centre of this pixel's cell.
            cx = (x - SLOT_MARGIN) % SLOT_PITCH + 0.5 - SLOT_PITCH * 0.5
            cy = (y - SLOT_MARGIN) % SLOT_PITCH + 0.5 - SLOT_PITCH * 0.5
            inside = SLOT_MARGIN <= x < size - SLOT_MARGIN and SLOT_MARGIN <= y < size - SLOT_MARGIN
            slot = clamp(0.5 - rounded_box_sdf(cx, cy, slot_half, 8)) if inside else 0.0
            r = 24 + 10 * slot
            g = 28 + 12 * slot
            b = 38 + 16 * slot
            row.append((to8(r / 255), to8(g / 255), to8(b / 255), to8(panel)))
        rows.append(row)
    return rows


# A 5 x 7 bitmap font for the one word the game shows.
GLYPHS = {
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
}


def segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    L = vx * vx + vy * vy
    t = 0.0 if L == 0 else clamp(((px - ax) * vx + (py - ay) * vy) / L)
    return math.hypot(px - ax - t * vx, py - ay - t * vy)


def great(width=420, height=200, text="GREAT!"):
    cell = 10          # pixels per font dot
    stroke = cell * 0.55
    text_w = len(text) * 6 * cell - cell
    x0 = (width - text_w) * 0.5
    y0 = (height - 7 * cell) * 0.5
    # Strokes: segments joining neighbouring dots of each glyph (diagonals only where no
    # straight neighbour already joins them), so the letters read as smooth strokes.
    segs = []
    for i, ch in enumerate(text):
        bits = {(gx, gy) for gy, line in enumerate(GLYPHS[ch]) for gx, b in enumerate(line) if b == "1"}
        def at(gx, gy):
            return (x0 + (i * 6 + gx + 0.5) * cell, y0 + (gy + 0.5) * cell)
        for (gx, gy) in bits:
            segs.append(at(gx, gy) + at(gx, gy))
            for dx, dy in ((1, 0), (0, 1)):
                if (gx + dx, gy + dy) in bits:
                    segs.append(at(gx, gy) + at(gx + dx, gy + dy))
            for dx in (1, -1):
                if ((gx + dx, gy + 1) in bits and (gx + dx, gy) not in bits and (gx, gy + 1) not in bits):
                    segs.append(at(gx, gy) + at(gx + dx, gy + 1))
    gold = (240, 228, 66)
    outline = (213, 94, 0)
    cx, cy = width * 0.5, height * 0.5
    reach = cell * 2
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            px, py = x + 0.5, y + 0.5
            d = 1e9
            for ax, ay, bx, by in segs:
                if min(ax, bx) - reach < px < max(ax, bx) + reach and min(ay, by) - reach < py < max(ay, by) + reach:
                    d = min(d, segment_distance(px, py, ax, ay, bx, by))
            letter = clamp(stroke - d + 0.5)
            border = clamp(stroke + 4 - d + 0.5)
            # A soft burst behind the word.
            ang = math.atan2(py - cy, px - cx)
            ray = 0.5 + 0.5 * math.cos(ang * 12)
            rad = math.hypot((px - cx) / (width * 0.5), (py - cy) / (height * 0.5))
            burst = clamp(1 - rad) * (0.25 + 0.35 * ray) * 0.6
            shade = 1.0 - 0.25 * clamp((py - y0) / (7 * cell))
            lr, lg, lb = (clamp(c / 255 * shade) for c in gold)
            a = max(letter, border, burst)
            if a <= 0:
                row.append((0, 0, 0, 0))
                continue
            # Letter over outline over burst.
            ob = (border - letter) * (1 - letter)
            bb = burst * (1 - border)
            r = lr * letter + outline[0] / 255 * ob + 1.0 * bb
            g = lg * letter + outline[1] / 255 * ob + 0.95 * bb
            b = lb * letter + outline[2] / 255 * ob + 0.7 * bb
            row.append((to8(r / a), to8(g / a), to8(b / a), to8(a)))
        rows.append(row)
    return rows


# --- block skins ------------------------------------------------------------------------

# One symbol per palette colour, so that colour is never the only cue.
SYMBOLS = {
    "orange": "circle", "skyblue": "triangle", "green": "square", "yellow": "star",
    "blue": "diamond", "vermillion": "cross", "purple": "plus", "grey": "ring",
}


def symbol_cover(kind, px, py, r):
    """Coverage 0..1 of a symbol of radius r centred on the origin (y down)."""
    def fill(d):
        return clamp(0.5 - d)
    if kind == "circle":
        return fill(math.hypot(px, py) - r)
    if kind == "ring":
        return fill(abs(math.hypot(px, py) - r * 0.75) - r * 0.22)
    if kind == "square":
        return fill(max(abs(px), abs(py)) - r * 0.8)
    if kind == "diamond":
        return fill((abs(px) + abs(py)) / math.sqrt(2) - r * 0.72)
    if kind == "plus":
        w = r * 0.3
        return fill(min(max(abs(px) - w, abs(py) - r), max(abs(px) - r, abs(py) - w)))
    if kind == "cross":
        u, v = (px + py) / math.sqrt(2), (px - py) / math.sqrt(2)
        w = r * 0.28
        return fill(min(max(abs(u) - w, abs(v) - r), max(abs(u) - r, abs(v) - w)))
    if kind == "triangle":
        # Pointing up; an equilateral triangle's distance by its three edges.
        k = math.sqrt(3)
        qx, qy = abs(px), -py + r * 0.25
        d = max(qx * k * 0.5 + qy * 0.5, -qy) - r * 0.5
        return fill(d)
    if kind == "star":
        ang = math.atan2(py, px)
        rad = math.hypot(px, py)
        edge = r * (0.55 + 0.45 * (0.5 + 0.5 * math.cos(5 * (ang + math.pi / 2))) ** 2)
        return fill(rad - edge)
    return 0.0


def over(dst, src, a):
    return tuple(d * (1 - a) + s * a for d, s in zip(dst, src))


def paint(rows, fn):
    """Applies fn(x, y, (r, g, b, a)) -> (r, g, b, a) in 0..255 to every covered pixel."""
    return [[fn(x, y, p) if p[3] else p for x, p in enumerate(row)] for y, row in enumerate(rows)]


def with_symbol(rows, kind, ink, size=TILE):
    def fn(x, y, p):
        a = symbol_cover(kind, x + 0.5 - size * 0.5, y + 0.5 - size * 0.5, size * 0.24)
        r, g, b = over(p[:3], ink, a)
        return (int(round(r)), int(round(g)), int(round(b)), p[3])
    return paint(rows, fn)


def flat_block(base, size=TILE, radius=0.1, outline=0.0, outline_colour=(0, 0, 0)):
    """A flat tile: one colour, an optional solid outline of `outline` x size pixels."""
    half = size * 0.5 - 1.5
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5 - size * 0.5, y + 0.5 - size * 0.5
            d = rounded_box_sdf(px, py, half, size * radius)
            cover = clamp(0.5 - d)
            if cover <= 0:
                row.append((0, 0, 0, 0))
                continue
            rim = clamp(0.5 + d + size * outline) if outline > 0 else 0.0
            c = over(base, outline_colour, rim)
            row.append(tuple(int(round(v)) for v in c) + (to8(cover),))
        rows.append(row)
    return rows


def candy_block(base, size=TILE):
    """Round and glossy: pastel face, a white shine across the top."""
    pastel = tuple(c + (255 - c) * 0.25 for c in base)
    rows = block(pastel, size)
    def fn(x, y, p):
        px, py = x + 0.5 - size * 0.5, y + 0.5 - size * 0.5
        shine = clamp(0.5 - (math.hypot(px / 1.6, py + size * 0.2) - size * 0.16)) * 0.55
        r, g, b = over(p[:3], (255, 255, 255), shine)
        return (int(round(r)), int(round(g)), int(round(b)), p[3])
    rows = paint(rows, fn)
    half = size * 0.5 - 1.5
    # Rounder corners than the classic tile.
    for y in range(size):
        for x in range(size):
            d = rounded_box_sdf(x + 0.5 - size * 0.5, y + 0.5 - size * 0.5, half, size * 0.34)
            r, g, b, a = rows[y][x]
            rows[y][x] = (r, g, b, min(a, to8(clamp(0.5 - d))))
    return rows


def neon_block(base, size=TILE):
    """A dark glass tile with a glowing rim in the colour."""
    half = size * 0.5 - 1.5
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5 - size * 0.5, y + 0.5 - size * 0.5
            d = rounded_box_sdf(px, py, half, size * 0.2)
            cover = clamp(0.5 - d)
            if cover <= 0:
                row.append((0, 0, 0, 0))
                continue
            rim = clamp(1 - abs(d + size * 0.07) / (size * 0.05))
            glow = clamp(1 + d / (size * 0.35)) * 0.35
            face = tuple(c * 0.18 for c in base)
            c = over(face, base, max(rim, glow * 0.6))
            c = over(c, (255, 255, 255), rim * 0.35)
            row.append(tuple(int(round(v)) for v in c) + (to8(cover),))
        rows.append(row)
    return rows


def stone_block(base, size=TILE):
    """Matte and grainy, with chipped-looking square corners."""
    muted = tuple(c * 0.7 + 128 * 0.3 for c in base)
    rows = flat_block(muted, size, radius=0.06, outline=0.035, outline_colour=tuple(c * 0.45 for c in muted))
    def fn(x, y, p):
        # A fixed hash noise: the same grain every time the art is made.
        h = ((x * 73856093) ^ (y * 19349663)) & 0xFFFF
        n = (h / 65535.0 - 0.5) * 0.22 + 0.05 * math.sin(x * 0.35 + y * 0.2)
        light = 1 + n - 0.12 * (y / size)
        return tuple(int(round(clamp(c / 255 * light) * 255)) for c in p[:3]) + (p[3],)
    return paint(rows, fn)


def contrast_palette(colour):
    """The palette pushed to full strength, so neighbours differ in lightness too."""
    m = max(colour) or 1
    return tuple(min(255, int(c * 255 / m)) for c in colour)


def skin_blocks(skin, base):
    """name -> rows for one skin's block sprites."""
    out = {}
    if skin == "symbols":
        out["fangkuai1"] = block(base)
        out["fangkuai1_light"] = lit_block()
        for name, colour in PALETTE.items():
            tile = tint(base, colour)
            luma = 0.299 * tile[0] + 0.587 * tile[1] + 0.114 * tile[2]
            ink = (20, 24, 36) if luma > 135 else (245, 246, 250)
            out["block_" + name] = with_symbol(block(tile), SYMBOLS[name], ink)
    elif skin == "contrast":
        out["fangkuai1"] = flat_block((255, 255, 255), outline=0.07)
        out["fangkuai1_light"] = lit_block(tile=flat_block((255, 236, 64), outline=0.07), glow=(255, 255, 255))
        for name, colour in PALETTE.items():
            out["block_" + name] = flat_block(contrast_palette(colour), outline=0.07)
    elif skin == "candy":
        out["fangkuai1"] = candy_block(base)
        out["fangkuai1_light"] = lit_block(tile=candy_block((255, 240, 200)), glow=(255, 150, 200))
        for name, colour in PALETTE.items():
            out["block_" + name] = candy_block(colour)
    elif skin == "neon":
        out["fangkuai1"] = neon_block((236, 238, 242))
        out["fangkuai1_light"] = lit_block(tile=neon_block((255, 255, 160)), glow=(255, 255, 120))
        for name, colour in PALETTE.items():
            out["block_" + name] = neon_block(contrast_palette(colour))
    elif skin == "stone":
        out["fangkuai1"] = stone_block((225, 220, 210))
        out["fangkuai1_light"] = lit_block(tile=stone_block((255, 244, 200)), glow=(255, 210, 120))
        for name, colour in PALETTE.items():
            out["block_" + name] = stone_block(colour)
    return out


SKINS = ["classic", "symbols", "contrast", "candy", "neon", "stone"]
PREVIEW = 360          # shop preview pixels per side; shown at 1.2 world units, 3x when selected
PREVIEW_WORLD = 1.2


def preview_card(size=PREVIEW):
    """The dark card under every skin's shop preview; the game puts a few of the skin's
    blocks on it (board/skin_preview.cpp)."""
    card = [[(0, 0, 0, 0)] * size for _ in range(size)]
    half = size * 0.5 - 2
    for y in range(size):
        for x in range(size):
            d = rounded_box_sdf(x + 0.5 - size * 0.5, y + 0.5 - size * 0.5, half, size * 0.12)
            a = clamp(0.5 - d)
            rim = clamp(1 - abs(d + 3) / 2.5) * 0.5
            c = over((32, 37, 50), (90, 100, 125), rim)
            card[y][x] = tuple(int(round(v)) for v in c) + (to8(a),)
    return card


def write_skins(sprites_out, base):
    root = os.path.join(sprites_out, "..", "skins")
    for skin in SKINS:
        if skin == "classic":
            continue  # the art in assets/sprites
        folder = os.path.join(root, skin)
        os.makedirs(folder, exist_ok=True)
        for name, rows in skin_blocks(skin, base).items():
            # Same pixels per unit as a plain tile: a wider lit canvas covers the gaps.
            write_png(os.path.join(folder, name + ".png"), len(rows[0]), len(rows), rows)
            write_meta(os.path.join(folder, name + ".json"), len(rows[0]), BLOCK_WORLD * len(rows[0]) / TILE)
    write_png(os.path.join(root, "preview_card.png"), PREVIEW, PREVIEW, preview_card())
    print("wrote", len(SKINS) - 1, "block skins and the preview card to", os.path.normpath(root))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sprites")
    os.makedirs(out, exist_ok=True)

    base = (236, 238, 242)  # near white, so a tint keeps the bevel
    sprites = {
        "fangkuai1": block(base),
        "shadow": shadow(),
        "blocked_mark": blocked_mark(),
    }
    for name, colour in PALETTE.items():
        sprites["block_" + name] = block(tint(base, colour))
    for name, rows in sprites.items():
        write_png(os.path.join(out, name + ".png"), TILE, TILE, rows)
        write_meta(os.path.join(out, name + ".json"), TILE, BLOCK_WORLD)
    lit = lit_block()
    write_png(os.path.join(out, "fangkuai1_light.png"), len(lit), len(lit), lit)
    write_meta(os.path.join(out, "fangkuai1_light.json"), len(lit), BLOCK_WORLD * len(lit) / TILE)

    write_png(os.path.join(out, "spawn_point.png"), PAD, PAD, spawn_pad())
    write_meta(os.path.join(out, "spawn_point.json"), PAD, PAD_WORLD)
    g = great()
    write_png(os.path.join(out, "great.png"), len(g[0]), len(g), g)
    write_meta(os.path.join(out, "great.json"), len(g[0]), 4.2)
    b = board_slots()
    write_png(os.path.join(out, "board_slots.png"), len(b[0]), len(b), b)
    write_meta(os.path.join(out, "board_slots.json"), len(b[0]), len(b[0]) / 100.0)
    print("wrote", len(sprites) + 3, "sprites to", os.path.normpath(out))
    write_skins(out, base)
    skins = os.path.normpath(os.path.join(out, "..", "skins"))
    print("before committing, shrink them: tools/recompress_png.py", os.path.join(os.path.normpath(out), "*.png"),
          os.path.join(skins, "*", "*.png"))


if __name__ == "__main__":
    main()
