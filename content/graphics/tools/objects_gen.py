#!/usr/bin/env python3
"""Writes the object pictures (one SVG per object kind) and their manifest.

Usage: objects_gen.py [OUTDIR]   (default: content/graphics/objects beside this tool)

The picture index is the object's kind. Each picture covers the squares of its
object at 32 px per square; unused squares of L-shaped objects stay transparent.
Animated kinds and the drops carry several patterns laid out left to right.
The catalogue of kinds for room builders is docs/object-kinds.md.
"""

import math
import os
import sys

from world_art import OUT, OW, Sheet, dark, light, mix, n, wave, write

S = 32  # pixels per square

KINDS = {}


def kind(index, name, w, h, purpose, patterns=1, px=None):
    """Register the picture function of one object kind (w x h squares, or px = (width, height))."""

    def reg(fn):
        assert index not in KINDS, index
        KINDS[index] = dict(name=name, w=w, h=h, purpose=purpose, patterns=patterns, fn=fn, px=px)
        return fn

    return reg


# --------------------------------------------------------------------------
# Drops of Tarmello and the other drop-like kinds
# --------------------------------------------------------------------------

AMBER = "#f0a020"


def drop_path(cx, top, bottom, r):
    """Teardrop: point at `top`, round bottom of radius r ending at `bottom`."""
    cy = bottom - r
    return ("M%s,%s C%s,%s %s,%s %s,%s A%s,%s 0 1 1 %s,%s C%s,%s %s,%s %s,%s Z" % (
        n(cx), n(top), n(cx + r * 0.35), n(top + (cy - top) * 0.45), n(cx + r), n(cy - r * 0.55),
        n(cx + r), n(cy), n(r), n(r), n(cx - r), n(cy), n(cx - r), n(cy - r * 0.55),
        n(cx - r * 0.35), n(top + (cy - top) * 0.45), n(cx), n(top)))


def glow(s, cx, cy, r):
    g = s.rad([(0, "#fff3b0", 0.95), (0.45, "#ffd35a", 0.55), (1, "#ffb000", 0)])
    s.circle(cx, cy, r, g, stroke=None)


def sparkle(s, x, y, r):
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        n(x), n(y - r), n(x), n(y), n(x + r), n(y), n(x), n(y), n(x), n(y + r),
        n(x), n(y), n(x - r), n(y), n(x), n(y), n(x), n(y - r))
    s.path(d, "#ffffff", stroke="#fff1a8", sw=0.6)


@kind(0, "drop", 1, 1, "a drop of Tarmello: covers a lift zone; burns next to fire", patterns=2)
def k_drop(s):
    for p in range(2):
        s.pattern(p)
        if p == 1:
            glow(s, 16, 19, 16)
        s.shadow(16, 28.5, 9.5, 2.6)
        body = s.rad([(0, "#ffe9a0"), (0.35, "#ffc94a" if p else "#f7b53a"), (0.8, AMBER if p == 0 else "#f6a91e"),
                      (1, "#b8650a")], 0.5, 0.62, 0.6, 0.38, 0.45)
        s.path(drop_path(16, 3, 28, 10.5), body)
        s.shine(12.2, 17.5, 2.4, 4.2, rot=20, op=0.85)
        s.circle(13.6, 11.8, 1.1, "#ffffff", stroke=None, extra='opacity="0.8"')
        s.path("M21,21 Q22,24.5 18.5,26", None, stroke="#ffe7a6", sw=1.2, extra='opacity="0.7"')
        if p == 1:
            sparkle(s, 24.5, 7.5, 4)
            sparkle(s, 6.5, 25, 2.6)


@kind(24, "sturdy drop", 1, 1,
      "a sturdy drop of Tarmello in an iron hoop: covers a lift zone, never burns", patterns=2)
def k_sturdy(s):
    for p in range(2):
        s.pattern(p)
        if p == 1:
            glow(s, 16, 19, 16)
        s.shadow(16, 29, 11, 2.6)
        body = s.rad([(0, "#ffd98a"), (0.4, "#e99a2a" if p == 0 else "#f6b13a"), (0.85, "#c2670e"), (1, "#8a4306")],
                     0.5, 0.62, 0.6, 0.38, 0.45)
        d = drop_path(16, 2.5, 28.5, 12)
        s.path(d, body, sw=2.2)
        clip = s.clip("sturdy", '<path d="%s"/>' % d)
        # riveted iron hoop around the belly
        s.add('<g clip-path="%s">' % clip)
        s.rect(2, 17, 28, 5.5, s.lin("#c9cdd2", "#5f666e"), stroke=OUT, sw=1.2)
        s.end()
        for x in (8, 16, 24):
            s.circle(x, 19.8, 1.1, "#eef1f4", stroke="#40454a", sw=0.6)
        s.shine(11.5, 12.5, 2, 3.5, rot=25, op=0.8)
        s.circle(13.8, 8.2, 0.9, "#ffffff", stroke=None, extra='opacity="0.8"')
        if p == 1:
            sparkle(s, 25, 6.5, 4)
            sparkle(s, 5.5, 26, 2.6)


@kind(12, "wax bead", 1, 1,
      "a bead of beeswax with a wick: pushed like a drop, covers no lift zone, catches fire")
def k_wax(s):
    s.pattern(0)
    s.shadow(16, 28, 11, 2.6)
    s.path("M5,21 C5,12 10,8 16,8 C22,8 27,12 27,21 C27,26 22,28 16,28 C10,28 5,26 5,21 Z",
           s.rad([(0, "#fffbe8"), (0.5, "#f4e2a6"), (1, "#c9a95a")], 0.5, 0.55, 0.6, 0.35, 0.35))
    s.path("M16,8.5 Q15,5 17,3", None, stroke=OUT, sw=1.6)
    s.path("M9,22 Q10,25 14,26", None, stroke="#fffaf0", sw=1.2, extra='opacity="0.8"')
    s.shine(11, 14, 2, 3.4, rot=35, op=0.8)


def flame(s, f, cx, base, height, width):
    """A flickering flame; f in 0..7."""
    a, b, c = wave(f, 8), wave(f, 8, 0.33), wave(f, 8, 0.6)
    top = base - height - 2 * a
    tip = cx + 2.2 * b
    outer = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        n(cx - width), n(base), n(cx - width - 2), n(base - height * 0.45), n(cx - width * 0.6 + c), n(base - height * 0.7),
        n(cx - width * 0.45 + c), n(base - height * 0.62 - 2 * c),
        n(cx - width * 0.2), n(base - height * 0.8), n(tip - 2), n(top + 4), n(tip), n(top),
        n(tip + 3), n(top + 6), n(cx + width + 1.5 * a), n(base - height * 0.55), n(cx + width), n(base),
        n(cx + width * 0.4), n(base + 2.5), n(cx - width * 0.4), n(base + 2.5), n(cx - width), n(base)))
    s.path(outer, s.lin("#ffcf3a", "#e0400e", 0, 0, 0, 1, mid="#ff8a1a"), stroke="#7a2208", sw=1.3)
    h2, w2 = height * 0.6, width * 0.55
    inner = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        n(cx - w2), n(base), n(cx - w2 - 1), n(base - h2 * 0.6), n(cx + b), n(base - h2 * 0.8), n(cx + 1.2 * b), n(base - h2 - a),
        n(cx + w2 + 1), n(base - h2 * 0.5), n(cx + w2 + 1), n(base - 2), n(cx + w2), n(base),
        n(cx), n(base + 2), n(cx - w2), n(base + 1), n(cx - w2), n(base)))
    s.path(inner, s.lin("#fffbe0", "#ffd23a"), stroke=None)


@kind(11, "fire", 1, 1, "fire: turns every drop, wax bead or flytrap next to it into fire", patterns=8)
def k_fire(s):
    for f in range(8):
        s.pattern(f)
        s.shadow(16, 28.5, 11, 2.8, op=0.3)
        # glowing embers of what burned
        s.ellipse(16, 26, 10.5, 3.6, s.lin("#5a2a14", "#2a140a"), sw=1.2)
        for i, (x, y) in enumerate(((10, 26), (16, 27), (22, 26), (13, 24.5), (19, 24.6))):
            on = (f + i) % 3 != 0
            s.circle(x, y, 1.3, "#ffb13a" if on else "#c4501a", stroke=None)
        flame(s, f, 16, 25, 19, 8.5)
        # a spark rising
        sy = 12 - (f % 4) * 2.5
        s.circle(7 + (f % 2) * 17 + wave(f, 8) * 1.5, sy, 0.9, "#ffe27a", stroke=None,
                 extra='opacity="%s"' % n(1 - (f % 4) / 4))


@kind(13, "flytrap", 1, 1,
      "a hungry flytrap: catches any ant that steps next to it (not Gorandic); burns", patterns=8)
def k_flytrap(s):
    for f in range(8):
        s.pattern(f)
        s.shadow(16, 29, 11, 2.6)
        # pot leaves
        s.path("M16,29 C9,29 4,26 3,21 C8,21 13,24 16,29 Z", s.shade("#5aa03a"), sw=1.2)
        s.path("M16,29 C23,29 28,26 29,21 C24,21 19,24 16,29 Z", s.shade("#4f9434"), sw=1.2)
        s.path("M16,29 Q15.5,24 16,20", None, stroke=OUT, sw=3.2)
        s.path("M16,29 Q15.5,24 16,20", None, stroke="#6cb043", sw=1.6)
        # jaws opening and closing: two shells hinged at the bottom of the head
        t = (f % 8) / 8.0
        op = 0.5 - 0.5 * math.cos(2 * math.pi * t)  # 0 closed .. 1 open
        ang = 3 + 27 * op
        hx, hy = 16, 21
        tops = []
        for side in (-1, 1):
            r = math.radians(side * ang)
            tx, ty = hx + math.sin(r) * 15, hy - math.cos(r) * 15
            tops.append((tx, ty))
        s.poly([(hx, hy), tops[0], (16, 9), tops[1]], "#d8363a", sw=1.0)
        s.poly([(hx, hy), tops[0], (16, 12), tops[1]], "#a81e2a", stroke=None)
        for side in (-1, 1):
            s.group("rotate(%s %s %s)" % (n(side * ang), hx, hy))
            for k in range(4):
                ty = 7.5 + k * 3.2
                s.path("M%s,%s L%s,%s L%s,%s" % (hx, n(ty), n(hx - side * 3.2), n(ty + 1.2), hx, n(ty + 2.4)),
                       "#fff6dc", stroke=OUT, sw=0.6)
            lobe = "M%s,%s L%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
                hx, hy, hx, 6, n(hx + side * 6), 5, n(hx + side * 10.5), 9, n(hx + side * 10.5), 14,
                n(hx + side * 10), 18, n(hx + side * 5), hy, hx, hy)
            s.path(lobe, s.shade("#7cc04a"), sw=1.3)
            s.path("M%s,%s C%s,%s %s,%s %s,%s" % (n(hx + side * 8.5), 12, n(hx + side * 8), 16, n(hx + side * 5), 18.5,
                                               n(hx + side * 2), 19), None, stroke="#a6dc6a", sw=1, extra='opacity="0.8"')
            ex = hx + side * 5.5
            s.circle(ex, 10.5, 1.9, "#ffffff", stroke=OUT, sw=0.7)
            s.circle(ex - side * 0.5, 10.8, 0.9, OUT, stroke=None)
            s.end()


@kind(22, "walking beetle", 1, 1, "a beetle that takes a step of its own after every ant step")
def k_beetle(s):
    s.pattern(0)
    s.shadow(16, 28, 10, 2.4)
    for side in (-1, 1):
        for k, y in enumerate((12, 17, 22)):
            x0 = 16 + side * 6
            s.polyline([(x0, y), (16 + side * 12, y - 3 + k * 2), (16 + side * 14, y + k * 2)], sw=1.3)
    s.path("M13,7 Q11,3 8,3", None, sw=1.1)
    s.path("M19,7 Q21,3 24,3", None, sw=1.1)
    s.ellipse(16, 8.5, 5, 3.8, s.shade("#2f3640"), sw=1.3)
    body = s.rad([(0, "#7fd0a0"), (0.5, "#2f8a5a"), (1, "#154830")], 0.5, 0.5, 0.6, 0.35, 0.3)
    s.ellipse(16, 18, 9, 10.5, body, sw=1.5)
    s.line(16, 8.5, 16, 28.3, stroke=OUT, sw=1.1)
    s.circle(12.2, 16, 1.4, "#1b5c3a", stroke=None)
    s.circle(19.8, 21, 1.4, "#1b5c3a", stroke=None)
    s.shine(11.5, 13, 1.6, 3.6, rot=20, op=0.7)
    s.circle(13.8, 7.3, 1.1, "#ffffff", stroke=OUT, sw=0.5)
    s.circle(18.2, 7.3, 1.1, "#ffffff", stroke=OUT, sw=0.5)


# --------------------------------------------------------------------------
# Crates, stones, logs, leaves
# --------------------------------------------------------------------------

WOOD = "#c98a45"


def crate(s, w, h):
    W, H = w * S, h * S
    s.rect(1.5, 1.5, W - 3, H - 3, s.lin("#e0a860", "#a86a2c", 0.2, 0, 0.8, 1), rx=2.5, sw=1.6)
    # planks
    inner_h = H - 9
    rows = max(2, h * 2)
    for i in range(1, rows):
        y = 4.5 + inner_h * i / rows
        s.line(5, y, W - 5, y, stroke=dark(WOOD, 0.35), sw=0.9)
    # frame
    s.rect(1.5, 1.5, W - 3, H - 3, None, rx=2.5, sw=1.6)
    s.rect(4.5, 4.5, W - 9, H - 9, None, rx=1, stroke=dark(WOOD, 0.45), sw=1.1)
    s.line(5, H - 5, W - 5, 5, stroke=dark(WOOD, 0.45), sw=3.4)
    s.line(5, H - 5, W - 5, 5, stroke="#d9a05a", sw=1.8)
    for x, y in ((3.2, 3.2), (W - 3.2, 3.2), (3.2, H - 3.2), (W - 3.2, H - 3.2)):
        s.circle(x, y, 0.9, "#5b4636", stroke=None)
    s.rect(2.5, 2.5, W - 5, 1.2, "#ffffff", stroke=None, extra='opacity="0.35"')


@kind(1, "crate", 1, 1, "a wooden crate")
def k_crate1(s):
    s.pattern(0)
    crate(s, 1, 1)


@kind(2, "long crate", 2, 1, "a wooden crate two squares wide")
def k_crate2(s):
    s.pattern(0)
    crate(s, 2, 1)


@kind(3, "tall crate", 1, 2, "a wooden crate two squares tall")
def k_crate3(s):
    s.pattern(0)
    crate(s, 1, 2)


@kind(4, "big crate", 2, 2, "a big wooden crate")
def k_crate4(s):
    s.pattern(0)
    crate(s, 2, 2)


def stone(s, pts, c="#9a958c"):
    s.poly(pts, s.rad([(0, light(c, 0.45)), (0.6, c), (1, dark(c, 0.3))], 0.45, 0.4, 0.7, 0.35, 0.3), sw=1.5)


@kind(5, "stone", 1, 1, "a grey stone")
def k_stone(s):
    s.pattern(0)
    s.shadow(16, 27.5, 13, 3)
    stone(s, [(4, 22), (5, 13), (11, 6.5), (20, 5.5), (27, 10), (29, 19), (25, 26.5), (12, 27.5)])
    s.polyline([(14, 13), (17, 17), (16, 21)], stroke=dark("#9a958c", 0.35), sw=1)
    s.shine(11, 11, 2.6, 1.4, rot=-35, op=0.55)


@kind(6, "boulder", 2, 2, "a big boulder")
def k_boulder(s):
    s.pattern(0)
    s.shadow(32, 57, 28, 5)
    stone(s, [(5, 46), (4, 28), (12, 12), (28, 4.5), (46, 7), (59, 20), (60, 40), (52, 56), (30, 59), (12, 56)], "#8f8a82")
    s.polyline([(26, 22), (32, 30), (30, 40), (37, 47)], stroke=dark("#8f8a82", 0.35), sw=1.2)
    s.polyline([(44, 16), (47, 24)], stroke=dark("#8f8a82", 0.35), sw=1.1)
    s.path("M12,46 Q8,50 14,52", None, stroke="#6f9a3a", sw=2.4)  # a bit of moss
    s.shine(20, 16, 6, 2.6, rot=-35, op=0.5)


def log_h(s, W, H=32):
    """A horizontal log filling W x H."""
    y0, y1 = 6, H - 5
    r = (y1 - y0) / 2
    cy = (y0 + y1) / 2
    bark = "#8b5a2b"
    s.shadow(W / 2, H - 3.5, W / 2 - 3, 2.6)
    s.path("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z" % (
        n(6), n(y0), n(W - 7), n(y0), n(r * 0.55), n(r), n(W - 7), n(y1), n(6), n(y1), n(r * 0.55), n(r), n(6), n(y0)),
        s.lin(light(bark, 0.25), dark(bark, 0.3)), sw=1.5)
    for i in range(int(W / 9)):
        x = 10 + i * 9 + (i % 2) * 2
        if x > W - 12:
            break
        yy = y0 + 3 + (i % 3) * 2.5
        s.line(x, yy, x + 5, yy + 0.4, stroke=dark(bark, 0.4), sw=1)
        s.line(x + 2, yy + 8, x + 7, yy + 8.4, stroke=dark(bark, 0.4), sw=1)
    s.ellipse(W - 7, cy, r * 0.55, r, s.rad([(0, "#f2d29a"), (1, "#c9975a")]), sw=1.4)
    s.ellipse(W - 7, cy, r * 0.32, r * 0.6, None, stroke="#a8773f", sw=0.8)
    s.circle(W - 7, cy, 0.9, "#a8773f", stroke=None)
    s.rect(9, y0 + 1.6, W - 20, 1.4, "#ffffff", stroke=None, extra='opacity="0.25"')


@kind(7, "log", 2, 1, "a log lying left to right")
def k_log2(s):
    s.pattern(0)
    log_h(s, 64)


@kind(8, "standing log", 1, 2, "a log lying top to bottom")
def k_log2v(s):
    s.pattern(0)
    s.group("translate(32,0) rotate(90)")
    log_h(s, 64)
    s.end()


@kind(14, "long log", 3, 1, "a long log three squares wide")
def k_log3(s):
    s.pattern(0)
    log_h(s, 96)


def leaf(s, cx, cy, L, W, rot, c="#5fae3a"):
    s.group("rotate(%s %s %s)" % (n(rot), n(cx), n(cy)))
    d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        n(cx - L), n(cy), n(cx - L * 0.4), n(cy - W * 1.2), n(cx + L * 0.5), n(cy - W), n(cx + L), n(cy),
        n(cx + L * 0.5), n(cy + W), n(cx - L * 0.4), n(cy + W * 1.2), n(cx - L), n(cy))
    s.path(d, s.lin(light(c, 0.3), dark(c, 0.25), 0, 0, 1, 1), sw=1.3)
    s.line(cx - L - 2, cy, cx + L * 0.85, cy, stroke=dark(c, 0.35), sw=1)
    for k in range(3):
        x = cx - L * 0.45 + k * L * 0.45
        s.line(x, cy, x + L * 0.28, cy - W * 0.6, stroke=dark(c, 0.3), sw=0.7)
        s.line(x, cy, x + L * 0.28, cy + W * 0.6, stroke=dark(c, 0.3), sw=0.7)
    s.end()


@kind(9, "leaf", 1, 1, "a fresh leaf (Harro's favourite food when its square carries an arrow)")
def k_leaf(s):
    s.pattern(0)
    s.shadow(16, 27.5, 12, 2.4)
    leaf(s, 16, 16, 14, 8.5, -40)


@kind(15, "leaf heap", 2, 1, "a heap of fallen leaves two squares wide")
def k_leafheap(s):
    s.pattern(0)
    s.shadow(32, 28, 28, 3.5)
    leaf(s, 18, 18, 12, 6.5, -15, "#d08a2a")
    leaf(s, 44, 19, 12, 6.5, 20, "#b5532a")
    leaf(s, 31, 15, 13, 7, -50, "#7db03a")
    leaf(s, 22, 23, 11, 6, 35, "#c9a13a")
    leaf(s, 48, 13, 10, 5.5, -60, "#5fae3a")


# --------------------------------------------------------------------------
# Pipes: each end meets the middle of a square edge, so pipes join up
# --------------------------------------------------------------------------

PIPE = "#8fa3b0"


def pipe(s, d, w=15):
    s.path(d, None, stroke=OUT, sw=w + 3, extra='stroke-linecap="butt"')
    s.path(d, None, stroke=dark(PIPE, 0.18), sw=w, extra='stroke-linecap="butt"')
    s.path(d, None, stroke=PIPE, sw=w - 5, extra='stroke-linecap="butt"')
    s.path(d, None, stroke=light(PIPE, 0.5), sw=w * 0.22, extra='stroke-linecap="butt" transform="translate(-2,-2)"')


def flange(s, x, y, vertical):
    if vertical:
        s.rect(x - 10, y - 2.5, 20, 5, s.lin(light(PIPE, 0.3), dark(PIPE, 0.3), 0, 0, 1, 0), rx=1.2, sw=1.2)
    else:
        s.rect(x - 2.5, y - 10, 5, 20, s.lin(light(PIPE, 0.3), dark(PIPE, 0.3)), rx=1.2, sw=1.2)


@kind(16, "pipe, across", 1, 1, "a straight pipe from left to right")
def k_pipe_h(s):
    s.pattern(0)
    pipe(s, "M0,16 L32,16")
    flange(s, 3, 16, False)
    flange(s, 29, 16, False)


@kind(17, "pipe, up and down", 1, 1, "a straight pipe from top to bottom")
def k_pipe_v(s):
    s.pattern(0)
    pipe(s, "M16,0 L16,32")
    flange(s, 16, 3, True)
    flange(s, 16, 29, True)


def elbow(s, a, b):
    """Pipe bend between two edge midpoints a and b (points on the square edge)."""
    s.pattern(0)
    pipe(s, "M%s,%s Q16,16 %s,%s" % (a[0], a[1], b[0], b[1]))
    for (x, y) in (a, b):
        vertical = y in (0, 32)
        fx = x if vertical else (3 if x == 0 else 29)
        fy = y if not vertical else (3 if y == 0 else 29)
        flange(s, fx, fy, vertical)


@kind(18, "pipe bend, right and down", 1, 1, "a pipe bend joining the right and the bottom edge")
def k_elbow_rd(s):
    elbow(s, (32, 16), (16, 32))


@kind(19, "pipe bend, left and down", 1, 1, "a pipe bend joining the left and the bottom edge")
def k_elbow_ld(s):
    elbow(s, (0, 16), (16, 32))


@kind(20, "pipe bend, up and right", 1, 1, "a pipe bend joining the top and the right edge")
def k_elbow_ur(s):
    elbow(s, (16, 0), (32, 16))


@kind(21, "pipe bend, up and left", 1, 1, "a pipe bend joining the top and the left edge")
def k_elbow_ul(s):
    elbow(s, (16, 0), (0, 16))


@kind(23, "long pipe", 3, 1, "a straight pipe three squares wide")
def k_pipe3(s):
    s.pattern(0)
    pipe(s, "M0,16 L96,16")
    for x in (3, 32, 64, 93):
        flange(s, x, 16, False)


@kind(25, "tall pipe", 1, 3, "a straight pipe three squares tall")
def k_pipe3v(s):
    s.pattern(0)
    pipe(s, "M16,0 L16,96")
    for y in (3, 32, 64, 93):
        flange(s, 16, y, True)


# --------------------------------------------------------------------------
# Talking objects
# --------------------------------------------------------------------------


def songbird(s, open_beak):
    s.pattern(0)
    s.shadow(16, 29, 10, 2.4)
    s.line(13, 25, 12, 29, sw=1.4)
    s.line(19, 25, 20, 29, sw=1.4)
    s.path("M5,17 C2,14 1,10 3,8 C6,10 7,13 8,15 Z", s.shade("#e0a030"), sw=1.2)  # tail
    s.ellipse(16, 17, 11, 9.5, s.ball("#f2c230"), sw=1.5)
    s.ellipse(17, 21, 6.5, 4.5, "#fff0b8", stroke=None, extra='opacity="0.85"')
    s.path("M9,16 C11,12 15,13 16,17 C13,18 10,18 9,16 Z", s.shade("#e29a22"), sw=1.1)  # wing
    s.circle(20, 12.5, 2.2, "#ffffff", stroke=OUT, sw=0.8)
    s.circle(20.5, 12.8, 1.1, OUT, stroke=None)
    s.circle(14, 19.5, 1.6, "#ff9a8a", stroke=None, extra='opacity="0.6"')
    if open_beak:
        s.path("M24.5,13 L30.5,10.5 L26,15 Z", "#f07a1a", sw=1.1)
        s.path("M24.5,15.5 L30,18.5 L25,17.5 Z", "#e0601a", sw=1.1)
        s.path("M27,5 q1.5,-2 3,0", None, stroke=OUT, sw=0.9)  # a little note line
        s.circle(27.3, 6.6, 1.2, OUT, stroke=None)
        s.line(28.4, 6.4, 28.4, 2.8, sw=0.8)
    else:
        s.path("M24.5,12.8 L31,15 L24.5,17 Z", "#f07a1a", sw=1.1)


@kind(10, "songbird, singing", 1, 1, "the songbird of the music room with its beak open (talking frame)")
def k_bird_open(s):
    songbird(s, True)


@kind(118, "songbird", 1, 1, "the songbird of the music room, beak closed (its resting picture)")
def k_bird(s):
    songbird(s, False)


@kind(80, "nothing", 1, 1, "no picture: an object drawn only by its arrow cells")
def k_none(s):
    s.pattern(0)


# --------------------------------------------------------------------------
# Furniture
# --------------------------------------------------------------------------

OAK = "#b97a40"
TEAK = "#8e5a32"


@kind(26, "chair", 1, 1, "a wooden chair")
def k_chair(s):
    s.pattern(0)
    s.shadow(16, 29.5, 12, 2.2)
    s.rect(7, 3, 18, 14, s.shade(OAK), rx=2.5)
    s.rect(10, 6, 12, 3, dark(OAK, 0.2), rx=1, stroke=None)
    s.rect(10, 11, 12, 3, dark(OAK, 0.2), rx=1, stroke=None)
    for x in (6.5, 23):
        s.rect(x, 19, 2.6, 10.5, s.shade(TEAK, False), rx=1, sw=1.2)
    s.rect(4.5, 16.5, 23, 4.5, s.shade("#d08a48"), rx=1.5)


@kind(27, "table", 2, 1, "a kitchen table two squares wide")
def k_table2(s):
    s.pattern(0)
    s.shadow(32, 29.5, 28, 2.2)
    for x in (6, 55):
        s.rect(x, 11, 3.4, 18.5, s.shade(TEAK, False), rx=1, sw=1.2)
    s.rect(12, 11, 40, 3, dark(TEAK, 0.2), stroke=None)
    s.rect(2, 5, 60, 7, s.shade(OAK), rx=2)
    s.rect(4, 6.2, 56, 1.2, "#ffffff", stroke=None, extra='opacity="0.3"')


@kind(28, "big table", 2, 2, "a square table with a cloth, seen from above")
def k_table4(s):
    s.pattern(0)
    s.shadow(33, 60, 28, 3)
    s.rect(3, 3, 58, 56, s.shade(OAK), rx=4)
    s.rect(8, 8, 48, 46, s.shade("#e9e2cf"), rx=2, sw=1.2)
    for i in range(1, 6):
        s.line(8 + i * 8, 8, 8 + i * 8, 54, stroke="#d4665a", sw=1.4, extra='opacity="0.55"')
        s.line(8, 8 + i * 7.7, 56, 8 + i * 7.7, stroke="#d4665a", sw=1.4, extra='opacity="0.55"')
    s.ellipse(32, 31, 7, 7, s.ball("#f4f0e6"), sw=1.2)  # a plate
    s.ellipse(32, 31, 4, 4, None, stroke="#c9c1ae", sw=0.8)


@kind(29, "sofa", 3, 1, "a soft sofa three squares wide")
def k_sofa(s):
    s.pattern(0)
    c = "#c0584a"
    s.shadow(48, 29.5, 44, 2.4)
    s.rect(6, 3, 84, 15, s.shade(c), rx=5)
    s.rect(2, 9, 10, 19, s.shade(dark(c, 0.08)), rx=4)
    s.rect(84, 9, 10, 19, s.shade(dark(c, 0.08)), rx=4)
    s.rect(11, 15, 37, 12, s.shade(light(c, 0.12)), rx=3)
    s.rect(48, 15, 37, 12, s.shade(light(c, 0.12)), rx=3)
    for x in (8, 87):
        s.rect(x, 27.5, 3, 3, TEAK, rx=0.5, sw=1)
    s.circle(30, 9, 0.9, dark(c, 0.3), stroke=None)
    s.circle(66, 9, 0.9, dark(c, 0.3), stroke=None)


@kind(30, "wardrobe", 1, 2, "a tall wardrobe")
def k_wardrobe(s):
    s.pattern(0)
    s.shadow(16, 62, 14, 2)
    s.rect(2.5, 2.5, 27, 57, s.shade(TEAK), rx=2)
    s.rect(5, 6, 10, 48, s.shade(light(TEAK, 0.12)), rx=1, sw=1.1)
    s.rect(17, 6, 10, 48, s.shade(light(TEAK, 0.12)), rx=1, sw=1.1)
    s.circle(13.2, 31, 1.1, "#e8c66a", sw=0.7)
    s.circle(18.8, 31, 1.1, "#e8c66a", sw=0.7)
    s.rect(2, 59, 3, 3, OUT, stroke=None)
    s.rect(27, 59, 3, 3, OUT, stroke=None)


@kind(31, "bookshelf", 2, 2, "a bookshelf full of books")
def k_shelf(s):
    s.pattern(0)
    s.shadow(32, 61.5, 29, 2)
    s.rect(2.5, 2.5, 59, 58, s.shade(TEAK), rx=2)
    cols = ["#c0504a", "#4a7ab0", "#e0b040", "#5a9a4a", "#8a5ab0", "#d07a3a", "#3a8a8a"]
    for r in range(3):
        y0 = 6 + r * 18
        s.rect(6, y0, 52, 15, dark(TEAK, 0.35), stroke=None)
        x = 7
        i = r * 3
        while x < 55:
            w = 3.5 + (i * 7 % 4)
            h = 10 + (i * 5 % 5)
            if x + w > 57:
                break
            s.rect(x, y0 + 15 - h, w, h, s.shade(cols[i % len(cols)], False), rx=0.6, sw=0.9)
            x += w + 0.6
            i += 1
        s.rect(4, y0 + 15, 56, 2.5, light(TEAK, 0.15), stroke=None)


@kind(32, "bed", 2, 3, "a bed seen from above")
def k_bed(s):
    s.pattern(0)
    s.rect(3, 3, 58, 90, s.shade(TEAK), rx=4)
    s.rect(6, 6, 52, 84, "#f4efe4", rx=2, sw=1.1)
    s.rect(11, 9, 42, 17, s.shade("#ffffff"), rx=6, sw=1.2)
    s.path("M6,32 L58,32 L58,86 Q58,90 54,90 L10,90 Q6,90 6,86 Z", s.shade("#6a8ec8"), sw=1.3)
    s.path("M6,32 L58,32 L58,38 L6,38 Z", light("#6a8ec8", 0.45), sw=1.1)
    for y in range(46, 88, 10):
        for x in range(13, 50, 12):
            s.circle(x + (y % 20) / 2, y, 1.4, "#ffffff", stroke=None, extra='opacity="0.55"')


@kind(33, "lamp", 1, 1, "a table lamp with a shade")
def k_lamp(s):
    s.pattern(0)
    s.shadow(16, 29, 9, 2)
    s.rect(9, 26, 14, 3, s.shade("#6a5a4a"), rx=1.5, sw=1.2)
    s.rect(14.5, 15, 3, 12, s.shade("#b08a50", False), sw=1.1)
    s.path("M8,16 L11,4 L21,4 L24,16 Z", s.shade("#f2d680"), sw=1.4)
    s.path("M11,7 L21,7", None, stroke="#fff6d0", sw=1)
    s.line(20, 16, 20, 20, sw=0.9)
    s.circle(20, 21, 1, "#d0a050", sw=0.6)


@kind(34, "stool", 1, 1, "a round three-legged stool")
def k_stool(s):
    s.pattern(0)
    s.shadow(16, 29.5, 11, 2)
    s.line(9, 14, 6, 29, sw=3.6)
    s.line(9, 14, 6, 29, stroke=TEAK, sw=2)
    s.line(23, 14, 26, 29, sw=3.6)
    s.line(23, 14, 26, 29, stroke=TEAK, sw=2)
    s.line(16, 15, 16, 28, sw=3.6)
    s.line(16, 15, 16, 28, stroke=dark(TEAK, 0.15), sw=2)
    s.ellipse(16, 12, 12, 5, s.shade("#d08a48"), sw=1.5)
    s.ellipse(16, 11, 9, 2.8, light("#d08a48", 0.2), stroke=None)


# --------------------------------------------------------------------------
# Toys
# --------------------------------------------------------------------------


@kind(35, "ball", 1, 1, "a red and white ball")
def k_ball(s):
    s.pattern(0)
    s.shadow(16, 28.5, 10, 2.4)
    clip = s.clip("ball", '<circle cx="16" cy="15.5" r="12"/>')
    s.circle(16, 15.5, 12, s.ball("#f4f0ea"))
    s.add('<g clip-path="%s">' % clip)
    s.path("M4,12 Q16,20 28,12 L28,20 Q16,28 4,20 Z", s.ball("#e0403a"), stroke=None)
    s.path("M12,2 Q8,15 12,29 L17,29 Q12,15 17,2 Z", s.ball("#3a7ad0"), stroke=None)
    s.end()
    s.circle(16, 15.5, 12, None)
    s.shine(11, 9.5, 3, 1.8, rot=-35, op=0.8)


def letter_path(ch, x, y, sz):
    """A chunky capital as a stroke path (A, B, C, K, O, R, M)."""
    u = sz / 10.0
    P = {
        "A": "M0,10 L5,0 L10,10 M2.3,6 L7.7,6",
        "B": "M1,0 L1,10 L6,10 Q10,10 10,7.5 Q10,5 6,5 L1,5 M1,0 L5.5,0 Q9,0 9,2.5 Q9,5 5.5,5",
        "C": "M9.5,1.5 Q8,0 5.5,0 Q0.5,0 0.5,5 Q0.5,10 5.5,10 Q8,10 9.5,8.5",
        "K": "M1,0 L1,10 M9,0 L1,6 M4,4 L9.5,10",
        "M": "M0.5,10 L0.5,0 L5,6 L9.5,0 L9.5,10",
    }[ch]
    out = []
    num = ""
    tokens = []
    for c in P:
        if c.isalpha():
            if num:
                tokens.append(num)
                num = ""
            tokens.append(c)
        elif c in ", ":
            if num:
                tokens.append(num)
                num = ""
        else:
            num += c
    if num:
        tokens.append(num)
    i = 0
    coords = []
    for t in tokens:
        if t.isalpha():
            out.append(t)
            i = 0
        else:
            v = float(t) * u + (x if i % 2 == 0 else y)
            out.append(n(v) + ("," if i % 2 == 0 else " "))
            i += 1
    return "".join(out)


def block(s, x, y, c, ch):
    s.rect(x + 2, y + 2, 28, 28, s.shade(c), rx=3, sw=1.5)
    s.rect(x + 5, y + 5, 22, 22, None, rx=2, stroke=light(c, 0.45), sw=1.4)
    s.path(letter_path(ch, x + 10, y + 10, 12), None, stroke="#ffffff", sw=2.6)
    s.rect(x + 3.5, y + 3, 25, 1.2, "#ffffff", stroke=None, extra='opacity="0.4"')


@kind(36, "toy block", 1, 1, "a wooden toy block with a letter")
def k_block(s):
    s.pattern(0)
    block(s, 0, 0, "#3a8ad0", "A")


@kind(37, "toy car", 1, 1, "a little toy car")
def k_car(s):
    s.pattern(0)
    s.shadow(16, 27.5, 13, 2.2)
    s.path("M4,22 L4,16 Q4,14 7,14 L10,14 L13,8 Q14,7 16,7 L22,7 Q24,7 25,9 L27,14 Q29,14 29,17 L29,22 Z",
           s.shade("#e0503a"), sw=1.5)
    s.path("M14,13.5 L16,9 L19.5,9 L19.5,13.5 Z", "#bfe4f4", sw=1)
    s.path("M21,13.5 L21,9 L23,9 L25,13.5 Z", "#bfe4f4", sw=1)
    for x in (10, 23):
        s.circle(x, 23, 4, s.ball("#3a3a40"))
        s.circle(x, 23, 1.6, "#cfd4d8", sw=0.7)
    s.rect(27, 16, 2.5, 2, "#ffe28a", stroke=None)


@kind(38, "rubber duck", 1, 1, "a yellow rubber duck")
def k_duck(s):
    s.pattern(0)
    s.shadow(16, 28.5, 12, 2.2)
    s.path("M3,17 Q3,27 15,27 L21,27 Q29,27 29,19 Q29,15 25,16 Q21,17 17,16 Q8,14 3,17 Z", s.ball("#ffd23a"), sw=1.5)
    s.circle(18, 10, 7, s.ball("#ffd23a"))
    s.path("M24,10 Q30,9 30,12 Q27,14 23.5,13 Z", "#f08a20", sw=1.2)
    s.circle(19.5, 8.5, 1.4, OUT, stroke=None)
    s.circle(19.9, 8.1, 0.45, "#ffffff", stroke=None)
    s.path("M8,19 Q12,23 17,20", None, stroke="#e8a820", sw=1.3)
    s.shine(14, 6.5, 2, 1.2, rot=-35, op=0.7)


@kind(39, "toy train", 2, 1, "a toy steam engine two squares wide")
def k_train(s):
    s.pattern(0)
    s.shadow(32, 28, 28, 2.4)
    s.rect(4, 8, 16, 15, s.shade("#3a7ad0"), rx=1.5)  # cab
    s.rect(6, 10, 12, 6, "#bfe4f4", rx=1, sw=1)
    s.rect(2.5, 5.5, 19, 3.5, s.shade("#c0403a"), rx=1, sw=1.2)
    s.rect(19, 12, 32, 11, s.shade("#e05a3a", True), rx=5)  # boiler
    s.rect(40, 4, 6, 9, s.shade("#3a3a40", False), rx=1, sw=1.2)  # chimney
    s.path("M51,15 L60,22 L51,23 Z", "#e0b040", sw=1.2)
    s.rect(3, 22, 55, 3, "#5a4a3a", rx=1, sw=1)
    for x, r in ((12, 5), (30, 4), (44, 4)):
        s.circle(x, 25, r, s.ball("#f0c040"))
        s.circle(x, 25, 1.3, OUT, stroke=None)
    for i, (x, y) in enumerate(((45, 2.5), (49, 1.5))):
        s.circle(x, y, 2 - i * 0.4, "#ffffff", stroke="#c9ccd0", sw=0.6)


@kind(40, "die", 1, 1, "a big die")
def k_die(s):
    s.pattern(0)
    s.shadow(16, 29, 13, 2.2)
    s.rect(3, 3, 26, 26, s.shade("#f7f4ee"), rx=5)
    for x, y in ((9.5, 9.5), (22.5, 9.5), (16, 16), (9.5, 22.5), (22.5, 22.5)):
        s.circle(x, y, 2.3, "#d0343a", stroke=None)
    s.rect(6, 4.5, 20, 1.2, "#ffffff", stroke=None, extra='opacity="0.6"')


@kind(41, "spinning top", 1, 1, "a striped spinning top")
def k_top(s):
    s.pattern(0)
    s.shadow(16, 29.5, 7, 1.8)
    s.path("M4,14 Q4,8 16,8 Q28,8 28,14 Q28,20 16,29 Q4,20 4,14 Z", s.ball("#f0b030"), sw=1.5)
    s.path("M4.5,14 Q16,19 27.5,14 L26.5,17 Q16,22 5.5,17 Z", "#d0403a", stroke=None)
    s.path("M8,11 Q16,14 24,11", None, stroke="#3a7ad0", sw=2)
    s.rect(14.5, 3, 3, 6, s.shade(TEAK, False), rx=1, sw=1.1)
    s.path("M4,14 Q4,8 16,8 Q28,8 28,14 Q28,20 16,29 Q4,20 4,14 Z", None)
    s.shine(10, 11, 2.5, 1.3, rot=-20, op=0.7)


# --------------------------------------------------------------------------
# Books, cups and the writing desk
# --------------------------------------------------------------------------


def book_front(s, x, y, w, h, c):
    s.rect(x + w - 3, y + 1.5, 3, h - 2, "#f4efe0", rx=0.5, sw=1)
    s.rect(x, y, w - 2, h, s.shade(c), rx=1.5)
    s.rect(x + 2.5, y, 2, h, dark(c, 0.2), stroke=None)
    s.rect(x + 7, y + h * 0.25, w - 12, h * 0.22, light(c, 0.5), rx=0.8, stroke=None)


@kind(42, "book", 1, 1, "a closed book standing up")
def k_book(s):
    s.pattern(0)
    s.shadow(16, 29.5, 11, 2)
    book_front(s, 6, 3, 21, 26, "#3a6ab0")


@kind(43, "pile of books", 1, 1, "three books lying on each other")
def k_bookpile(s):
    s.pattern(0)
    s.shadow(16, 29.5, 14, 2)
    for i, (c, x, w) in enumerate((("#c0504a", 3, 26), ("#5a9a4a", 5, 23), ("#e0b040", 2.5, 25))):
        y = 21 - i * 8
        s.rect(x, y, w, 7.5, s.shade(c), rx=1.5, sw=1.3)
        s.rect(x + w - 4.5, y + 1.5, 3.5, 4.5, "#f4efe0", stroke=None)
        s.line(x + 3, y + 3.8, x + w - 8, y + 3.8, stroke=light(c, 0.45), sw=1)


@kind(44, "lying book", 2, 1, "a thick book lying on its side, two squares wide")
def k_booklong(s):
    s.pattern(0)
    s.shadow(32, 29, 29, 2.2)
    s.rect(4, 9, 56, 18, s.shade("#7a4a9a"), rx=2)
    s.rect(8, 12, 48, 1.6, "#f0d070", stroke=None)
    s.rect(8, 22.5, 48, 1.6, "#f0d070", stroke=None)
    s.rect(22, 15, 20, 5, light("#7a4a9a", 0.5), rx=1, stroke=None)
    s.rect(2.5, 6, 59, 4, "#f4efe0", rx=1, sw=1.1)


@kind(45, "open book", 2, 2, "a big open book seen from above")
def k_bookopen(s):
    s.pattern(0)
    s.shadow(32, 58, 28, 3.5)
    s.path("M3,10 L31,8 L33,8 L61,10 L61,56 L33,54 L31,54 L3,56 Z", s.shade("#8a3a2a"), sw=1.5)
    s.path("M6,10 Q18,6 32,11 L32,52 Q18,48 6,52 Z", s.lin("#fffbef", "#e8dfc6", 0, 0, 1, 0), sw=1.2)
    s.path("M58,10 Q46,6 32,11 L32,52 Q46,48 58,52 Z", s.lin("#e8dfc6", "#fffbef", 0, 0, 1, 0), sw=1.2)
    for i in range(7):
        y = 17 + i * 4.5
        s.line(10, y, 28, y + 0.5, stroke="#9a9080", sw=1)
        s.line(36, y + 0.5, 54 - (6 if i == 6 else 0), y, stroke="#9a9080", sw=1)


@kind(46, "mug", 1, 1, "a mug")
def k_mug(s):
    s.pattern(0)
    s.shadow(15, 29, 11, 2.2)
    s.path("M22,11 Q29,11 29,17 Q29,23 22,23", None, sw=4.5)
    s.path("M22,11 Q29,11 29,17 Q29,23 22,23", None, stroke="#e05a4a", sw=2.4)
    s.path("M4,7 L24,7 L23,26 Q23,29 20,29 L8,29 Q5,29 5,26 Z", s.shade("#e05a4a", False), sw=1.5)
    s.ellipse(14, 7, 10, 2.5, "#6a3a1a", sw=1.3)
    s.circle(12, 18, 3.2, "#ffffff", stroke=None, extra='opacity="0.85"')
    s.rect(7, 10, 2, 14, "#ffffff", rx=1, stroke=None, extra='opacity="0.35"')


@kind(47, "teacup", 1, 1, "a teacup on its saucer")
def k_teacup(s):
    s.pattern(0)
    s.ellipse(16, 26, 14, 3.5, s.shade("#f4f0f6"), sw=1.3)
    s.path("M22,13 Q28,13 27,18 Q26,21 21,21", None, sw=3.8)
    s.path("M22,13 Q28,13 27,18 Q26,21 21,21", None, stroke="#f4f0f6", sw=2)
    s.path("M5,12 L25,12 Q25,24 15,25 Q5,24 5,12 Z", s.shade("#f4f0f6", False), sw=1.5)
    s.ellipse(15, 12, 10, 2.4, "#b0602a", sw=1.2)
    s.path("M8,17 Q15,20 22,17", None, stroke="#6a9ad0", sw=1.4)
    for i in range(2):
        s.path("M%d,9 q-2,-3 0,-5 q2,-2 0,-4" % (12 + i * 5), None, stroke="#ffffff", sw=1.2,
               extra='opacity="0.8"')


def pencil(s, W, c="#f2c230"):
    y0, y1 = 9, 23
    s.shadow(W / 2, 28, W / 2 - 4, 2)
    s.path("M%s,%s L%s,%s L3,16 Z" % (n(16), n(y0), n(16), n(y1)), "#f0d6a8", sw=1.3)
    s.path("M8.5,13 L8.5,19 L3,16 Z", "#4a4a50", stroke=None)
    s.rect(15, y0, W - 32, y1 - y0, s.lin(light(c, 0.35), dark(c, 0.2)), sw=1.4)
    s.line(16, 14, W - 17, 14, stroke=dark(c, 0.18), sw=0.9)
    s.line(16, 18.5, W - 17, 18.5, stroke=dark(c, 0.18), sw=0.9)
    s.rect(W - 17, y0 - 0.5, 6, y1 - y0 + 1, s.lin("#e6e9ec", "#8a9096"), sw=1.2)
    s.line(W - 14, y0, W - 14, y1, stroke="#8a9096", sw=0.8)
    s.path("M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        n(W - 11), n(y0), n(W - 7), n(y0), n(W - 3), n(y0), n(W - 3), n(16), n(W - 3), n(y1), n(W - 7), n(y1)),
        s.shade("#f08a9a"), sw=1.3)
    s.line(W - 11, y1, W - 11, y0, sw=1.3)


@kind(48, "pencil", 3, 1, "a long pencil lying left to right")
def k_pencil(s):
    s.pattern(0)
    pencil(s, 96)


@kind(49, "standing pencil", 1, 3, "a long pencil lying top to bottom")
def k_pencilv(s):
    s.pattern(0)
    s.group("translate(32,0) rotate(90)")
    pencil(s, 96, "#5a9ad8")
    s.end()


@kind(51, "eraser", 1, 1, "a rubber eraser")
def k_eraser(s):
    s.pattern(0)
    s.shadow(16, 27, 13, 2.2)
    s.path("M3,13 L20,9 L29,13 L29,21 L12,25.5 L3,21 Z", s.shade("#f4f0ea"), sw=1.4)
    s.path("M3,13 L12,17 L29,13 L29,21 L12,25.5 L3,21 Z", s.shade("#3a7ad0"), sw=1.3)
    s.path("M3,13 L12,17 L12,25.5 L3,21 Z", s.shade("#f08a8a"), sw=1.3)


@kind(52, "ruler", 3, 1, "a wooden ruler three squares wide")
def k_ruler(s):
    s.pattern(0)
    s.shadow(48, 26, 44, 2)
    s.rect(2, 9, 92, 14, s.shade("#e8c27a"), rx=1.5)
    for i in range(0, 44):
        x = 5 + i * 2
        h = 6 if i % 10 == 0 else (4 if i % 5 == 0 else 2.5)
        s.line(x, 9.5, x, 9.5 + h, stroke="#5a3a1a", sw=0.7)
    s.rect(3, 20, 90, 1.2, "#ffffff", stroke=None, extra='opacity="0.3"')


@kind(53, "inkwell", 1, 1, "an inkwell with a feather pen")
def k_ink(s):
    s.pattern(0)
    s.shadow(15, 29, 11, 2.2)
    s.path("M6,16 Q6,12 10,12 L20,12 Q24,12 24,16 L25,26 Q25,29 21,29 L9,29 Q5,29 5,26 Z", s.ball("#2a3a6a"), sw=1.5)
    s.rect(10.5, 8.5, 9, 4, s.shade("#3a3a40"), rx=1, sw=1.2)
    s.path("M16,10 Q20,2 29,1 Q26,6 18,11 Z", s.lin("#ffffff", "#c9c9d6", 0, 0, 1, 1), sw=1.1)
    s.line(16, 10, 26, 3, stroke="#9a9ab0", sw=0.7)
    s.shine(9.5, 17, 1.2, 3, rot=10, op=0.6)


# --------------------------------------------------------------------------
# Food and the kitchen
# --------------------------------------------------------------------------


@kind(54, "apple", 1, 1, "a red apple")
def k_apple(s):
    s.pattern(0)
    s.shadow(16, 29, 11, 2.2)
    s.path("M16,9 C12,6 3,7 4,17 C5,25 10,29 16,27 C22,29 27,25 28,17 C29,7 20,6 16,9 Z", s.ball("#d83a2a"), sw=1.5)
    s.path("M16,10 Q16,5 18,2.5", None, stroke="#6a4a2a", sw=1.8)
    leaf(s, 22, 5, 4.5, 2.8, -25, "#5fae3a")
    s.shine(10, 13, 2.2, 3.5, rot=25, op=0.7)


@kind(55, "cheese", 1, 1, "a wedge of cheese")
def k_cheese(s):
    s.pattern(0)
    s.shadow(16, 28, 13, 2)
    s.path("M3,14 L27,7 L29,14 Z", light("#f4c842", 0.3), sw=1.4)
    s.path("M3,14 L29,14 L29,26 L3,26 Z", s.shade("#f4c842"), sw=1.4)
    for x, y, r in ((8, 19, 2.2), (15, 22, 1.6), (22, 18, 2.6), (26, 23.5, 1.3), (12, 16.2, 1)):
        s.circle(x, y, r, dark("#f4c842", 0.18), stroke=None)


@kind(56, "loaf of bread", 2, 1, "a loaf of bread two squares wide")
def k_bread(s):
    s.pattern(0)
    s.shadow(32, 28.5, 29, 2.6)
    s.path("M5,26 Q2,26 3,19 Q5,7 20,7 L44,7 Q59,7 61,19 Q62,26 59,26 Z", s.shade("#d8953a"), sw=1.5)
    for x in (16, 28, 40, 52):
        s.path("M%d,10 Q%d,16 %d,22" % (x - 3, x + 1, x - 1), None, stroke="#f6d79a", sw=2)
    s.shine(14, 11, 5, 1.5, rot=-10, op=0.4)


@kind(57, "tomato", 1, 1, "a ripe tomato")
def k_tomato(s):
    s.pattern(0)
    s.shadow(16, 28.5, 12, 2.2)
    s.ellipse(16, 17.5, 13, 10.5, s.ball("#e8402a"))
    s.path("M10,8 L14,9.5 L16,5 L18,9.5 L22,8 L20,11 L16,12 L12,11 Z", "#4a9a3a", sw=1)
    s.shine(10, 13.5, 2.6, 1.6, rot=-30, op=0.7)


@kind(58, "cooking pot", 1, 1, "a cooking pot with a lid")
def k_pot(s):
    s.pattern(0)
    s.shadow(16, 29.5, 13, 2.2)
    s.rect(1.5, 14, 4, 3, "#3a3a40", rx=1, sw=1)
    s.rect(26.5, 14, 4, 3, "#3a3a40", rx=1, sw=1)
    s.path("M4,12 L28,12 L27,26 Q27,29 24,29 L8,29 Q5,29 5,26 Z", s.shade("#9aa8b4", False), sw=1.5)
    s.path("M3,12 Q16,5 29,12 Z", s.shade("#b8c4ce"), sw=1.4)
    s.rect(13.5, 4.5, 5, 3, s.shade("#3a3a40"), rx=1.2, sw=1)
    s.rect(8, 15, 2, 11, "#ffffff", rx=1, stroke=None, extra='opacity="0.4"')


@kind(59, "frying pan", 2, 1, "a frying pan two squares wide")
def k_pan(s):
    s.pattern(0)
    s.shadow(22, 27.5, 20, 2.4)
    s.rect(36, 13.5, 26, 5, s.shade("#6a4a2a"), rx=2.5, sw=1.4)
    s.ellipse(21, 16, 19, 12, s.shade("#4a4e56"), sw=1.6)
    s.ellipse(21, 16, 15, 9, s.rad([(0, "#6a707a"), (1, "#2e3238")]), sw=1)
    s.ellipse(18, 15, 6, 4, "#ffffff", sw=0.9)  # a fried egg
    s.circle(18.5, 15, 2.4, s.ball("#f4b020"), sw=0.8)


@kind(60, "honey jar", 1, 1, "a jar of honey")
def k_honey(s):
    s.pattern(0)
    s.shadow(16, 29.5, 11, 2.2)
    s.path("M7,10 L25,10 L26,26 Q26,29 23,29 L9,29 Q6,29 6,26 Z", s.ball("#f0a020"), sw=1.5)
    s.rect(6, 4, 20, 6.5, s.shade("#c0503a"), rx=1.5, sw=1.3)
    s.rect(9, 15, 14, 8, "#fff4d6", rx=1.5, sw=1)
    s.path("M12,19 L14,17 L18,17 L20,19 L18,21 L14,21 Z", None, stroke="#c07a1a", sw=1)
    s.shine(9, 14, 1.2, 3.5, rot=5, op=0.6)


@kind(61, "bottle", 1, 2, "a tall glass bottle")
def k_bottle(s):
    s.pattern(0)
    s.shadow(16, 61, 10, 2)
    s.path("M12.5,4 L19.5,4 L19.5,16 Q26,20 26,28 L26,57 Q26,61 22,61 L10,61 Q6,61 6,57 L6,28 Q6,20 12.5,16 Z",
           s.lin("#8ac89a", "#2a7a4a", 0, 0, 1, 0), sw=1.5, extra='fill-opacity="0.9"')
    s.rect(12, 1.5, 8, 4, s.shade("#b08a50"), rx=1, sw=1.1)
    s.rect(7, 34, 18, 14, "#f4efe0", rx=1, sw=1.1)
    s.line(10, 39, 22, 39, stroke="#c0503a", sw=1.4)
    s.line(10, 43, 19, 43, stroke="#9a9080", sw=1)
    s.rect(9, 22, 2, 10, "#ffffff", rx=1, stroke=None, extra='opacity="0.5"')
    s.rect(9, 50, 2, 7, "#ffffff", rx=1, stroke=None, extra='opacity="0.4"')


# --------------------------------------------------------------------------
# Garden
# --------------------------------------------------------------------------


@kind(62, "flower pot", 1, 1, "a clay pot with a red flower")
def k_flowerpot(s):
    s.pattern(0)
    s.shadow(16, 29.5, 10, 2)
    s.path("M16,18 Q15,12 16,8", None, stroke="#3a7a2a", sw=1.8)
    leaf(s, 11, 14, 4.5, 2.6, 30, "#5fae3a")
    leaf(s, 21, 13, 4.5, 2.6, -30, "#5fae3a")
    for i in range(6):
        a = i * math.pi / 3
        s.circle(16 + 3.8 * math.cos(a), 7 + 3.8 * math.sin(a), 2.6, s.ball("#e0503a"), sw=1)
    s.circle(16, 7, 2, "#f4d040", sw=0.9)
    s.path("M6,18 L26,18 L23,29 L9,29 Z", s.shade("#c8683a", False), sw=1.5)
    s.rect(5, 17, 22, 4, s.shade("#d8784a"), rx=1, sw=1.3)


@kind(63, "mushroom", 1, 1, "a red toadstool with white spots")
def k_mushroom(s):
    s.pattern(0)
    s.shadow(16, 29.5, 10, 2)
    s.path("M11,17 Q10,26 9,29 L23,29 Q22,26 21,17 Z", s.shade("#f4ecd8", False), sw=1.4)
    s.path("M2,18 Q2,4 16,4 Q30,4 30,18 Q16,21 2,18 Z", s.ball("#d8302a"), sw=1.5)
    for x, y, r in ((9, 11, 2.4), (17, 8, 2), (23, 13, 2.2), (14, 15, 1.4), (26, 17, 1.1)):
        s.circle(x, y, r, "#fff6e8", stroke=None)


@kind(64, "acorn", 1, 1, "an acorn")
def k_acorn(s):
    s.pattern(0)
    s.shadow(16, 29.5, 8, 1.8)
    s.path("M7,13 Q7,27 16,29 Q25,27 25,13 Z", s.ball("#c8843a"), sw=1.5)
    s.path("M4,14 Q4,5 16,5 Q28,5 28,14 Q16,17 4,14 Z", s.shade("#7a5a3a"), sw=1.5)
    for i in range(5):
        s.line(7 + i * 4.5, 8, 6 + i * 4.5, 14, stroke=dark("#7a5a3a", 0.35), sw=0.8)
    s.path("M16,5 Q16,2 19,1", None, stroke="#5a3a1a", sw=1.8)
    s.shine(11.5, 19, 1.3, 3, rot=10, op=0.55)


@kind(65, "pine cone", 1, 1, "a pine cone")
def k_cone(s):
    s.pattern(0)
    s.shadow(16, 29.5, 8, 1.8)
    s.path("M16,3 Q26,8 25,18 Q23,28 16,29.5 Q9,28 7,18 Q6,8 16,3 Z", s.shade("#9a6a3a"), sw=1.5)
    for r in range(5):
        y = 7 + r * 4.5
        cnt = 3 if r in (0, 4) else 4
        for k in range(cnt):
            x = 16 + (k - (cnt - 1) / 2) * 4.4
            s.path("M%s,%s q2.2,3 4.4,0" % (n(x - 2.2), n(y)), None, stroke=dark("#9a6a3a", 0.45), sw=1)


@kind(66, "snail shell", 1, 1, "an empty snail shell")
def k_shell(s):
    s.pattern(0)
    s.shadow(16, 28.5, 12, 2)
    s.circle(16, 16, 12, s.ball("#e0b070"))
    d = "M16,16"
    for i in range(1, 30):
        a = i * 0.42
        r = 0.42 * i
        d += " L%s,%s" % (n(16 + r * math.cos(a)), n(16 + r * math.sin(a)))
    s.path(d, None, stroke="#8a5a2a", sw=1.4)
    s.shine(10, 10, 2.4, 1.4, rot=-40, op=0.65)


@kind(67, "daisy", 1, 1, "a daisy flower")
def k_daisy(s):
    s.pattern(0)
    s.shadow(16, 29, 10, 2)
    s.path("M16,29 Q14,22 16,16", None, stroke="#3a7a2a", sw=2)
    leaf(s, 10, 24, 5, 2.5, 25, "#5fae3a")
    for i in range(10):
        a = i * math.pi / 5
        s.ellipse(16 + 6.5 * math.cos(a), 13 + 6.5 * math.sin(a), 4, 2, "#ffffff", sw=0.9,
                  extra='transform="rotate(%s %s %s)"' % (n(math.degrees(a)), n(16 + 6.5 * math.cos(a)),
                                                            n(13 + 6.5 * math.sin(a))))
    s.circle(16, 13, 3.6, s.ball("#f4c020"), sw=1.1)


# --------------------------------------------------------------------------
# Bathroom
# --------------------------------------------------------------------------


@kind(68, "soap", 1, 1, "a bar of soap with bubbles")
def k_soap(s):
    s.pattern(0)
    s.shadow(16, 27, 13, 2)
    s.rect(3, 12, 26, 14, s.shade("#f0a0c0"), rx=6)
    s.rect(7, 14, 18, 4, light("#f0a0c0", 0.45), rx=2, stroke=None)
    for x, y, r in ((8, 8, 3), (14, 5, 2), (20, 8, 2.5), (25, 4, 1.6)):
        s.circle(x, y, r, s.rad([(0, "#ffffff", 0.2), (0.8, "#dff0ff", 0.5), (1, "#9ac8e8", 0.9)]), stroke="#7aa8c8",
                 sw=0.7)
        s.circle(x - r * 0.35, y - r * 0.35, r * 0.25, "#ffffff", stroke=None)


@kind(69, "sponge", 1, 1, "a bath sponge")
def k_sponge(s):
    s.pattern(0)
    s.shadow(16, 28, 13, 2)
    s.rect(3, 8, 26, 19, s.shade("#f4d040"), rx=4)
    for x, y, r in ((8, 13, 1.6), (14, 19, 1.2), (21, 12, 1.8), (25, 21, 1.3), (9, 22, 1.2), (17, 14, 0.9)):
        s.circle(x, y, r, dark("#f4d040", 0.2), stroke=None)


@kind(70, "toothbrush", 2, 1, "a toothbrush two squares wide")
def k_toothbrush(s):
    s.pattern(0)
    s.shadow(32, 26, 28, 2)
    s.path("M4,17 Q4,14 8,14 L44,15 L60,12 Q62,12 62,14 L62,18 Q62,20 60,20 L44,19 L8,20 Q4,20 4,17 Z",
           s.shade("#3a9ad0"), sw=1.4)
    s.rect(47, 5, 13, 8, s.lin("#ffffff", "#c9dce8"), rx=1.5, sw=1.1)
    for x in range(49, 59, 3):
        s.line(x, 6, x, 12, stroke="#9ab8cc", sw=0.8)
    s.rect(10, 15.5, 28, 1.2, "#ffffff", stroke=None, extra='opacity="0.5"')


@kind(71, "towel", 1, 1, "a folded towel")
def k_towel(s):
    s.pattern(0)
    s.shadow(16, 28, 14, 2)
    for i, c in enumerate(("#4aa8a0", "#f0f0e8", "#e06a5a")):
        y = 19 - i * 6.5
        s.rect(3, y, 26, 8, s.shade(c), rx=3.5, sw=1.3)
        s.line(6, y + 4, 26, y + 4, stroke=dark(c, 0.12), sw=0.8)


@kind(72, "shampoo", 1, 1, "a bottle of shampoo")
def k_shampoo(s):
    s.pattern(0)
    s.shadow(16, 29.5, 10, 2)
    s.rect(7, 9, 18, 20.5, s.shade("#8a5ac8", False), rx=4)
    s.rect(11, 4, 10, 5.5, s.shade("#f4f0ea"), rx=1.2, sw=1.2)
    s.rect(19, 2, 6, 3, "#f4f0ea", rx=1, sw=1)
    s.rect(10, 15, 12, 9, "#f4efe0", rx=1.5, sw=1)
    s.circle(16, 19.5, 2.3, "#6ab0e0", stroke=None)
    s.rect(8.5, 11, 1.6, 15, "#ffffff", rx=0.8, stroke=None, extra='opacity="0.4"')


# --------------------------------------------------------------------------
# Station
# --------------------------------------------------------------------------


@kind(73, "suitcase", 2, 1, "a travel suitcase two squares wide")
def k_suitcase(s):
    s.pattern(0)
    s.shadow(32, 29.5, 29, 2)
    s.path("M24,9 L24,5 Q24,3 26,3 L38,3 Q40,3 40,5 L40,9", None, sw=4)
    s.path("M24,9 L24,5 Q24,3 26,3 L38,3 Q40,3 40,5 L40,9", None, stroke="#6a4a2a", sw=2)
    s.rect(3, 8, 58, 21, s.shade("#b0603a"), rx=3.5)
    for x in (14, 50):
        s.rect(x - 2, 8, 4, 21, s.shade("#6a4a2a", False), sw=1)
    s.rect(29, 11, 6, 4, "#e8c66a", rx=0.8, sw=0.9)
    s.circle(40, 20, 4, "#f4efe0", sw=0.9)
    s.rect(5, 10, 54, 1.4, "#ffffff", stroke=None, extra='opacity="0.3"')


@kind(74, "bench", 3, 1, "a station bench three squares wide")
def k_bench(s):
    s.pattern(0)
    s.shadow(48, 29.5, 44, 2)
    for x in (10, 84):
        s.rect(x, 18, 3, 11.5, s.shade("#3a3a40", False), sw=1.1)
    s.rect(4, 3, 88, 5, s.shade("#5a8a4a"), rx=1.5, sw=1.3)
    s.rect(4, 9.5, 88, 5, s.shade("#5a8a4a"), rx=1.5, sw=1.3)
    s.rect(2, 16, 92, 4, s.shade("#4a7a3a"), rx=1.5, sw=1.3)
    for x in (10, 84):
        s.rect(x - 1, 2, 4, 19, "#3a3a40", rx=1, stroke=None)


@kind(75, "trunk", 2, 2, "a big travel trunk with straps")
def k_trunk(s):
    s.pattern(0)
    s.shadow(32, 60.5, 29, 2.5)
    s.rect(3, 12, 58, 47, s.shade("#4a6a9a"), rx=3)
    s.path("M3,22 Q3,6 32,6 Q61,6 61,22 Z", s.shade("#5a7aaa"), sw=1.5)
    for x in (15, 49):
        s.rect(x - 3, 6.5, 6, 52.5, s.shade("#8a5a3a", False), sw=1.1)
        s.rect(x - 3.5, 30, 7, 5, "#e8c66a", rx=0.8, sw=0.9)
    s.rect(28, 20, 8, 7, "#e8c66a", rx=1, sw=1)
    s.line(3, 22, 61, 22, sw=1.3)


# --------------------------------------------------------------------------
# Gym
# --------------------------------------------------------------------------


@kind(76, "dumbbell", 2, 1, "a dumbbell two squares wide")
def k_dumbbell(s):
    s.pattern(0)
    s.shadow(32, 28, 28, 2)
    s.rect(12, 13.5, 40, 5, s.lin("#e6e9ec", "#7a8088"), rx=2, sw=1.2)
    for x in (4, 12, 46, 54):
        w = 7 if x in (4, 54) else 6
        h = 20 if x in (12, 46) else 15
        s.rect(x - (1 if x == 54 else 0), 16 - h / 2, w, h, s.shade("#3a3e46", False), rx=2, sw=1.3)


@kind(77, "medicine ball", 1, 1, "a heavy leather medicine ball")
def k_medball(s):
    s.pattern(0)
    s.shadow(16, 29, 12, 2.4)
    s.circle(16, 16, 12.5, s.ball("#8a4a2a"))
    s.path("M4,16 Q16,10 28,16", None, stroke=dark("#8a4a2a", 0.4), sw=1.2)
    s.path("M16,3.5 Q11,16 16,28.5", None, stroke=dark("#8a4a2a", 0.4), sw=1.2)
    s.shine(10.5, 10, 3, 1.8, rot=-35, op=0.5)


@kind(78, "gym mat", 2, 2, "a soft blue gym mat seen from above")
def k_mat(s):
    s.pattern(0)
    s.rect(3, 3, 58, 58, s.shade("#4a7ac8"), rx=5, sw=1.6)
    s.rect(7, 7, 50, 50, None, rx=3, stroke=light("#4a7ac8", 0.4), sw=1.4, extra='stroke-dasharray="3 2.5"')
    s.line(3, 32, 61, 32, stroke=dark("#4a7ac8", 0.3), sw=1.2)
    s.rect(6, 5, 52, 2, "#ffffff", stroke=None, extra='opacity="0.3"')


@kind(79, "training cone", 1, 1, "an orange training cone")
def k_tcone(s):
    s.pattern(0)
    s.shadow(16, 29, 13, 2.2)
    s.rect(3, 25, 26, 4, s.shade("#e8702a"), rx=1.5, sw=1.3)
    s.path("M13,3 L19,3 L26,25.5 L6,25.5 Z", s.lin("#ffa050", "#c8501a", 0, 0, 1, 0), sw=1.5)
    s.path("M10.6,11 L21.4,11 L22.9,16 L9.1,16 Z", "#f4f0ea", stroke=None)


# --------------------------------------------------------------------------
# Police station
# --------------------------------------------------------------------------


@kind(81, "police cap", 1, 1, "a police officer's cap")
def k_cap(s):
    s.pattern(0)
    s.shadow(16, 28, 13, 2)
    s.path("M4,17 Q3,6 16,5 Q29,6 28,17 Z", s.shade("#2a3a6a"), sw=1.5)
    s.rect(4, 16, 24, 5, s.shade("#1a2444"), rx=1, sw=1.3)
    s.path("M5,21 Q16,29 27,21 Z", s.shade("#141a2a"), sw=1.3)
    s.path("M16,8.5 L19,10.5 L18,14 L14,14 L13,10.5 Z", "#f0c040", sw=0.9)


@kind(82, "filing cabinet", 1, 2, "a grey filing cabinet")
def k_cabinet(s):
    s.pattern(0)
    s.shadow(16, 62, 14, 2)
    s.rect(3, 2.5, 26, 58.5, s.shade("#9aa4ac"), rx=2)
    for i in range(3):
        y = 6 + i * 18.3
        s.rect(5.5, y, 21, 16, s.shade("#b0bac2"), rx=1, sw=1.1)
        s.rect(12, y + 3, 8, 2.4, "#5a646c", rx=1, stroke=None)
        s.rect(10.5, y + 8, 11, 4, "#f4efe0", rx=0.5, sw=0.7)


@kind(83, "road barrier", 3, 1, "a striped road barrier three squares wide")
def k_barrier(s):
    s.pattern(0)
    s.shadow(48, 29.5, 44, 2)
    for x in (10, 84):
        s.rect(x - 2, 16, 4, 13, s.shade("#5a5e66", False), sw=1.1)
        s.rect(x - 6, 27, 12, 2.5, "#3a3e46", rx=1, sw=1)
    clip = s.clip("barrier", '<rect x="3" y="6" width="90" height="11" rx="2"/>')
    s.rect(3, 6, 90, 11, "#f4f0ea", rx=2, stroke=None)
    s.add('<g clip-path="%s">' % clip)
    for i in range(10):
        x = -4 + i * 11
        s.poly([(x, 17), (x + 5.5, 6), (x + 11, 6), (x + 5.5, 17)], "#d8302a", stroke=None)
    s.end()
    s.rect(3, 6, 90, 11, None, rx=2, sw=1.5)
    s.circle(48, 4, 2.6, s.ball("#f4a020"), sw=1)


# --------------------------------------------------------------------------
# Workshop
# --------------------------------------------------------------------------

STEEL = "#a8b0b8"


@kind(84, "spanner", 2, 1, "a spanner two squares wide")
def k_spanner(s):
    s.pattern(0)
    s.shadow(32, 27, 28, 2)
    steel = s.lin(light(STEEL, 0.3), dark(STEEL, 0.3))
    s.path("M14,13.5 L52,13.5 L52,18.5 L14,18.5 Z", steel, sw=1.3)
    # open jaw: a thick C opening to the left
    jaw = "M4.5,10.5 A8,8 0 1 1 4.5,21.5"
    s.path(jaw, None, stroke=OUT, sw=7.5, extra='stroke-linecap="butt"')
    s.path(jaw, None, stroke=STEEL, sw=4.5, extra='stroke-linecap="butt"')
    s.path("M6,10 A7,7 0 0 1 16,9.5", None, stroke=light(STEEL, 0.5), sw=1.2)
    # ring end
    s.circle(55, 16, 7, steel, sw=1.3)
    s.poly([(55 + 3.6 * math.cos(a * math.pi / 3), 16 + 3.6 * math.sin(a * math.pi / 3)) for a in range(6)],
           "#5a6068", sw=0.8)
    s.rect(16, 14.5, 32, 1.2, "#ffffff", stroke=None, extra='opacity="0.5"')


@kind(85, "hammer", 2, 1, "a hammer two squares wide")
def k_hammer(s):
    s.pattern(0)
    s.shadow(32, 28, 28, 2)
    s.rect(4, 13, 44, 6.5, s.shade("#c88a4a"), rx=3, sw=1.3)
    s.rect(44, 4, 11, 23, s.shade("#5a6068", False), rx=1.5, sw=1.4)
    s.path("M55,6 L61,8 L61,13 L55,13 Z", s.shade("#4a5058"), sw=1.2)
    s.rect(6, 14, 12, 4.5, "#3a3a40", rx=2, stroke=None, extra='opacity="0.6"')


@kind(86, "nut", 1, 1, "a big hexagonal nut")
def k_nut(s):
    s.pattern(0)
    s.shadow(16, 28.5, 12, 2.2)
    pts = [(16 + 13 * math.cos(a * math.pi / 3 + math.pi / 6), 15.5 + 13 * math.sin(a * math.pi / 3 + math.pi / 6))
           for a in range(6)]
    s.poly(pts, s.lin(light(STEEL, 0.35), dark(STEEL, 0.35), 0, 0, 1, 1), sw=1.5)
    s.circle(16, 15.5, 5.5, s.rad([(0, "#3a3e46"), (1, "#6a7078")]), sw=1.3)
    s.path("M9,8 L16,4.5 L23,8", None, stroke="#ffffff", sw=1.1, extra='opacity="0.6"')


def gear(s, cx, cy, r, teeth, c="#c8a03a"):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r if (i % 4) in (0, 1) else r * 0.8
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    s.poly(pts, s.ball(c), sw=1.4)
    s.circle(cx, cy, r * 0.55, None, stroke=dark(c, 0.3), sw=1)
    s.circle(cx, cy, r * 0.2, "#3a3e46", sw=1)


@kind(87, "gear", 1, 1, "a brass gear wheel")
def k_gear(s):
    s.pattern(0)
    s.shadow(16, 29, 12, 2)
    gear(s, 16, 15.5, 13.5, 8)


@kind(88, "big gear", 2, 2, "a big brass gear wheel")
def k_biggear(s):
    s.pattern(0)
    s.shadow(32, 60, 26, 3)
    gear(s, 32, 31, 28.5, 14)
    for a in range(5):
        x = 32 + 10.5 * math.cos(a * 2 * math.pi / 5)
        y = 31 + 10.5 * math.sin(a * 2 * math.pi / 5)
        s.circle(x, y, 3, dark("#c8a03a", 0.35), stroke=None)


@kind(89, "brick", 2, 1, "a red brick two squares wide")
def k_brick(s):
    s.pattern(0)
    s.shadow(32, 29, 29, 2)
    s.rect(2.5, 7, 59, 20, s.shade("#b8503a"), rx=2)
    for x, y in ((12, 12), (30, 20), (46, 13), (52, 22), (20, 22)):
        s.circle(x, y, 1, dark("#b8503a", 0.25), stroke=None)
    s.rect(4, 8.5, 56, 1.6, "#ffffff", stroke=None, extra='opacity="0.25"')


@kind(90, "plank", 3, 1, "a wooden plank three squares wide")
def k_plank(s):
    s.pattern(0)
    s.shadow(48, 27, 45, 2)
    s.rect(2, 9, 92, 14, s.shade("#d8a060"), rx=1.5)
    for y, x0, x1 in ((13, 8, 40), (17, 30, 70), (19.5, 60, 88), (12, 55, 85)):
        s.path("M%d,%s Q%d,%s %d,%s" % (x0, n(y), (x0 + x1) // 2, n(y - 1.5), x1, n(y)), None,
               stroke=dark("#d8a060", 0.25), sw=0.8)
    s.ellipse(24, 16, 2.5, 1.6, None, stroke=dark("#d8a060", 0.35), sw=0.9)
    for x in (6, 90):
        s.circle(x, 16, 1, "#5a6068", stroke=None)


@kind(91, "tin can", 1, 1, "a tin can")
def k_tin(s):
    s.pattern(0)
    s.shadow(16, 29.5, 11, 2)
    s.path("M6,6 L26,6 L26,27 Q16,30 6,27 Z", s.lin("#e6e9ec", "#7a8088", 0, 0, 1, 0), sw=1.5)
    s.rect(6, 11, 20, 11, s.lin("#e05a3a", "#a83a22", 0, 0, 1, 0), stroke=None)
    s.line(6, 11, 26, 11, sw=0.8)
    s.line(6, 22, 26, 22, sw=0.8)
    s.path("M12,16.5 L20,16.5", None, stroke="#f4efe0", sw=2)
    s.ellipse(16, 6, 10, 2.5, s.lin("#f4f6f8", "#9aa0a8"), sw=1.3)


@kind(92, "toolbox", 2, 1, "a red toolbox two squares wide")
def k_toolbox(s):
    s.pattern(0)
    s.shadow(32, 29.5, 29, 2)
    s.path("M22,10 L22,5 L42,5 L42,10", None, sw=4)
    s.path("M22,10 L22,5 L42,5 L42,10", None, stroke="#4a4e56", sw=2)
    s.rect(3, 10, 58, 19, s.shade("#c83a2a"), rx=2)
    s.line(3, 16, 61, 16, sw=1.2)
    s.rect(28, 14, 8, 5, "#c9ccd0", rx=1, sw=1)
    s.rect(5, 11.5, 54, 1.4, "#ffffff", stroke=None, extra='opacity="0.3"')


# --------------------------------------------------------------------------
# Shaped building blocks (unused squares stay transparent)
# --------------------------------------------------------------------------


def shaped_block(s, cells, c):
    """A wooden toy block made of the given (col, row) squares: one body, outlined on its outer edges."""
    cs = set(cells)
    d = ""
    for (x, y) in cells:
        x0 = x * S + (0 if (x - 1, y) in cs else 1)
        x1 = x * S + S - (0 if (x + 1, y) in cs else 1)
        y0 = y * S + (0 if (x, y - 1) in cs else 1)
        y1 = y * S + S - (0 if (x, y + 1) in cs else 1)
        d += "M%d,%d H%d V%d H%d Z" % (x0, y0, x1, y1, x0)
    s.path(d, s.lin(light(c, 0.3), dark(c, 0.25), 0.2, 0, 0.8, 1), stroke=None)
    # keep the outline's corners out of the missing squares
    key = "block" + "".join("%d%d" % xy for xy in sorted(cells))
    s.add('<g clip-path="%s">' % s.clip(key, "".join(
        '<rect x="%d" y="%d" width="%d" height="%d"/>' % (x * S, y * S, S, S) for (x, y) in cells)))
    for (x, y) in cells:
        X, Y = x * S, y * S
        # lit top and left edges, outline on every outer edge
        if (x, y - 1) not in cs:
            s.line(X + 3, Y + 3, X + S - 3, Y + 3, stroke=light(c, 0.45), sw=1.3)
            s.line(X + 1, Y + 1, X + S - 1, Y + 1, sw=1.8, extra='stroke-linecap="square"')
        if (x - 1, y) not in cs:
            s.line(X + 3, Y + 3, X + 3, Y + S - 3, stroke=light(c, 0.45), sw=1.3)
            s.line(X + 1, Y + 1, X + 1, Y + S - 1, sw=1.8, extra='stroke-linecap="square"')
        if (x, y + 1) not in cs:
            s.line(X + 1, Y + S - 1, X + S - 1, Y + S - 1, sw=1.8, extra='stroke-linecap="square"')
        if (x + 1, y) not in cs:
            s.line(X + S - 1, Y + 1, X + S - 1, Y + S - 1, sw=1.8, extra='stroke-linecap="square"')
        s.circle(X + 16, Y + 16, 3.2, dark(c, 0.15), stroke=dark(c, 0.35), sw=0.8)
        s.circle(X + 15.2, Y + 15.2, 1, light(c, 0.4), stroke=None)
    s.end()


@kind(93, "corner block, open top right", 2, 2, "an L-shaped block: squares (0,0), (0,1), (1,1)")
def k_l1(s):
    s.pattern(0)
    shaped_block(s, [(0, 0), (0, 1), (1, 1)], "#e0a040")


@kind(94, "corner block, open top left", 2, 2, "an L-shaped block: squares (1,0), (0,1), (1,1)")
def k_l2(s):
    s.pattern(0)
    shaped_block(s, [(1, 0), (0, 1), (1, 1)], "#5aa0d0")


@kind(95, "corner block, open bottom right", 2, 2, "an L-shaped block: squares (0,0), (1,0), (0,1)")
def k_l3(s):
    s.pattern(0)
    shaped_block(s, [(0, 0), (1, 0), (0, 1)], "#6ab04a")


@kind(96, "corner block, open bottom left", 2, 2, "an L-shaped block: squares (0,0), (1,0), (1,1)")
def k_l4(s):
    s.pattern(0)
    shaped_block(s, [(0, 0), (1, 0), (1, 1)], "#d0604a")


@kind(97, "T block", 3, 2, "a T-shaped block: squares (0,0), (1,0), (2,0), (1,1)")
def k_t(s):
    s.pattern(0)
    shaped_block(s, [(0, 0), (1, 0), (2, 0), (1, 1)], "#9a6ac8")


@kind(98, "L block", 2, 3, "an L-shaped block: squares (0,0), (0,1), (0,2), (1,2)")
def k_lbig(s):
    s.pattern(0)
    shaped_block(s, [(0, 0), (0, 1), (0, 2), (1, 2)], "#e07a3a")


@kind(99, "S block", 3, 2, "an S-shaped block: squares (1,0), (2,0), (0,1), (1,1)")
def k_s(s):
    s.pattern(0)
    shaped_block(s, [(1, 0), (2, 0), (0, 1), (1, 1)], "#3aa8a0")


@kind(100, "pipe tee", 1, 1, "a pipe joint with three ends: left, right and bottom")
def k_tee(s):
    s.pattern(0)
    pipe(s, "M0,16 L32,16")
    flange(s, 3, 16, False)
    flange(s, 29, 16, False)
    # the branch leaves through a collar on the underside
    s.rect(8, 11, 16, 13, s.lin(light(PIPE, 0.35), dark(PIPE, 0.3), 0, 0, 1, 0), rx=3, sw=1.4)
    pipe(s, "M16,22 L16,32", w=13)
    flange(s, 16, 29.5, True)


# --------------------------------------------------------------------------
# More of the garden and the forest floor
# --------------------------------------------------------------------------


@kind(101, "pebbles", 1, 1, "a few small pebbles")
def k_pebbles(s):
    s.pattern(0)
    s.shadow(16, 27, 14, 2.4)
    for (cx, cy, rx, ry, c) in ((10, 20, 7, 5.5, "#a8a096"), (21, 21, 7.5, 5, "#8f8a82"), (15, 12, 6, 4.8, "#b8b0a2"),
                                (24, 12, 4, 3.4, "#9a958c")):
        s.ellipse(cx, cy, rx, ry, s.ball(c), sw=1.3)


@kind(102, "rock", 2, 1, "a long flat rock two squares wide")
def k_rock(s):
    s.pattern(0)
    s.shadow(32, 28, 29, 3)
    stone(s, [(3, 22), (6, 12), (18, 6), (40, 5.5), (56, 9), (61, 18), (57, 27), (30, 28.5), (9, 27)], "#9a8f80")
    s.polyline([(28, 10), (32, 17), (30, 23)], stroke=dark("#9a8f80", 0.35), sw=1)
    s.shine(18, 10, 5, 1.6, rot=-12, op=0.45)


@kind(103, "big leaf", 2, 2, "a big leaf covering four squares")
def k_bigleaf(s):
    s.pattern(0)
    s.shadow(32, 58, 26, 4)
    leaf(s, 32, 32, 27, 16, -40, "#5aa83a")


@kind(104, "clover", 1, 1, "a four-leaf clover")
def k_clover(s):
    s.pattern(0)
    s.shadow(16, 28, 10, 2)
    s.path("M16,16 Q17,24 14,30", None, stroke="#3a7a2a", sw=1.8)
    for a in range(4):
        ang = a * 90 + 45
        cx = 16 + 6.5 * math.cos(math.radians(ang - 90))
        cy = 14 + 6.5 * math.sin(math.radians(ang - 90))
        s.group("rotate(%s %s %s)" % (ang, n(cx), n(cy)))
        s.path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            n(cx), n(cy + 6), n(cx - 8), n(cy), n(cx - 4), n(cy - 7), n(cx), n(cy - 3),
            n(cx + 4), n(cy - 7), n(cx + 8), n(cy), n(cx), n(cy + 6)), s.shade("#5fb03a"), sw=1.2)
        s.end()
    s.circle(16, 14, 1.6, "#3a7a2a", stroke=None)


@kind(105, "grass tuft", 1, 1, "a tuft of tall grass")
def k_grass(s):
    s.pattern(0)
    s.shadow(16, 28.5, 12, 2)
    for i, (x0, x1, top, c) in enumerate(((8, 3, 6, "#5a9a3a"), (12, 10, 2, "#6ab04a"), (16, 19, 4, "#4f9434"),
                                          (19, 26, 7, "#6ab04a"), (22, 29, 12, "#5a9a3a"), (11, 6, 12, "#7cc04a"))):
        s.path("M%s,28 Q%s,%s %s,%s Q%s,%s %s,28 Z" % (n(x0 - 2.5), n(x0 - 1), n(top + 8), n(x1), n(top),
                                                     n(x0 + 1.5), n(top + 8), n(x0 + 2.5)),
               s.lin(light(c, 0.3), dark(c, 0.2)), sw=1.1)


@kind(106, "twig", 2, 1, "a dry twig two squares wide")
def k_twig(s):
    s.pattern(0)
    s.shadow(32, 26, 28, 2)
    s.path("M3,20 Q20,14 34,17 Q48,20 61,12", None, sw=5.5)
    s.path("M3,20 Q20,14 34,17 Q48,20 61,12", None, stroke="#9a6a3a", sw=3.4)
    s.path("M24,15.5 Q28,8 34,6", None, sw=3.8)
    s.path("M24,15.5 Q28,8 34,6", None, stroke="#9a6a3a", sw=2)
    leaf(s, 37, 6, 4, 2.4, -15, "#7db03a")
    s.path("M44,18 Q46,24 52,25", None, sw=3.4)
    s.path("M44,18 Q46,24 52,25", None, stroke="#9a6a3a", sw=1.8)


# --------------------------------------------------------------------------
# Christmas
# --------------------------------------------------------------------------


@kind(107, "fir tree", 2, 3, "a little decorated fir tree")
def k_fir(s):
    s.pattern(0)
    s.shadow(32, 93, 20, 2.5)
    s.rect(27, 80, 10, 12, s.shade("#7a4a2a", False), sw=1.3)
    s.rect(21, 86, 22, 8, s.shade("#c0503a"), rx=1.5, sw=1.3)
    for i, (y, w) in enumerate(((78, 29), (58, 24), (38, 18))):
        s.path("M%s,%s L%s,%s L%s,%s Q32,%s %s,%s Z" % (
            n(32 - w), n(y), n(32), n(y - 30), n(32 + w), n(y), n(y + 4), n(32 - w), n(y)),
            s.lin("#4aa04a", "#1f5a2f", 0, 0, 1, 1), sw=1.5)
    cols = ["#e0403a", "#f4c030", "#4a8ad8", "#e07ad0"]
    for i, (x, y) in enumerate(((22, 70), (40, 74), (30, 60), (44, 55), (20, 52), (33, 42), (26, 34), (38, 32), (14, 75),
                                (50, 72))):
        s.circle(x, y, 2.5, s.ball(cols[i % 4]), sw=0.8)
    pts = []
    for i in range(10):
        r = 6 if i % 2 == 0 else 2.6
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((32 + r * math.cos(a), 9 + r * math.sin(a)))
    s.poly(pts, s.ball("#f4d040"), sw=1.1)


@kind(108, "gift box", 1, 1, "a wrapped present with a bow")
def k_gift(s):
    s.pattern(0)
    s.shadow(16, 29.5, 13, 2)
    s.rect(4, 12, 24, 17, s.shade("#d8403a"), rx=1.5)
    s.rect(2.5, 8.5, 27, 5, s.shade("#e8504a"), rx=1.2, sw=1.3)
    s.rect(14, 8.5, 4, 20.5, "#f4d040", sw=1)
    s.path("M16,8.5 C10,2 5,5 9,8.5 Z", "#f4d040", sw=1.1)
    s.path("M16,8.5 C22,2 27,5 23,8.5 Z", "#f4d040", sw=1.1)


@kind(109, "candle", 1, 1, "a burning candle in a holder")
def k_candle(s):
    s.pattern(0)
    s.shadow(16, 29.5, 11, 2)
    g = s.rad([(0, "#fff3b0", 0.8), (1, "#ffd060", 0)])
    s.circle(16, 7, 7, g, stroke=None)
    s.ellipse(16, 26, 12, 3.5, s.shade("#e8c66a"), sw=1.3)
    s.rect(11, 11, 10, 15, s.shade("#f4f0ea", False), rx=1, sw=1.4)
    s.path("M13,11 Q13,14 14.5,14 Q15.5,14 15.5,11", "#f4f0ea", sw=1)
    s.line(16, 11, 16, 8.5, sw=1)
    s.path("M16,2 Q19,6 16,9 Q13,6 16,2 Z", s.lin("#fff6c0", "#f08a1a"), sw=0.9)


@kind(110, "bauble", 1, 1, "a shiny Christmas bauble")
def k_bauble(s):
    s.pattern(0)
    s.shadow(16, 29.5, 9, 2)
    s.circle(16, 18, 10.5, s.ball("#3a6ad0"))
    s.rect(13, 5, 6, 4, s.lin("#f4e08a", "#b8902a"), rx=0.8, sw=1.1)
    s.path("M14.5,5 Q16,1 17.5,5", None, sw=1)
    s.path("M6.5,16 Q16,22 25.5,16", None, stroke="#f4d040", sw=1.6)
    s.shine(11.5, 13.5, 2.4, 3.6, rot=30, op=0.75)


# --------------------------------------------------------------------------
# Notes and the music room
# --------------------------------------------------------------------------

INK = "#2a2030"


def note_head(s, x, y, filled=True):
    fill = s.lin("#5a4a6a", INK) if filled else "#fffbef"
    s.ellipse(x, y, 6.2, 4.4, fill, stroke=INK, sw=2 if not filled else 1.2,
              extra='transform="rotate(-22 %s %s)"' % (n(x), n(y)))
    if filled:
        s.shine(x - 2.2, y - 1.4, 1.5, 0.8, rot=-22, op=0.6)


def stem(s, x, y0, y1):
    s.line(x, y0, x, y1, stroke=INK, sw=2.6)


def flag(s, x, y):
    s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (n(x), n(y), n(x + 1), n(y + 5), n(x + 7), n(y + 8),
                                               n(x + 8.5), n(y + 11), n(x + 6), n(y + 14)), None, stroke=INK, sw=2.4)


@kind(111, "quarter note", 1, 1, "a quarter note (one beat); in the note room its row is its pitch")
def k_q(s):
    s.pattern(0)
    note_head(s, 13, 24)
    stem(s, 18.5, 22.5, 4.5)


@kind(112, "half note", 1, 1, "a half note (two beats)")
def k_half(s):
    s.pattern(0)
    note_head(s, 13, 24, filled=False)
    stem(s, 18.7, 22.5, 4.5)


@kind(113, "eighth note", 1, 1, "an eighth note (half a beat)")
def k_eighth(s):
    s.pattern(0)
    note_head(s, 11, 24)
    stem(s, 16.5, 22.5, 4.5)
    flag(s, 16.5, 4.5)


@kind(114, "sixteenth note", 1, 1, "a sixteenth note (a quarter of a beat)")
def k_sixteenth(s):
    s.pattern(0)
    note_head(s, 11, 24)
    stem(s, 16.5, 22.5, 4)
    flag(s, 16.5, 4)
    flag(s, 16.5, 9.5)


@kind(115, "rest", 1, 1, "a rest: a beat of silence")
def k_rest(s):
    s.pattern(0)
    s.path("M12,3 L19,11 Q14,15 18,20 Q12,19 13.5,25 Q9,21 12.5,17 Q16,14 11,8 Z", INK, stroke=INK, sw=2)
    s.path("M12.5,17 Q9,21 13.5,25", None, stroke=INK, sw=2.2)


@kind(116, "dot", 1, 1, "a lengthening dot: makes the note it follows half as long again")
def k_dot(s):
    s.pattern(0)
    s.circle(16, 16, 7.6, s.ball("#4a3a5a"), stroke=INK, sw=1.4)


@kind(117, "whole note", 1, 1, "a whole note (four beats)")
def k_whole(s):
    s.pattern(0)
    s.ellipse(16, 17, 9.5, 6.4, s.lin("#5a4a6a", INK), stroke=INK, sw=1.2)
    s.ellipse(16, 17, 3.4, 5, "#fffbef", stroke=None, extra='transform="rotate(-40 16 17)"')


@kind(119, "drum", 1, 1, "a little drum with sticks")
def k_drum(s):
    s.pattern(0)
    s.shadow(16, 29.5, 13, 2)
    s.path("M3,11 L3,24 Q16,31 29,24 L29,11 Z", s.shade("#d0403a", False), sw=1.5)
    for i in range(4):
        x = 6 + i * 7
        s.polyline([(x, 14.5), (x + 3.5, 25.5), (x + 7, 14.5)], stroke="#f4d040", sw=1.2)
    s.ellipse(16, 11, 13, 4.5, s.shade("#f4efe0"), sw=1.5)
    s.line(9, 2, 19, 10, stroke="#c88a4a", sw=2)
    s.line(25, 2, 14, 10, stroke="#c88a4a", sw=2)
    s.circle(9, 2, 1.5, "#f4efe0", sw=0.8)
    s.circle(25, 2, 1.5, "#f4efe0", sw=0.8)


@kind(120, "piano", 3, 2, "an upright piano three squares wide, two tall")
def k_piano(s):
    s.pattern(0)
    s.shadow(48, 62, 45, 2)
    s.rect(3, 3, 90, 58, s.shade("#3a2a2a"), rx=3)
    s.rect(9, 7, 78, 16, s.shade("#4a3636"), rx=1.5, sw=1.1)
    s.rect(38, 11, 20, 8, "#f4efe0", rx=0.6, sw=0.9)  # sheet music
    for i in range(3):
        s.line(40, 13 + i * 2.2, 56, 13 + i * 2.2, stroke="#9a9080", sw=0.5)
    s.rect(5, 26, 86, 14, "#fffbef", sw=1.3)
    for i in range(1, 21):
        s.line(5 + i * 4.1, 26, 5 + i * 4.1, 40, stroke="#9a9080", sw=0.6)
    for i in range(20):
        if i % 7 in (2, 6):
            continue
        x = 5 + (i + 1) * 4.1 - 1.3
        s.rect(x, 26, 2.6, 8.5, INK, stroke=None)
    s.rect(5, 40, 86, 4, s.shade("#4a3636"), sw=1.1)
    for x in (12, 84):
        s.rect(x - 3, 44, 6, 16, s.shade("#4a3636", False), rx=1, sw=1.1)
    s.circle(45, 56, 1.6, "#e8c66a", sw=0.6)
    s.circle(51, 56, 1.6, "#e8c66a", sw=0.6)


@kind(121, "tongue", 12, 1, "the creature's long tongue (384 x 28 pixels); its tip is at the right end",
      px=(384, 28))
def k_tongue(s):
    # Drawn with its vertical middle on the creature's mouth (y 194 + 14 = 208).
    s.pattern(0)
    W = 12 * S
    c = "#e0607a"
    s.path("M0,4 L%s,4 Q%s,1.5 %s,4 Q%s,7 %s,14 Q%s,21 %s,24 Q%s,26.5 %s,24 L0,24 Z" % (
        n(W - 22), n(W - 14), n(W - 8), n(W - 1.5), n(W - 1.5), n(W - 1.5), n(W - 8), n(W - 14), n(W - 22)),
        s.lin(light(c, 0.25), dark(c, 0.25)), sw=1.8)
    s.path("M0,14 L%s,14 Q%s,14 %s,10" % (n(W - 26), n(W - 18), n(W - 12)), None, stroke=dark(c, 0.3), sw=1.4)
    s.rect(0, 6, W - 30, 2, "#ffffff", stroke=None, extra='opacity="0.35"')
    s.path("M%s,7 Q%s,6 %s,10" % (n(W - 12), n(W - 6), n(W - 5)), None, stroke="#ffffff", sw=1.4,
           extra='opacity="0.6"')
    for x, y in ((W - 6, 19), (W - 10, 22)):
        s.circle(x, y, 1.2, "#ffffff", stroke=None, extra='opacity="0.7"')


@kind(122, "violin", 1, 2, "a violin standing up")
def k_violin(s):
    s.pattern(0)
    s.shadow(16, 62, 10, 2)
    s.rect(14, 2, 4, 20, s.shade("#3a2a2a", False), rx=1.5, sw=1.1)
    s.circle(16, 3.5, 2.4, s.ball("#7a4a2a"), sw=1)
    s.path("M16,20 C7,20 6,26 9,31 C6,33 6,35 8,37 C4,42 5,56 16,60 C27,56 28,42 24,37 C26,35 26,33 23,31 "
           "C26,26 25,20 16,20 Z", s.ball("#c8702a"), sw=1.5)
    s.path("M11,34 q-1.5,2 0,4 M21,34 q1.5,2 0,4", None, sw=1.2)
    s.rect(12.5, 48, 7, 3, s.shade("#3a2a2a"), rx=1, sw=0.9)
    for x in (14.5, 15.8, 17, 18.2):
        s.line(x - 0.5, 6, x - 0.5, 49, stroke="#e8e0d0", sw=0.45)
    s.shine(11, 25, 1.4, 2.8, rot=20, op=0.5)


@kind(123, "trumpet", 2, 1, "a shiny trumpet two squares wide")
def k_trumpet(s):
    s.pattern(0)
    s.shadow(32, 27, 28, 2)
    brass = "#e8b83a"
    s.path("M4,14 L40,14 L40,19 L4,19 Z", s.lin(light(brass, 0.4), dark(brass, 0.3)), sw=1.3)
    s.path("M40,12 L52,5 Q58,4 61,3 L61,30 Q58,29 52,28 L40,21 Z", s.lin(light(brass, 0.4), dark(brass, 0.3)), sw=1.4)
    s.ellipse(61, 16.5, 2.2, 13.5, s.lin("#7a5a1a", "#4a3a10"), sw=1.3)
    s.path("M10,19 Q10,27 22,27 L34,27 Q40,27 40,21", None, sw=4)
    s.path("M10,19 Q10,27 22,27 L34,27 Q40,27 40,21", None, stroke=brass, sw=2.2)
    for x in (20, 26, 32):
        s.rect(x - 1.6, 6, 3.2, 8.5, s.lin(light(brass, 0.3), dark(brass, 0.3), 0, 0, 1, 0), sw=1)
        s.ellipse(x, 6, 2.6, 1.2, "#f4efe0", sw=0.8)
    s.rect(1, 13, 4, 7, s.shade("#c89a2a"), rx=1, sw=1.1)


@kind(124, "music stand", 1, 2, "a music stand with a sheet of notes")
def k_stand(s):
    s.pattern(0)
    s.shadow(16, 62, 11, 2)
    s.line(16, 24, 16, 58, sw=3.4)
    s.line(16, 24, 16, 58, stroke="#4a4e56", sw=1.8)
    for x in (6, 26):
        s.line(16, 55, x, 61.5, sw=3)
        s.line(16, 55, x, 61.5, stroke="#4a4e56", sw=1.5)
    s.poly([(3, 5), (29, 5), (27, 25), (5, 25)], s.shade("#4a4e56"), sw=1.4)
    s.rect(7, 3, 18, 19, "#fffbef", rx=0.5, sw=1.1)
    for i in range(4):
        s.line(9, 7 + i * 4, 23, 7 + i * 4, stroke="#9a9080", sw=0.6)
    for x, y in ((11, 8.5), (15, 12.5), (20, 10.5)):
        s.ellipse(x, y, 1.3, 1, INK, stroke=None)


# --------------------------------------------------------------------------
# Telegraph, construction kit, physics
# --------------------------------------------------------------------------


@kind(125, "telegraph key", 1, 1, "a Morse telegraph key")
def k_key(s):
    s.pattern(0)
    s.shadow(16, 28.5, 14, 2)
    s.rect(2, 20, 28, 8, s.shade(TEAK), rx=1.5)
    s.rect(6, 17, 20, 3.5, s.lin("#f4e08a", "#a8802a"), rx=1, sw=1.1)
    s.line(8, 15, 25, 12, sw=3.4)
    s.line(8, 15, 25, 12, stroke="#d8b04a", sw=1.8)
    s.ellipse(25, 10.5, 5, 2.6, s.shade("#2a2a30"), sw=1.1)
    s.circle(8, 16, 1.8, "#c9ccd0", sw=0.8)


@kind(126, "telegraph", 2, 1, "a telegraph receiver with its paper tape, two squares wide")
def k_telegraph(s):
    s.pattern(0)
    s.shadow(32, 29.5, 29, 2)
    s.rect(3, 18, 58, 11, s.shade(TEAK), rx=2)
    for x in (14, 22):
        s.rect(x - 3.5, 7, 7, 11.5, s.lin("#c8603a", "#7a3a1a", 0, 0, 1, 0), rx=2, sw=1.2)
    s.rect(8, 4.5, 18, 3, s.shade("#4a4e56"), sw=1)
    s.circle(44, 12, 6.5, s.ball("#c9ccd0"), sw=1.3)
    s.circle(44, 12, 2, "#4a4e56", stroke=None)
    s.path("M50,12 L62,12 L62,17 L50,17", "#fffbef", sw=1)
    for i, x in enumerate((52.5, 55, 59)):
        s.line(x, 14.5, x + (1.5 if i == 1 else 0.3), 14.5, stroke=INK, sw=1.1)


MERKUR = "#d8403a"


def strip(s, W):
    s.rect(2, 10, W - 4, 12, s.shade(MERKUR), rx=5.5, sw=1.4)
    k = int((W - 8) / 8)
    for i in range(k):
        x = 8 + i * ((W - 16) / (k - 1))
        s.circle(x, 16, 2, "#5a2a22", sw=0.8)
    s.rect(6, 11.5, W - 12, 1.3, "#ffffff", stroke=None, extra='opacity="0.35"')


@kind(127, "metal strip", 3, 1, "a red construction-kit strip with holes, three squares wide")
def k_strip(s):
    s.pattern(0)
    s.shadow(48, 26, 44, 2)
    strip(s, 96)


@kind(128, "standing metal strip", 1, 3, "a construction-kit strip lying top to bottom")
def k_stripv(s):
    s.pattern(0)
    s.group("translate(32,0) rotate(90)")
    strip(s, 96)
    s.end()


@kind(129, "metal plate", 2, 2, "a construction-kit plate with holes")
def k_plate(s):
    s.pattern(0)
    s.shadow(32, 60, 28, 2.6)
    s.rect(3, 3, 58, 56, s.shade("#3a7ac8"), rx=4)
    for r in range(5):
        for c in range(5):
            s.circle(11 + c * 10.5, 10.5 + r * 10.3, 2, "#1a3a6a", sw=0.8)
    for x, y in ((11, 10.5), (53, 51.7)):
        s.circle(x, y, 3.2, s.ball("#e8c66a"), sw=0.9)
        s.line(x - 2, y, x + 2, y, sw=0.8)


@kind(130, "weight", 1, 1, "a heavy iron weight")
def k_weight(s):
    s.pattern(0)
    s.shadow(16, 29.5, 13, 2)
    s.path("M10,11 Q10,3 16,3 Q22,3 22,11", None, sw=4.6)
    s.path("M10,11 Q10,3 16,3 Q22,3 22,11", None, stroke="#5a5e66", sw=2.6)
    s.path("M7,11 L25,11 L29,28 Q29,29.5 27,29.5 L5,29.5 Q3,29.5 3,28 Z", s.shade("#4a4e56"), sw=1.5)
    s.rect(9, 18, 14, 5, "#7a808a", rx=1.5, sw=1)
    s.rect(8, 13, 2, 13, "#ffffff", rx=1, stroke=None, extra='opacity="0.3"')


@kind(131, "magnet", 1, 1, "a horseshoe magnet")
def k_magnet(s):
    s.pattern(0)
    s.shadow(16, 29, 12, 2)
    d = "M7,25 L7,15 Q7,7 16,7 Q25,7 25,15 L25,25"
    s.path(d, None, sw=10.5)
    s.path(d, None, stroke="#d8302a", sw=7.5)
    s.path("M10,15 Q10,9.5 16,9.5", None, stroke="#ff8a7a", sw=1.4)
    for x in (7, 25):
        s.rect(x - 5, 22, 10, 7, s.lin("#f4f6f8", "#8a9096"), sw=1.4)


@kind(132, "clock", 1, 1, "a round wall clock")
def k_clock(s):
    s.pattern(0)
    s.shadow(16, 29.5, 11, 2)
    s.circle(16, 16, 13, s.shade("#3a7ac8"))
    s.circle(16, 16, 10, "#fffbef", sw=1.2)
    for i in range(12):
        a = i * math.pi / 6
        r0 = 7.8 if i % 3 else 6.8
        s.line(16 + r0 * math.cos(a), 16 + r0 * math.sin(a), 16 + 9 * math.cos(a), 16 + 9 * math.sin(a),
               stroke=INK, sw=0.9 if i % 3 else 1.4)
    s.line(16, 16, 16, 9, stroke=INK, sw=1.8)
    s.line(16, 16, 20.5, 18, stroke=INK, sw=1.5)
    s.circle(16, 16, 1.2, "#d8302a", stroke=None)


@kind(133, "hourglass", 1, 1, "an hourglass with running sand")
def k_hourglass(s):
    s.pattern(0)
    s.shadow(16, 29.5, 11, 2)
    s.path("M8,5 L24,5 Q24,12 17.5,16 Q24,20 24,27 L8,27 Q8,20 14.5,16 Q8,12 8,5 Z",
           "#e8f4fa", sw=1.3, extra='fill-opacity="0.8"')
    s.path("M11,10 L21,10 Q20,13 16,15.5 Q12,13 11,10 Z", "#e8b860", stroke=None)
    s.path("M10,26 Q16,19 22,26 Z", "#e8b860", stroke=None)
    s.line(16, 15.5, 16, 22, stroke="#e8b860", sw=0.9)
    for y in (3, 27):
        s.rect(5, y - 1, 22, 3.5, s.shade(TEAK), rx=1, sw=1.2)
    s.line(10, 7, 10.5, 11, stroke="#ffffff", sw=1, extra='opacity="0.8"')


# --------------------------------------------------------------------------
# The lady of the draughts room: a ladybird in a hat (2 x 2)
# --------------------------------------------------------------------------


def lady(s, mouth, mood):
    """mouth: 'smile' (resting), 'open' or 'closed' (talking); mood: 'kind' or 'cross'."""
    s.pattern(0)
    s.shadow(32, 61, 22, 2.6)
    # body: red shell with spots, a lace collar
    s.path("M14,60 Q8,40 20,33 L44,33 Q56,40 50,60 Z", s.ball("#d8302a"), sw=1.6)
    s.line(32, 34, 32, 60, sw=1.2)
    for x, y, r in ((22, 44, 3), (42, 44, 3), (19, 54, 2.4), (45, 54, 2.4), (27, 52, 1.8), (37, 52, 1.8)):
        s.circle(x, y, r, INK, stroke=None)
    s.path("M20,34 Q32,42 44,34 Q32,37 20,34 Z", "#fffbef", sw=1)
    for i in range(5):
        s.circle(24 + i * 4, 37.5 + (1.2 if i in (1, 2, 3) else 0), 1.2, "#f4efe0", sw=0.6)  # pearls
    # arms holding a fan
    s.path("M16,42 Q9,44 10,50", None, sw=3)
    s.path("M48,42 Q55,44 54,50", None, sw=3)
    s.path("M54,50 L60,42 Q62,47 60,51 Z", "#e07ad0", sw=1)
    # head
    s.circle(32, 22, 12.5, s.ball("#3a3236"))
    s.ellipse(32, 25, 9.5, 7.5, s.ball("#f4d8c0"), sw=1.2)
    # eyes: kind ones with lashes, cross ones with lowered brows
    for side in (-1, 1):
        ex = 32 + side * 4.2
        s.ellipse(ex, 22.5, 2.4, 2.8, "#ffffff", sw=0.8)
        s.circle(ex + 0.2, 23, 1.3, INK, stroke=None)
        s.circle(ex - 0.3, 22.3, 0.45, "#ffffff", stroke=None)
        if mood == "kind":
            s.path("M%s,19.4 l%s,-1.6" % (n(ex + side * 1.8), n(side * 1.4)), None, sw=0.9)
        else:
            s.line(ex - side * 2.6, 18.2, ex + side * 2.2, 20.2, sw=1.4)
    s.circle(25.5, 27.5, 1.8, "#f08a8a", stroke=None, extra='opacity="0.6"')
    s.circle(38.5, 27.5, 1.8, "#f08a8a", stroke=None, extra='opacity="0.6"')
    if mouth == "smile":
        s.path("M28.5,28 Q32,31 35.5,28", None, stroke="#8a2a3a", sw=1.3)
    elif mouth == "closed":
        if mood == "kind":
            s.path("M29.5,28.6 Q32,30 34.5,28.6", None, stroke="#8a2a3a", sw=1.3)
        else:
            s.line(29.5, 29.2, 34.5, 29.2, stroke="#8a2a3a", sw=1.3)
    else:
        s.ellipse(32, 29.2, 2.6 if mood == "kind" else 2, 2.2 if mood == "kind" else 2.6, "#8a2a3a", sw=0.9)
        s.ellipse(32, 30.3, 1.5, 0.8, "#e06a7a", stroke=None)
    # antennae and the hat with a flower
    s.path("M26,11 Q22,4 18,4", None, sw=1.2)
    s.path("M38,11 Q42,4 46,4", None, sw=1.2)
    s.circle(18, 4, 1.5, INK, stroke=None)
    s.circle(46, 4, 1.5, INK, stroke=None)
    s.ellipse(32, 12.5, 15, 3.4, s.shade("#9a6ac8"), sw=1.3)
    s.path("M23,12 Q23,3 32,3 Q41,3 41,12 Z", s.shade("#9a6ac8"), sw=1.3)
    s.rect(23, 9.5, 18, 2.4, "#f4d040", stroke=None)
    for i in range(5):
        a = i * 2 * math.pi / 5
        s.circle(40 + 2 * math.cos(a), 7 + 2 * math.sin(a), 1.6, "#fffbef", sw=0.6)
    s.circle(40, 7, 1, "#f4c020", stroke=None)


@kind(134, "lady", 2, 2, "the lady of the draughts room, quiet")
def k_lady(s):
    lady(s, "smile", "kind")


@kind(145, "lady talking", 2, 2, "the lady speaking kindly, mouth open")
def k_lady_k1(s):
    lady(s, "open", "kind")


@kind(146, "lady talking, mouth shut", 2, 2, "the lady speaking kindly, mouth closed")
def k_lady_k2(s):
    lady(s, "closed", "kind")


@kind(147, "lady scolding", 2, 2, "the lady speaking crossly, mouth open")
def k_lady_c1(s):
    lady(s, "open", "cross")


@kind(148, "lady scolding, mouth shut", 2, 2, "the lady speaking crossly, mouth closed")
def k_lady_c2(s):
    lady(s, "closed", "cross")


# --------------------------------------------------------------------------
# Bathroom and garden, part two
# --------------------------------------------------------------------------


@kind(135, "bathtub", 3, 2, "a bathtub full of foam, three squares wide and two tall")
def k_bath(s):
    s.pattern(0)
    s.shadow(48, 62, 44, 2)
    for x in (14, 82):
        s.path("M%d,52 L%d,61 L%d,61 L%d,52 Z" % (x - 4, x - 5, x + 5, x + 4), "#e8c66a", sw=1.2)
    s.path("M3,18 L93,18 L90,46 Q88,54 78,54 L18,54 Q8,54 6,46 Z", s.shade("#f4f6fa", False), sw=1.6)
    s.rect(1.5, 15, 93, 6, s.shade("#dce4ec"), rx=3, sw=1.4)
    for x, y, r in ((16, 14, 6), (26, 11, 7), (38, 13, 6), (50, 10, 7.5), (62, 13, 6), (73, 11, 6.5), (83, 14, 5.5),
                    (44, 6, 4), (66, 5, 3.5)):
        s.circle(x, y, r, s.ball("#ffffff"), stroke="#9ab8cc", sw=0.9)
    s.rect(84, 4, 3, 12, s.lin("#e6e9ec", "#8a9096", 0, 0, 1, 0), sw=1)
    s.path("M86,4 L80,4 L80,8", None, stroke="#8a9096", sw=2.4)
    s.rect(10, 24, 3, 22, "#ffffff", rx=1.5, stroke=None, extra='opacity="0.7"')


@kind(136, "watering can", 1, 1, "a green watering can")
def k_can(s):
    s.pattern(0)
    s.shadow(15, 29.5, 12, 2)
    s.path("M20,18 L29,8 L31,9.5 L23,21 Z", s.shade("#3a9a5a"), sw=1.2)
    s.rect(28, 6, 3.5, 5, "#2a7a4a", rx=1, sw=1, extra='transform="rotate(40 29.7 8.5)"')
    s.path("M7,12 Q7,6 14,6 Q21,6 21,12", None, sw=4)
    s.path("M7,12 Q7,6 14,6 Q21,6 21,12", None, stroke="#3a9a5a", sw=2.2)
    s.rect(4, 12, 19, 17, s.shade("#4ab06a"), rx=3)
    s.rect(6, 14, 2, 12, "#ffffff", rx=1, stroke=None, extra='opacity="0.35"')


@kind(137, "rake", 3, 1, "a garden rake three squares wide")
def k_rake(s):
    s.pattern(0)
    s.shadow(48, 27, 44, 2)
    s.rect(16, 14, 78, 4.5, s.shade("#c88a4a"), rx=2, sw=1.3)
    s.rect(9, 5, 7, 22, s.lin("#b0b8c0", "#5a6068", 0, 0, 1, 0), rx=1, sw=1.3)
    for i in range(7):
        y = 6.5 + i * 3.1
        s.line(9, y, 3, y, sw=2.6)
        s.line(9, y, 3, y, stroke="#9aa4ac", sw=1.2)


@kind(138, "garden gnome", 1, 1, "a garden gnome with a red hat")
def k_gnome(s):
    s.pattern(0)
    s.shadow(16, 29.5, 9, 2)
    s.path("M8,29 L9,20 Q16,16 23,20 L24,29 Z", s.shade("#3a7ad0"), sw=1.3)
    s.path("M10,17 Q16,28 22,17 Q22,24 16,26 Q10,24 10,17 Z", "#f4f0ea", sw=1.1)
    s.circle(16, 15, 5, s.ball("#f4c8a8"), sw=1.2)
    s.circle(16, 16.5, 1.6, "#f08a7a", sw=0.7)
    s.circle(14, 14, 0.8, INK, stroke=None)
    s.circle(18, 14, 0.8, INK, stroke=None)
    s.path("M10,12 Q12,0 23,2 Q19,5 22,12 Z", s.shade("#d8302a"), sw=1.3)


@kind(139, "cactus", 1, 1, "a cactus in a pot")
def k_cactus(s):
    s.pattern(0)
    s.shadow(16, 29.5, 10, 2)
    s.path("M9,16 Q5,16 5,11 L5,8 Q5,6 7,6 Q9,6 9,8 L9,12", s.shade("#4aa04a"), sw=1.2)
    s.path("M23,14 Q27,14 27,10 L27,7 Q27,5 25,5 Q23,5 23,7 L23,10", s.shade("#4aa04a"), sw=1.2)
    s.rect(11, 3, 10, 18, s.shade("#5ab05a", False), rx=5, sw=1.4)
    s.rect(5.5, 6.5, 3, 9, s.shade("#5ab05a", False), rx=1.5, stroke=None)
    s.rect(23.5, 5.5, 3, 8, s.shade("#5ab05a", False), rx=1.5, stroke=None)
    for x, y in ((14, 7), (18, 10), (14, 14), (18, 17)):
        s.line(x - 1, y, x + 1, y, stroke="#f4f0ea", sw=0.7)
    s.circle(16, 3, 1.8, "#f070a0", sw=0.7)
    s.path("M7,20 L25,20 L23,29.5 L9,29.5 Z", s.shade("#c8683a", False), sw=1.4)


# --------------------------------------------------------------------------
# Police toys, the messy room
# --------------------------------------------------------------------------


@kind(140, "police car", 2, 1, "a toy police car two squares wide")
def k_police(s):
    s.pattern(0)
    s.shadow(32, 28, 29, 2.4)
    s.path("M3,24 L3,17 Q3,14 7,14 L16,14 L21,7 Q22,6 25,6 L41,6 Q44,6 45,7 L51,14 L57,14 Q61,14 61,18 L61,24 Z",
           s.shade("#f4f6fa"), sw=1.5)
    s.rect(3, 17, 58, 4, "#3a6ad0", stroke=None)
    s.path("M22,13 L25,8.5 L32,8.5 L32,13 Z", "#bfe4f4", sw=1)
    s.path("M35,13 L35,8.5 L42,8.5 L47,13 Z", "#bfe4f4", sw=1)
    s.rect(28, 2.5, 4, 3.5, "#3a6ad0", rx=1, sw=0.9)
    s.rect(32, 2.5, 4, 3.5, "#e0403a", rx=1, sw=0.9)
    for x in (15, 49):
        s.circle(x, 24, 4.5, s.ball("#3a3a40"))
        s.circle(x, 24, 1.8, "#cfd4d8", sw=0.7)


@kind(141, "beacon", 1, 1, "a blue police beacon lamp")
def k_beacon(s):
    s.pattern(0)
    s.shadow(16, 29.5, 11, 2)
    g = s.rad([(0, "#bfe0ff", 0.9), (1, "#4a8ae8", 0)])
    s.circle(16, 13, 14, g, stroke=None)
    s.rect(6, 23, 20, 6, s.shade("#3a3e46"), rx=1.5, sw=1.3)
    s.path("M8,23 L8,13 Q8,5 16,5 Q24,5 24,13 L24,23 Z", s.lin("#8ac4ff", "#2a5ac8", 0, 0, 1, 0), sw=1.4)
    s.rect(10, 9, 3, 12, "#ffffff", rx=1.5, stroke=None, extra='opacity="0.6"')


@kind(142, "sock", 1, 1, "a lost striped sock")
def k_sock(s):
    s.pattern(0)
    s.shadow(16, 28.5, 12, 2)
    d = "M11,3 L21,3 L21,18 Q21,22 24,23 Q29,24 28,27.5 Q27,30 22,29 L12,27 Q8,26 9,20 Z"
    clip = s.clip("sock", '<path d="%s"/>' % d)
    s.path(d, s.shade("#f4efe0"), sw=1.4)
    s.add('<g clip-path="%s">' % clip)
    for y in (6, 12):
        s.rect(0, y, 32, 3, "#e0503a", stroke=None)
    s.path("M21,24 Q25,22 30,26 L30,32 L20,32 Z", "#3a7ad0", stroke=None)
    s.rect(0, 2, 32, 2.5, "#3a7ad0", stroke=None)
    s.end()
    s.path(d, None, sw=1.4)


@kind(144, "paper ball", 1, 1, "a crumpled ball of paper")
def k_paperball(s):
    s.pattern(0)
    s.shadow(16, 28.5, 11, 2)
    s.poly([(5, 15), (8, 7), (15, 4.5), (23, 6), (28, 13), (27, 22), (21, 27.5), (12, 27), (6, 22)],
           s.ball("#f4f1e8"), sw=1.3)
    for a, b in (((9, 12), (15, 15)), ((15, 15), (21, 10)), ((15, 15), (14, 23)), ((21, 19), (25, 14)),
                 ((11, 20), (14, 23))):
        s.line(a[0], a[1], b[0], b[1], stroke="#b8b2a2", sw=0.9)


def teddy(s, talking):
    s.pattern(0)
    c = "#b8783a"
    s.shadow(16, 29.5, 11, 2)
    for x in (9, 23):
        s.ellipse(x, 26, 4.5, 3.5, s.ball(c), sw=1.2)
        s.ellipse(x, 26.5, 2.4, 1.8, "#f0d2a0", stroke=None)
    s.ellipse(16, 21, 8.5, 7, s.ball(c), sw=1.4)
    s.ellipse(16, 22, 5, 4, "#f0d2a0", stroke=None)
    for x in (5.5, 26.5):
        s.ellipse(x, 19, 3, 4, s.ball(c), sw=1.2)
    for x in (8, 24):
        s.circle(x, 5.5, 3.6, s.ball(c), sw=1.2)
        s.circle(x, 5.5, 1.8, "#f0b0a0", stroke=None)
    s.circle(16, 10.5, 8, s.ball(c))
    s.ellipse(16, 13.2, 4.3, 3.3, "#f0d2a0", sw=1)
    s.ellipse(16, 11.8, 1.6, 1.1, INK, stroke=None)
    s.circle(12.5, 8.5, 1.2, INK, stroke=None)
    s.circle(19.5, 8.5, 1.2, INK, stroke=None)
    s.circle(12.9, 8.1, 0.4, "#ffffff", stroke=None)
    s.circle(19.9, 8.1, 0.4, "#ffffff", stroke=None)
    if talking:
        s.ellipse(16, 14.8, 1.8, 1.4, "#8a2a3a", sw=0.7)
    else:
        s.path("M14.3,14 Q16,15.4 17.7,14", None, sw=0.9)
    s.path("M9,6.5 l1,1 M21,20 l1.5,1.2", None, stroke="#8a5a2a", sw=0.7)  # a stitched patch


@kind(50, "teddy bear", 1, 1, "the teddy bear of the messy room, quiet")
def k_teddy(s):
    teddy(s, False)


@kind(143, "teddy bear talking", 1, 1, "the teddy bear speaking (mouth open)")
def k_teddy_talk(s):
    teddy(s, True)


# --------------------------------------------------------------------------
# A few more for particular rooms
# --------------------------------------------------------------------------


def draughts_piece(s, c, ring):
    s.shadow(16, 27.5, 13, 2.6)
    s.ellipse(16, 19, 13, 8.5, s.shade(dark(c, 0.15)), sw=1.5)
    s.ellipse(16, 15.5, 13, 8.5, s.ball(c), sw=1.5)
    s.ellipse(16, 15.5, 8.5, 5.4, None, stroke=ring, sw=1.3)
    s.ellipse(16, 15.5, 4.5, 2.8, None, stroke=ring, sw=1)
    s.shine(10.5, 12, 3, 1.4, rot=-15, op=0.6)


@kind(149, "light draughts piece", 1, 1, "a light piece of the draughts game")
def k_piece_light(s):
    s.pattern(0)
    draughts_piece(s, "#f0e2c0", "#c8b088")


@kind(150, "dark draughts piece", 1, 1, "a dark piece of the draughts game")
def k_piece_dark(s):
    s.pattern(0)
    draughts_piece(s, "#5a3a2a", "#8a6a52")


@kind(151, "snowman", 1, 2, "a snowman with a carrot nose")
def k_snowman(s):
    s.pattern(0)
    s.shadow(16, 61, 13, 2.4)
    s.circle(16, 47, 13, s.ball("#f8fbff"), sw=1.5)
    s.circle(16, 25, 9.5, s.ball("#f8fbff"), sw=1.5)
    for y in (42, 48, 54):
        s.circle(16, y, 1.4, INK, stroke=None)
    s.path("M7,31 Q16,36 25,31 L25,35 Q16,40 7,35 Z", "#d8402a", sw=1.1)
    s.path("M20,33 L23,42 L25,41 L23,33 Z", "#d8402a", sw=1)
    s.circle(12.5, 22.5, 1.2, INK, stroke=None)
    s.circle(19.5, 22.5, 1.2, INK, stroke=None)
    s.path("M16,25 L24,27 L16,27.5 Z", "#f08a1a", sw=0.8)
    s.rect(9, 13.5, 14, 3, s.shade("#2a2a30"), rx=1, sw=1.1)
    s.rect(11.5, 3, 9, 11.5, s.shade("#2a2a30"), rx=1, sw=1.2)
    s.rect(11.5, 11, 9, 1.8, "#c0403a", stroke=None)
    s.line(4, 40, 0.8, 33, stroke="#7a4a2a", sw=1.6)
    s.line(28, 40, 31.2, 33, stroke="#7a4a2a", sw=1.6)


@kind(152, "molehill", 1, 1, "a heap of fresh soil thrown up by a mole")
def k_molehill(s):
    s.pattern(0)
    s.shadow(16, 28, 14, 2.6)
    s.path("M2,27 Q5,14 12,10 Q16,7 20,10 Q27,14 30,27 Z", s.shade("#7a5a3a"), sw=1.5)
    for x, y, r in ((9, 20, 1.6), (15, 14, 1.3), (21, 19, 1.8), (13, 24, 1.2), (24, 24, 1.1), (18, 24, 1.4)):
        s.circle(x, y, r, dark("#7a5a3a", 0.25), stroke=None)
    s.circle(13, 12.5, 1.1, light("#7a5a3a", 0.35), stroke=None)


@kind(153, "mole", 1, 1, "a mole in dark glasses peeking out of the ground")
def k_mole(s):
    s.pattern(0)
    s.shadow(16, 28, 14, 2.6)
    s.path("M3,28 Q6,20 16,19 Q26,20 29,28 Z", s.shade("#7a5a3a"), sw=1.4)
    s.path("M7,24 Q6,8 16,7 Q26,8 25,24 Z", s.ball("#4a4048"), sw=1.5)
    s.ellipse(16, 19, 4.2, 3, "#f0a0a8", sw=1.1)
    s.circle(16, 17.6, 1.3, "#c05060", stroke=None)
    s.rect(9, 11.5, 6, 3.6, INK, rx=1.6, stroke=None)
    s.rect(17, 11.5, 6, 3.6, INK, rx=1.6, stroke=None)
    s.line(15, 12.5, 17, 12.5, stroke=INK, sw=1)
    for side in (-1, 1):
        s.ellipse(16 + side * 9, 24.5, 3.4, 2.2, "#f0a0a8", sw=1)


@kind(154, "jigsaw piece", 1, 1, "a piece of a jigsaw puzzle")
def k_jigsaw(s):
    s.pattern(0)
    s.shadow(16, 29, 13, 2.2)
    d = ("M4,8 L12,8 Q10,3 16,3 Q22,3 20,8 L26,8 L26,14 Q31,12 31,18 Q31,24 26,22 L26,28 L4,28 L4,22 "
         "Q9,24 9,18 Q9,12 4,14 Z")
    s.path(d, s.shade("#5aa0d0"), sw=1.5)
    s.path("M7,11 L13,11", None, stroke=light("#5aa0d0", 0.5), sw=1.2)
    s.path("M12,20 Q16,16 20,20 Q16,24 12,20 Z", "#f4d040", sw=0.9)


@kind(155, "toy lion", 1, 1, "a cuddly toy lion")
def k_lion(s):
    s.pattern(0)
    s.shadow(16, 29, 12, 2.2)
    for i in range(12):
        a = i * math.pi / 6
        s.circle(16 + 10 * math.cos(a), 15 + 10 * math.sin(a), 4.2, s.ball("#c8702a"), sw=1.1)
    s.circle(16, 15, 9, s.ball("#f0b84a"), sw=1.3)
    s.ellipse(16, 18.5, 4.5, 3.4, "#fff0c8", stroke=None)
    s.path("M14.2,16.5 L17.8,16.5 L16,18.5 Z", "#8a4a2a", sw=0.6)
    s.path("M13.5,19.5 Q16,21.5 18.5,19.5", None, sw=0.8)
    s.circle(12.5, 13, 1.2, INK, stroke=None)
    s.circle(19.5, 13, 1.2, INK, stroke=None)


@kind(156, "railway carriage", 2, 1, "a toy railway carriage two squares wide, to hang behind the engine")
def k_carriage(s):
    s.pattern(0)
    s.shadow(32, 28, 28, 2.4)
    s.rect(3, 5, 58, 18, s.shade("#3a8a5a"), rx=2)
    s.rect(1.5, 3, 61, 3.5, s.shade("#2a5a3a"), rx=1.2, sw=1.2)
    for x in (8, 22, 36, 50):
        s.rect(x, 9, 9, 7, "#bfe4f4", rx=1, sw=1)
    s.rect(3, 22, 58, 3, "#5a4a3a", rx=1, sw=1)
    for x in (14, 50):
        s.circle(x, 25, 4, s.ball("#f0c040"))
        s.circle(x, 25, 1.3, OUT, stroke=None)


# --------------------------------------------------------------------------


# kind: (scale, the height that stays put)
ZOOM = {5: (1.18, 17), 37: (1.15, 18), 51: (1.12, 17), 81: (1.15, 17), 101: (1.12, 17), 104: (1.1, 16),
        111: (1.2, 16), 112: (1.2, 16), 113: (1.2, 16), 114: (1.2, 16), 115: (1.22, 14), 117: (1.3, 17), 125: (1.12, 18), 0: (1.08, 16), 24: (1.04, 16),
        55: (1.1, 17), 9: (1.08, 16)}


def render(outdir, only=None):
    os.makedirs(outdir, exist_ok=True)
    lines = ["# index file pattern_width pattern_height pattern_count"]
    wanted = set()
    for idx in sorted(KINDS):
        if only is not None and idx not in only:
            continue
        k = KINDS[idx]
        pw, ph = k["px"] if k["px"] else (k["w"] * S, k["h"] * S)
        sheet = Sheet(pw, ph, k["patterns"])
        if idx in ZOOM:
            # a few small things are drawn larger so they fill their square like the others
            z, cy = ZOOM[idx]
            sheet.zoom = (z, 16, cy)
        k["fn"](sheet)
        name = "%03d-%s.svg" % (idx, k["name"].lower().replace(",", "").replace(" ", "-"))
        wanted.add(name)
        write(os.path.join(outdir, name), sheet.svg())
        lines.append("%d %s %d %d %d" % (idx, name, pw, ph, k["patterns"]))
    # drop SVGs of kinds that were renamed or removed
    for f in os.listdir(outdir):
        if f.endswith(".svg") and f not in wanted:
            os.remove(os.path.join(outdir, f))
    write(os.path.join(outdir, "manifest.txt"), "\n".join(lines) + "\n")


GROUPS = [
    ("Drops and the kinds with rules of their own", [0, 24, 11, 12, 13, 22, 80]),
    ("Talking pictures (the game swaps them while their speaker talks)", [10, 118, 50, 143, 134, 145, 146, 147, 148,
                                                                         121]),
    ("Notes", [111, 112, 113, 114, 117, 115, 116]),
]


def catalogue():
    """The room builders' list of kinds, in Markdown."""
    out = ["# Object kinds", "",
           "The object picture list (`Objects.vtd`): the picture index is the object's `Kind`. Each",
           "picture covers its object's squares at 32 pixels per square, drawn from the object's",
           "origin plus its drawing offset; L-shaped pictures leave their unused squares transparent,",
           "and the object's cells should be exactly the squares listed. Pick a kind by its size and",
           "what it looks like; apart from the kinds in the first table every kind behaves the same.",
           "",
           "This file is written by `content/graphics/tools/objects_gen.py` together with the",
           "pictures (`python3 content/graphics/tools/objects_gen.py`); edit the tool, not this file.",
           ""]
    done = set()

    def table(ids):
        rows = ["| kind | name | squares | what it is for | patterns |", "|---|---|---|---|---|"]
        for i in ids:
            k = KINDS[i]
            size = "%d x %d" % (k["w"], k["h"]) if not k["px"] else "%d x %d px" % k["px"]
            rows.append("| %d | %s | %s | %s | %d |" % (i, k["name"], size, k["purpose"], k["patterns"]))
            done.add(i)
        return rows

    for title, ids in GROUPS:
        out += ["## " + title, ""] + table(ids) + [""]
    out += ["How the talking pictures are used: the lady is object 2 of the draughts room, quiet as",
            "134; while she speaks a line whose face parameter is 1 she shows 145 and 146 in turn,",
            "any other line 147 and 148. The songbird rests as 118 and shows 10 while it is pushed;",
            "while its speaker talks it alternates 118 and 10. The teddy bear is 50, and 143 in turn",
            "with 50 while it talks. The tongue is drawn by the final room itself (not an object of",
            "the room); its middle row lies on the creature's mouth.",
            "",
            "Notes of the note room: a note's length comes from its object number, not from its",
            "picture, so give each note object the picture of its length: objects 3 and 7 a quarter",
            "note (111), object 5 a half note (112), object 6 a sixteenth note (114), object 9 the rest",
            "(115), and object 4 the dot (116), which lengthens the note two columns left of and two",
            "rows above it. A note's row is its pitch.",
            "",
            "Arrow cells: the game draws an arrow over every arrow cell of any object, and Harro",
            "eats arrow cells, removing them from their object. A picture does not shrink with its",
            "object (it stays even when the object has no cells left), so whatever Harro should eat",
            "away must be kind 80, drawn only by its arrows; keep the leaf pictures for solid leaves.",
            "",
            "Pattern 1 of the drops is their picture on a lift zone (the game uses it for the sturdy",
            "drop 24; the plain drop carries it too). The animated kinds 11 and 13 have 8 frames.",
            ""]
    out += ["## Ordinary objects", ""] + table([i for i in sorted(KINDS) if i not in done]) + [""]
    return "\n".join(out)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "objects")
    render(os.path.normpath(out))
    if len(sys.argv) <= 1:
        write(os.path.normpath(os.path.join(here, "..", "..", "..", "docs", "object-kinds.md")), catalogue())
