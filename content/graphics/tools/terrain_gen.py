#!/usr/bin/env python3
"""Writes the room backgrounds (terrain pictures) and their manifest.

Usage: terrain_gen.py [OUTDIR]   (default: content/graphics/terrain beside this tool)

A background is stored at a quarter of its drawn size: one square of the room
is 8 x 8 pixels here and 32 x 32 on the screen, where the picture is drawn from
the board, centred on it, at four times its size. With a background the game
draws no walls of its own, so every background paints its walls: the generic
places are 24 x 24 squares with walls round the edge; a room with another size
or with inner walls gets a background of its own, painted from its map (see
ROOMS below and docs/object-kinds.md).

Background number b of a room is picture b - 1. Picture 5 (background 6) is the
window of the window room at its natural size, 512 x 544, with its title-bar
buttons where the room's clicks land.
"""

import math
import re
import os
import random
import sys

from surroundings import AREA, sk_desktop, surroundings
from world_art import Sheet, dark, light, mix, n, write

Q = 8  # pixels per square at quarter size
HERE = os.path.dirname(os.path.abspath(__file__))
ROOMS_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "rooms"))


# --------------------------------------------------------------------------
# Room maps
# --------------------------------------------------------------------------


def ring(cols, rows):
    """A map with walls round the edge only."""
    m = []
    for y in range(rows):
        if y in (0, rows - 1):
            m.append("*" * cols)
        else:
            m.append("*" + " " * (cols - 2) + "*")
    return m


def room_map(code):
    """The map rows of content/rooms/<code>.room (rows start with '*'), or None."""
    path = os.path.join(ROOMS_DIR, code + ".room")
    if not os.path.exists(path):
        return None
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            t = line.rstrip("\r\n").strip()
            if t.startswith("*"):
                rows.append(t)
    width = max(len(r) for r in rows) if rows else 0
    return [r.ljust(width) for r in rows] or None


def cells(m, ch):
    return {(x, y) for y, row in enumerate(m) for x, c in enumerate(row) if c == ch}


# --------------------------------------------------------------------------
# Walls: one merged shape per wall area, soft bevel, a shadow on the floor
# --------------------------------------------------------------------------


def walls(s, m, face, edge, texture=None, rnd=None):
    ws = cells(m, "*")
    # shadow cast down and to the right onto the floor
    for (x, y) in ws:
        if (x + 1, y) not in ws:
            s.rect((x + 1) * Q, y * Q + 1, 1.6, Q, "#000000", stroke=None, extra='opacity="0.16"')
        if (x, y + 1) not in ws:
            s.rect(x * Q + 1, (y + 1) * Q, Q, 1.6, "#000000", stroke=None, extra='opacity="0.16"')
    for (x, y) in ws:
        s.rect(x * Q, y * Q, Q, Q, face, stroke=None)
    if texture:
        for (x, y) in sorted(ws):
            texture(s, x * Q, y * Q, rnd)
    hi, lo = light(face, 0.3), dark(face, 0.25)
    for (x, y) in ws:
        X, Y = x * Q, y * Q
        if (x, y - 1) not in ws and y > 0:
            s.rect(X, Y, Q, 1, hi, stroke=None)
        if (x - 1, y) not in ws and x > 0:
            s.rect(X, Y, 1, Q, hi, stroke=None)
        if (x, y + 1) not in ws and y < len(m) - 1:
            s.rect(X, Y + Q - 1, Q, 1, lo, stroke=None)
        if (x + 1, y) not in ws and x < len(m[0]) - 1:
            s.rect(X + Q - 1, Y, 1, Q, lo, stroke=None)
    # a thin edge where the wall meets the floor
    for (x, y) in ws:
        X, Y = x * Q, y * Q
        for (dx, dy, x1, y1, x2, y2) in ((0, -1, X, Y, X + Q, Y), (0, 1, X, Y + Q, X + Q, Y + Q),
                                         (-1, 0, X, Y, X, Y + Q), (1, 0, X + Q, Y, X + Q, Y + Q)):
            nx, ny = x + dx, y + dy
            if 0 <= ny < len(m) and 0 <= nx < len(m[0]) and (nx, ny) not in ws:
                s.line(x1, y1, x2, y2, stroke=edge, sw=0.7, extra='stroke-linecap="square"')


def bricks(col):
    def tex(s, X, Y, rnd):
        s.line(X, Y + 4, X + Q, Y + 4, stroke=dark(col, 0.18), sw=0.5)
        off = 4 if (Y // Q) % 2 else 0
        s.line(X + off, Y, X + off, Y + 4, stroke=dark(col, 0.18), sw=0.5)
        s.line(X + (off + 4) % 8, Y + 4, X + (off + 4) % 8, Y + 8, stroke=dark(col, 0.18), sw=0.5)

    return tex


def hedge(col):
    def tex(s, X, Y, rnd):
        for _ in range(4):
            cx, cy = X + rnd.uniform(1, 7), Y + rnd.uniform(1, 7)
            s.circle(cx, cy, rnd.uniform(1.2, 2.2), mix(col, "#a8d86a" if rnd.random() < 0.5 else "#2f6a2a", 0.35),
                     stroke=None)

    return tex


def planks(col):
    def tex(s, X, Y, rnd):
        s.line(X, Y + 2.5, X + Q, Y + 2.5, stroke=dark(col, 0.15), sw=0.4)
        s.line(X, Y + 5.5, X + Q, Y + 5.5, stroke=dark(col, 0.15), sw=0.4)

    return tex


def stones(col):
    def tex(s, X, Y, rnd):
        s.ellipse(X + 2.5, Y + 2.5, 2, 1.6, light(col, 0.08), stroke=dark(col, 0.2), sw=0.4)
        s.ellipse(X + 6, Y + 3.5, 1.6, 1.8, dark(col, 0.05), stroke=dark(col, 0.2), sw=0.4)
        s.ellipse(X + 3.5, Y + 6.3, 2.5, 1.4, light(col, 0.04), stroke=dark(col, 0.2), sw=0.4)

    return tex


# --------------------------------------------------------------------------
# Floors: calm, low-contrast textures so objects stay in front
# --------------------------------------------------------------------------


def tiles(s, W, H, a, b, size=Q, grout=None):
    for y in range(0, H, size):
        for x in range(0, W, size):
            s.rect(x, y, size, size, a if ((x + y) // size) % 2 == 0 else b, stroke=None)
    if grout:
        for x in range(0, W + 1, size):
            s.line(x, 0, x, H, stroke=grout, sw=0.5)
        for y in range(0, H + 1, size):
            s.line(0, y, W, y, stroke=grout, sw=0.5)


def vignette(s, W, H, op=0.12):
    g = s.rad([(0, "#000000", 0), (0.75, "#000000", op * 0.3), (1, "#000000", op)], 0.5, 0.5, 0.75)
    s.rect(0, 0, W, H, g, stroke=None)


def speckle(s, W, H, rnd, cols, count, r=(0.3, 0.9), op=0.35):
    for _ in range(count):
        s.circle(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(*r), rnd.choice(cols), stroke=None,
                 extra='opacity="%s"' % n(op))


def f_kitchen(s, W, H, rnd):
    tiles(s, W, H, "#efe2c6", "#e3cfae", Q, grout="#d4bf9c")
    speckle(s, W, H, rnd, ["#c9b08a", "#ffffff"], W * H // 40, op=0.25)
    vignette(s, W, H)


def f_garden(s, W, H, rnd):
    s.rect(0, 0, W, H, "#a88a5c", stroke=None)
    for _ in range(W * H // 60):
        s.ellipse(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(1, 3), rnd.uniform(0.6, 1.6),
                  rnd.choice(["#9a7c50", "#b4966a", "#947448"]), stroke=None, extra='opacity="0.7"')
    for _ in range(W * H // 400):
        cx, cy = rnd.uniform(0, W), rnd.uniform(0, H)
        s.ellipse(cx, cy, rnd.uniform(6, 14), rnd.uniform(4, 9), "#8fae5a", stroke=None, extra='opacity="0.55"')
    for _ in range(W * H // 60):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        s.line(x, y, x + rnd.uniform(-0.8, 0.8), y - rnd.uniform(1, 2.2), stroke=rnd.choice(["#7fa04a", "#96b45e"]),
               sw=0.5)
    vignette(s, W, H, 0.14)


def f_desk(s, W, H, rnd):
    s.rect(0, 0, W, H, s.lin("#c89460", "#b8844e", 0, 0, 1, 1), stroke=None)
    for y in range(0, H, 3):
        wob = rnd.uniform(-1, 1)
        s.path("M0,%s Q%s,%s %s,%s T%s,%s" % (n(y + wob), n(W / 4), n(y + wob + rnd.uniform(-1.5, 1.5)), n(W / 2),
                                             n(y + wob), n(W), n(y + wob)), None,
               stroke=rnd.choice(["#b07a44", "#d4a06a", "#bc8850"]), sw=0.45)
    for _ in range(max(1, W * H // 9000)):
        cx, cy = rnd.uniform(20, W - 20), rnd.uniform(20, H - 20)
        s.ellipse(cx, cy, 3, 1.6, None, stroke="#9a6a3a", sw=0.5, extra='opacity="0.6"')
    vignette(s, W, H)


def f_bath(s, W, H, rnd):
    tiles(s, W, H, "#d6e8ee", "#cfe2ea", Q // 2, grout="#eef6f8")
    for _ in range(W * H // 400):
        s.circle(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(0.8, 2), "#ffffff", stroke=None,
                 extra='opacity="0.45"')
    vignette(s, W, H, 0.1)


def f_station(s, W, H, rnd):
    s.rect(0, 0, W, H, "#b8b4aa", stroke=None)
    for y in range(0, H, Q * 2):
        for x in range(0, W, Q * 2):
            s.rect(x + 0.3, y + 0.3, Q * 2 - 0.6, Q * 2 - 0.6, rnd.choice(["#bdb9ae", "#b3afa5", "#c2beb3"]),
                   stroke="#a09c92", sw=0.5)
    speckle(s, W, H, rnd, ["#8a867c", "#d8d4ca"], W * H // 30, op=0.35)
    if H >= 6 * Q:
        y = H - 3 * Q
        s.rect(0, y - 1, W, 2, "#e8c24a", stroke=None, extra='opacity="0.85"')
        for x in range(0, W, 4):
            s.rect(x, y - 1, 1.5, 2, "#6a6050", stroke=None, extra='opacity="0.4"')
    vignette(s, W, H)


def f_gym(s, W, H, rnd):
    for y in range(0, H, 4):
        off = (y // 4) % 3 * 5
        for x in range(-off, W, 16):
            s.rect(x, y, 16, 4, rnd.choice(["#dcb478", "#d6ac70", "#e0ba80"]), stroke="#c89e62", sw=0.3)
    if W >= 12 * Q and H >= 12 * Q:
        s.circle(W / 2, H / 2, min(W, H) / 6, None, stroke="#c84a3a", sw=0.9, extra='opacity="0.6"')
        s.line(W / 2, Q, W / 2, H - Q, stroke="#c84a3a", sw=0.9, extra='opacity="0.6"')
        s.rect(Q * 2, Q * 2, W - Q * 4, H - Q * 4, None, stroke="#3a6ac8", sw=0.9, extra='opacity="0.45"')
    vignette(s, W, H)


def f_music(s, W, H, rnd):
    s.rect(0, 0, W, H, "#8a3a3a", stroke=None)
    for y in range(0, H, 12):
        for x in range(0, W, 12):
            cx, cy = x + 6, y + 6
            s.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (n(cx), n(cy - 4), n(cx + 4), n(cy), n(cx), n(cy + 4), n(cx - 4),
                                                      n(cy)), None, stroke="#a0504a", sw=0.6)
            s.circle(cx, cy, 0.8, "#c0806a", stroke=None, extra='opacity="0.6"')
    s.rect(3, 3, W - 6, H - 6, None, stroke="#c89a5a", sw=1, extra='opacity="0.5"')
    vignette(s, W, H, 0.2)


def f_police(s, W, H, rnd):
    tiles(s, W, H, "#bcc6cc", "#b2bcc4", Q * 2, grout="#a6b0b8")
    speckle(s, W, H, rnd, ["#8a949c", "#dde3e6"], W * H // 25, op=0.4)
    vignette(s, W, H)


def f_night(s, W, H, rnd):
    s.rect(0, 0, W, H, s.lin("#1c2850", "#30406a", 0, 0, 0, 1), stroke=None)
    for _ in range(W * H // 120):
        s.circle(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(0.25, 0.7), "#fff6d0", stroke=None,
                 extra='opacity="%s"' % n(rnd.uniform(0.35, 0.9)))
    if W >= 10 * Q:
        mx, my = W * 0.78, H * 0.2
        s.circle(mx, my, 7, s.rad([(0, "#fff8d8"), (1, "#e8dcaa")]), stroke=None, extra='opacity="0.85"')
        s.circle(mx + 3, my - 2, 6.2, "#26335c", stroke=None)
    vignette(s, W, H, 0.2)


def f_workshop(s, W, H, rnd):
    s.rect(0, 0, W, H, "#a8a296", stroke=None)
    speckle(s, W, H, rnd, ["#8e887c", "#bcb6aa", "#9a9488"], W * H // 30, r=(0.3, 1.1), op=0.45)
    for _ in range(max(1, W * H // 6000)):
        s.ellipse(rnd.uniform(10, W - 10), rnd.uniform(10, H - 10), rnd.uniform(4, 8), rnd.uniform(3, 5),
                  "#5a5448", stroke=None, extra='opacity="0.25"')
    for x in range(0, W, Q * 6):
        s.line(x, 0, x, H, stroke="#968f82", sw=0.6)
    for y in range(0, H, Q * 6):
        s.line(0, y, W, y, stroke="#968f82", sw=0.6)
    vignette(s, W, H)


def f_forest(s, W, H, rnd):
    s.rect(0, 0, W, H, "#6a7a3e", stroke=None)
    for _ in range(W * H // 150):
        s.ellipse(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(3, 8), rnd.uniform(2, 5),
                  rnd.choice(["#7a8c46", "#5e6e36", "#84944e"]), stroke=None, extra='opacity="0.6"')
    for _ in range(W * H // 40):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        a = rnd.uniform(0, math.pi)
        s.line(x, y, x + 2 * math.cos(a), y + 2 * math.sin(a), stroke=rnd.choice(["#a8844a", "#8a6a3a"]), sw=0.4)
    vignette(s, W, H, 0.16)


def f_snow(s, W, H, rnd):
    s.rect(0, 0, W, H, s.lin("#f4f8fc", "#e2eaf2", 0, 0, 1, 1), stroke=None)
    for _ in range(W * H // 300):
        s.ellipse(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(5, 12), rnd.uniform(2, 4), "#d4e0ec", stroke=None,
                  extra='opacity="0.5"')
    speckle(s, W, H, rnd, ["#ffffff", "#c8d8ea"], W * H // 60, op=0.6)
    vignette(s, W, H, 0.08)


def f_carpet(s, W, H, rnd):
    s.rect(0, 0, W, H, "#9ab8d0", stroke=None)
    for y in range(0, H, 16):
        for x in range(0, W, 16):
            s.circle(x + 8, y + 8, 3, "#a8c4da", stroke=None)
            s.circle(x + 0, y + 0, 1.4, "#f0d890", stroke=None, extra='opacity="0.5"')
    s.rect(4, 4, W - 8, H - 8, None, stroke="#e8a870", sw=1.2, extra='opacity="0.55"')
    vignette(s, W, H)


def f_sand(s, W, H, rnd):
    s.rect(0, 0, W, H, "#e8d4a0", stroke=None)
    for y in range(2, H, 5):
        s.path("M0,%s Q%s,%s %s,%s T%s,%s" % (n(y), n(W / 6), n(y - 1.4), n(W / 3), n(y), n(W), n(y)), None,
               stroke="#d8c08a", sw=0.5, extra='opacity="0.7"')
    speckle(s, W, H, rnd, ["#c8ae78", "#fff2cc"], W * H // 45, op=0.45)
    vignette(s, W, H, 0.1)


def f_staff(s, W, H, rnd):
    s.rect(0, 0, W, H, "#f4eedc", stroke=None)
    speckle(s, W, H, rnd, ["#e0d6ba"], W * H // 30, op=0.5)
    # one staff line through the middle of every square row, in groups of five
    for r in range(1, H // Q - 1):
        y = r * Q + Q / 2
        s.line(Q, y, W - Q, y, stroke="#8a8070", sw=0.6, extra='opacity="0.55"')
    vignette(s, W, H, 0.1)


def f_draughts(s, W, H, rnd):
    tiles(s, W, H, "#e8d0a4", "#a87446", Q)
    for y in range(0, H, 2):
        s.line(0, y, W, y, stroke="#ffffff", sw=0.3, extra='opacity="0.05"')
    vignette(s, W, H, 0.14)


def f_meadow(s, W, H, rnd):
    s.rect(0, 0, W, H, "#8cb860", stroke=None)
    for _ in range(W * H // 40):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        s.line(x, y, x + rnd.uniform(-0.8, 0.8), y - rnd.uniform(1.2, 2.6),
               stroke=rnd.choice(["#7aa852", "#9cc86c", "#84b058"]), sw=0.5)
    for _ in range(W * H // 300):
        s.circle(rnd.uniform(0, W), rnd.uniform(0, H), 0.6, "#eaf6ff", stroke=None, extra='opacity="0.8"')
    vignette(s, W, H, 0.14)


def f_cellar(s, W, H, rnd):
    s.rect(0, 0, W, H, "#6e645a", stroke=None)
    for y in range(0, H, 6):
        off = (y // 6) % 2 * 5
        for x in range(-off, W, 10):
            s.rect(x + 0.3, y + 0.3, 9.4, 5.4, rnd.choice(["#766c60", "#6a6056", "#72685c"]), rx=1, stroke="#5a5248",
                   sw=0.4)
    vignette(s, W, H, 0.28)


THEMES = {
    # name: (floor, wall face, wall edge, wall texture)
    "kitchen": (f_kitchen, "#c98a5c", "#7a4a2a", bricks("#c98a5c")),
    "garden": (f_garden, "#4f8a3a", "#2a4a1e", hedge("#4f8a3a")),
    "desk": (f_desk, "#8a5a34", "#4a2e18", planks("#8a5a34")),
    "bathroom": (f_bath, "#8fb8c8", "#4a6a7a", None),
    "station": (f_station, "#8a8478", "#4a463e", bricks("#8a8478")),
    "gym": (f_gym, "#c8a06a", "#6a4a2a", planks("#c8a06a")),
    "music room": (f_music, "#6a4a3a", "#3a261a", planks("#6a4a3a")),
    "police station": (f_police, "#7a8a9a", "#3e4a56", bricks("#7a8a9a")),
    "night sky": (f_night, "#4a5478", "#1a2040", stones("#4a5478")),
    "workshop": (f_workshop, "#7a6a52", "#3e3424", planks("#7a6a52")),
    "forest floor": (f_forest, "#6a5a3a", "#332a1a", stones("#6a5a3a")),
    "snow": (f_snow, "#a8bcd0", "#5a6a80", stones("#a8bcd0")),
    "playroom": (f_carpet, "#e0b870", "#7a5a2a", planks("#e0b870")),
    "beach": (f_sand, "#b89c70", "#6a5438", stones("#b89c70")),
    "music paper": (f_staff, "#9a8a6a", "#4a3e2a", planks("#9a8a6a")),
    "draughts board": (f_draughts, "#6a4226", "#3a2210", planks("#6a4226")),
    "meadow": (f_meadow, "#5a8a3a", "#2a4a1e", hedge("#5a8a3a")),
    "cellar": (f_cellar, "#4e463e", "#221e1a", stones("#4e463e")),
}


def themed(theme, m, seed, surround=False):
    """The room's floor and walls; with surround, a room smaller than the play area is painted
    in the middle of a picture of the whole play area, its place drawn round it."""
    floor, face, edge, tex = THEMES[theme]
    W, H = len(m[0]) * Q, len(m) * Q
    rnd = random.Random(seed)
    if not surround or (W >= AREA and H >= AREA):
        s = Sheet(W, H, 1)
        s.pattern(0)
        floor(s, W, H, rnd)
        walls(s, m, face, edge, tex, random.Random(seed + 1))
        return s
    s = Sheet(AREA, AREA, 1)
    s.pattern(0)
    # where the game puts the board: centred in the play area, in whole quarter pixels
    bx, by = (AREA - W) // 2, (AREA - H) // 2
    surroundings(s, theme, bx, by, W, H, random.Random(seed + 2))
    clip = s.clip(("board", W, H), '<rect x="0" y="0" width="%d" height="%d"/>' % (W, H))
    s.add('<g transform="translate(%d,%d)" clip-path="%s">' % (bx, by, clip))
    floor(s, W, H, rnd)
    walls(s, m, face, edge, tex, random.Random(seed + 1))
    s.add("</g>")
    return s


# --------------------------------------------------------------------------
# The window of the window room, at its natural size
# --------------------------------------------------------------------------

GREY = "#d4d0c8"


def bevel(s, x, y, w, h, fill=GREY, pressed=False):
    s.rect(x, y, w, h, fill, stroke=None)
    a, b = ("#ffffff", "#808080") if not pressed else ("#808080", "#ffffff")
    s.rect(x, y, w, 1, a, stroke=None)
    s.rect(x, y, 1, h, a, stroke=None)
    s.rect(x, y + h - 1, w, 1, b, stroke=None)
    s.rect(x + w - 1, y, 1, h, b, stroke=None)


def title_button(s, x, y, glyph):
    """A 16 x 14 title-bar button; (x, y) is its top-left corner."""
    bevel(s, x, y, 16, 14)
    s.rect(x + 1, y + 12, 14, 1, "#a0a0a0", stroke=None)
    ink = "#202020"
    if glyph == "min":
        s.rect(x + 4, y + 9, 7, 2, ink, stroke=None)
    elif glyph == "max":
        s.rect(x + 3.5, y + 2.5, 9, 8, None, stroke=ink, sw=1)
        s.rect(x + 3, y + 2.5, 10, 2, ink, stroke=None)
    else:
        s.line(x + 4.5, y + 3.5, x + 11, y + 10, stroke=ink, sw=1.7, extra='stroke-linecap="butt"')
        s.line(x + 11, y + 3.5, x + 4.5, y + 10, stroke=ink, sw=1.7, extra='stroke-linecap="butt"')


def sk_window(m):
    """512 x 544: the room is 16 x 17 squares; its edge walls are the window's frame."""
    W, H = 512, 544
    s = Sheet(W, H, 1)
    s.pattern(0)
    # frame and chrome
    bevel(s, 0, 0, W, H)
    s.rect(2, 2, W - 4, 26, s.lin("#0a246a", "#a6caf0", 0, 0, 1, 0), stroke=None)
    s.rect(6, 6, 18, 16, "#f4d040", rx=2, stroke="#6a5a20", sw=1)  # the program's icon
    s.add('<text x="13" y="19" font-family="DejaVu Sans" font-weight="bold" font-size="10" fill="#3a2a10" '
          'text-anchor="middle">SK</text>')
    s.add('<text x="32" y="19.5" font-family="DejaVu Sans" font-weight="bold" font-size="12" fill="#ffffff">SK</text>')
    title_button(s, 454, 7, "min")
    title_button(s, 471, 7, "max")
    title_button(s, 488, 7, "close")
    # tool strip on the left, scroll bar on the right, status bar at the bottom
    for i in range(14):
        y = 36 + i * 32
        bevel(s, 4, y, 24, 24)
        c = ["#d04a3a", "#3a7ad0", "#4aa04a", "#e0a030", "#8a5ac8", "#3aa8a0", "#c0c0c0"][i % 7]
        s.rect(10, y + 7, 12, 10, c, rx=2, stroke="#404040", sw=0.8)
    bevel(s, 484, 32, 24, 480, fill="#e4e0d8", pressed=True)
    bevel(s, 486, 34, 20, 20)
    s.path("M491,48 L496,41 L501,48 Z", "#202020", stroke=None)
    bevel(s, 486, 490, 20, 20)
    s.path("M491,496 L496,503 L501,496 Z", "#202020", stroke=None)
    bevel(s, 486, 120, 20, 90)
    bevel(s, 4, 516, W - 8, 24, pressed=True)
    # the client area: a sheet of squared paper
    s.rect(32, 32, 448, 480, "#f8f8f4", stroke=None)
    for i in range(15):
        s.line(32, 32 + i * 32, 480, 32 + i * 32, stroke="#dfe6ee", sw=1)
    for i in range(15):
        s.line(32 + i * 32, 32, 32 + i * 32, 512, stroke="#dfe6ee", sw=1)
    s.rect(32, 32, 448, 480, None, stroke="#808080", sw=1)
    if m:
        # inner walls as grey blocks, lift zones as dashed selection boxes (the game draws no marker here)
        inner = {(x, y) for (x, y) in cells(m, "*") if 0 < x < len(m[0]) - 1 and 0 < y < len(m) - 1}
        for (x, y) in sorted(inner):
            bevel(s, x * 32, y * 32, 32, 32)
        for (x, y) in sorted(cells(m, "?")):
            s.rect(x * 32 + 3, y * 32 + 3, 26, 26, "#ffe9a0", stroke="#c08a10", sw=1.4, rx=3,
                   extra='stroke-dasharray="4 2.5" fill-opacity="0.6"')
    return s


# --------------------------------------------------------------------------
# The list. Index = background number - 1.
# --------------------------------------------------------------------------

FULL = ring(24, 24)

# (index, record name, theme, map): generic places 24 x 24 with walls round the edge.
GENERIC = [
    (0, "kitchen", "kitchen"),
    (1, "garden", "garden"),
    (2, "desk", "desk"),
    (3, "bathroom", "bathroom"),
    (4, "station", "station"),
    (6, "gym", "gym"),
    (7, "music-room", "music room"),
    (8, "police-station", "police station"),
    (9, "night-sky", "night sky"),
    (10, "workshop", "workshop"),
    (11, "forest-floor", "forest floor"),
    (12, "snow", "snow"),
    (13, "playroom", "playroom"),
    (14, "beach", "beach"),
    (15, "music-paper", "music paper"),
    (16, "draughts-board", "draughts board"),
    (17, "meadow", "meadow"),
    (18, "cellar", "cellar"),
]

# Backgrounds painted from a room's own map: every content/rooms/<code>.room with a line
# "theme: <theme>" gets a picture painted from its map, at the index its "background: N" line
# names (picture N - 1). Built-in room number i uses background 20 + i, so rooms never compete
# for a number. Indices no room has claimed yet are filled with a plain garden, so the list
# stays without holes while rooms are being written.
FIRST_ROOM_PICTURE = 19
# After the pictures of the 35 rooms (19 + 0 .. 34): the desktop round the window room's window.
SK_DESKTOP_PICTURE = 54


def room_backgrounds():
    """(index, theme, room code) of every room source that asks for its own background."""
    found = []
    if not os.path.isdir(ROOMS_DIR):
        return found
    for f in sorted(os.listdir(ROOMS_DIR)):
        if not f.endswith(".room"):
            continue
        theme = number = None
        with open(os.path.join(ROOMS_DIR, f), encoding="utf-8") as src:
            for line in src:
                t = line.split(";", 1)[0].strip()
                m = re.match(r"(?i)theme\s*:\s*(.+)$", t)
                if m:
                    theme = m.group(1).strip()
                m = re.match(r"(?i)background\s*:\s*(\d+)$", t)
                if m:
                    number = int(m.group(1))
        if theme is None:
            continue
        code = f[:-len(".room")]
        if theme not in THEMES:
            raise SystemExit("terrain_gen: %s: unknown theme '%s'" % (f, theme))
        if number is None or number - 1 < FIRST_ROOM_PICTURE:
            raise SystemExit("terrain_gen: %s: a painted room needs 'background: N' with N >= %d"
                             % (f, FIRST_ROOM_PICTURE + 1))
        found.append((number - 1, theme, code))
    return found


ROOMS = room_backgrounds()


def render(outdir):
    os.makedirs(outdir, exist_ok=True)
    pics = {}
    for idx, name, theme in GENERIC:
        pics[idx] = (name, themed(theme, FULL, 1000 + idx))
    pics[5] = ("sk-window", sk_window(room_map("SK")))
    sk = room_map("SK")
    sw, sh = len(sk[0]) * Q, len(sk) * Q
    pics[SK_DESKTOP_PICTURE] = ("sk-desktop", sk_desktop((AREA - sw) // 2, (AREA - sh) // 2, sw, sh, 4000))
    for idx, theme, code in ROOMS:
        m = room_map(code)
        if m is None:
            raise SystemExit("terrain_gen: content/rooms/%s.room has no map" % code)
        name = "room-" + code.lower().replace(" ", "-")
        pics[idx] = (name, themed(theme, m, 2000 + idx, surround=True))
    for idx in range(FIRST_ROOM_PICTURE, max(pics) + 1):
        if idx not in pics:
            pics[idx] = ("unpainted-%d" % idx, themed("garden", FULL, 3000 + idx))
    lines = ["# index file pattern_width pattern_height pattern_count"]
    wanted = set()
    for idx in sorted(pics):
        name, s = pics[idx]
        f = "%03d-%s.svg" % (idx, name)
        wanted.add(f)
        write(os.path.join(outdir, f), s.svg())
        lines.append("%d %s %d %d 1" % (idx, f, s.pw, s.ph))
    for f in os.listdir(outdir):
        if f.endswith(".svg") and f not in wanted:
            os.remove(os.path.join(outdir, f))
    write(os.path.join(outdir, "manifest.txt"), "\n".join(lines) + "\n")


def catalogue():
    out = ["# Room backgrounds", "",
           "The terrain list (`Terrain.vtd`). A room's `background: N` picks picture N - 1; 0 means",
           "no picture (walls drawn as grey squares). Pictures are stored at a quarter of their",
           "drawn size, 8 x 8 pixels per square, and drawn centred on the board at four",
           "times that size. With a background the game draws no walls, so the picture paints them:",
           "",
           "- The generic places are 24 x 24 squares with walls round the edge only. They fit a",
           "  24 x 24 room with no inner walls.",
           "- Any other room needs a background painted from its own map: give its",
           "  `content/rooms/<code>.room` the lines `theme: <theme>` and `background: N` with",
           "  N = 20 + the room's number in the world table, and run",
           "  `python3 content/graphics/tools/terrain_gen.py`. It reads the map rows and paints that",
           "  theme's floor with the room's walls (run it again after changing the map).",
           "- A background is drawn centred on the board. A room smaller than the play area",
           "  (24 x 24 squares) therefore gets a picture of the whole play area, 192 x 192 at a",
           "  quarter: its board in the middle, where the game puts it, and the room's place",
           "  painted round it (the desk round the writing desk, the lawn round the flower bed,",
           "  the rails beside the platform; `surroundings.py`, one ground and a few props per",
           "  theme, kept calm and a little darker so the room reads first). A generic 24 x 24",
           "  place given to a smaller room would show its edge walls round the room's, so",
           "  give such a room its own painted background.",
           "- Background 6 (picture 5) is the window of the window room \"SK\" at its natural size,",
           "  512 x 544 (a 16 x 17 room whose edge walls are the window frame), with its",
           "  minimize, maximize and close buttons at x 454, 471, 488, y 7 (16 x 14 each). The game",
           "  draws no lift-zone marks in this room, so the picture marks them itself from",
           "  `content/rooms/SK.room` (dashed yellow boxes) and paints its inner walls as grey",
           "  blocks; rerun the tool after changing that map. Round the window the game first",
           "  draws picture %d, the screen's desktop (wallpaper, icons, task bar) at a quarter of" % SK_DESKTOP_PICTURE,
           "  its size and centred on the board like the other rooms' surroundings, so the",
           "  window stands on a screen and not on flat grey, and it stays there minimized.",
           "",
           "This file is written by the tool; edit the tool, not this file.",
           "",
           "| background | picture | name | theme | room size (squares) |", "|---|---|---|---|---|"]
    for idx, name, theme in GENERIC:
        out.append("| %d | %d | %s | %s | 24 x 24 |" % (idx + 1, idx, name, theme))
    out.append("| 6 | 5 | sk-window | the window room | 16 x 17 |")
    out.append("| - | %d | sk-desktop | the window room's desktop | 24 x 24 |" % SK_DESKTOP_PICTURE)
    for idx, theme, code in ROOMS:
        m = room_map(code)
        out.append("| %d | %d | room-%s | %s | %d x %d |" % (idx + 1, idx, code.lower().replace(" ", "-"), theme,
                                                            len(m[0]), len(m)))
    out.append("")
    out.append("Themes for `ROOMS`: " + ", ".join('"%s"' % t for t in THEMES) + ".")
    out.append("")
    return "\n".join(out)


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "terrain")
    render(os.path.normpath(out))
    if len(sys.argv) <= 1:
        write(os.path.normpath(os.path.join(HERE, "..", "..", "..", "docs", "room-backgrounds.md")), catalogue())
