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


def kind(index, name, w, h, purpose, patterns=1):
    """Register the picture function of one object kind (w x h squares)."""

    def reg(fn):
        assert index not in KINDS, index
        KINDS[index] = dict(name=name, w=w, h=h, purpose=purpose, patterns=patterns, fn=fn)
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
    s.shadow(16, 27, 11, 2.4)
    leaf(s, 16, 16, 12, 7.5, -40)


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


def render(outdir, only=None):
    os.makedirs(outdir, exist_ok=True)
    lines = ["# index file pattern_width pattern_height pattern_count"]
    wanted = set()
    for idx in sorted(KINDS):
        if only is not None and idx not in only:
            continue
        k = KINDS[idx]
        pw, ph = k["w"] * S, k["h"] * S
        sheet = Sheet(pw, ph, k["patterns"])
        k["fn"](sheet)
        name = "%03d-%s.svg" % (idx, k["name"].replace(",", "").replace(" ", "-"))
        wanted.add(name)
        write(os.path.join(outdir, name), sheet.svg())
        lines.append("%d %s %d %d %d" % (idx, name, pw, ph, k["patterns"]))
    # drop SVGs of kinds that were renamed or removed
    for f in os.listdir(outdir):
        if f.endswith(".svg") and f not in wanted:
            os.remove(os.path.join(outdir, f))
    write(os.path.join(outdir, "manifest.txt"), "\n".join(lines) + "\n")


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "objects")
    render(os.path.normpath(out))
