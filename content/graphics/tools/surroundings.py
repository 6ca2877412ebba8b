"""The place around a small room: what lies beside the board in the play area.

A room smaller than the play area (24 x 24 squares) is drawn in the middle of it.
Its background picture then covers the whole play area, 192 x 192 pixels at a
quarter of the drawn size, and this module paints everything outside the board:
the desk around the writing desk, the lawn around the flower bed, the rails
beside the platform. The board itself is painted by terrain_gen on top.

The surroundings stay calm and a little darker than the room, with a soft
shadow under the board, so the room's squares and objects read first.
"""

import math
import random

from world_art import OUT, Sheet, dark, light, n

AREA = 192  # the play area at quarter size
OW = 0.5  # the outline at quarter size (1.5 pixels at 32 per square, drawn four times larger)


# --------------------------------------------------------------------------
# Props: small things lying about, drawn centred on (x, y) with radius about r
# --------------------------------------------------------------------------


def _rot(x, y, a):
    return 'transform="rotate(%s %s %s)"' % (n(a), n(x), n(y))


def pencil(s, x, y, r, rnd, col=None):
    col = col or rnd.choice(["#e8b830", "#d84a3a", "#3a7ad0", "#4aa04a"])
    a = rnd.uniform(0, 360)
    s.group('rotate(%s %s %s)' % (n(a), n(x), n(y)))
    L, w = r * 2, r * 0.22
    s.rect(x - L / 2, y - w / 2, L * 0.78, w, s.shade(col), stroke=OUT, sw=OW)
    s.rect(x - L / 2 - w * 0.6, y - w / 2, w * 0.7, w, "#e88a9a", stroke=OUT, sw=OW)
    s.poly([(x + L * 0.28, y - w / 2), (x + L / 2, y), (x + L * 0.28, y + w / 2)], "#f0d2a0", stroke=OUT, sw=OW)
    s.poly([(x + L * 0.43, y - w * 0.16), (x + L / 2, y), (x + L * 0.43, y + w * 0.16)], "#3a3a3a", stroke=None)
    s.end()


def paper(s, x, y, r, rnd, lines=True):
    a = rnd.uniform(-25, 25)
    s.group('rotate(%s %s %s)' % (n(a), n(x), n(y)))
    w, h = r * 1.5, r * 1.9
    s.rect(x - w / 2 + 0.8, y - h / 2 + 0.8, w, h, "#000000", stroke=None, extra='opacity="0.18"')
    s.rect(x - w / 2, y - h / 2, w, h, "#fbf8ee", stroke=OUT, sw=OW)
    if lines:
        for i in range(1, int(h // 2.6)):
            yy = y - h / 2 + i * 2.6
            s.line(x - w / 2 + 1.5, yy, x + w / 2 - 1.5, yy, stroke="#a8c0dc", sw=0.3)
        s.line(x - w / 2 + 2.6, y - h / 2, x - w / 2 + 2.6, y + h / 2, stroke="#e08080", sw=0.3)
    s.end()


def mug(s, x, y, r, rnd):
    col = rnd.choice(["#d8604a", "#4a8ad0", "#e8c040", "#f4f0e8"])
    s.shadow(x + 1, y + 1.5, r * 1.05, r * 1.05, op=0.25)
    s.rect(x + r * 0.7, y - r * 0.22, r * 0.6, r * 0.44, col, rx=r * 0.2, stroke=OUT, sw=OW)
    s.circle(x, y, r, s.ball(col), stroke=OUT, sw=OW)
    s.circle(x, y, r * 0.72, rnd.choice(["#6a3a1e", "#8a5a30"]), stroke=dark(col, 0.3), sw=OW * 0.8)
    s.shine(x - r * 0.3, y - r * 0.35, r * 0.25, r * 0.12, op=0.5)


def eraser(s, x, y, r, rnd):
    a = rnd.uniform(0, 180)
    s.group('rotate(%s %s %s)' % (n(a), n(x), n(y)))
    s.rect(x - r, y - r * 0.45, r * 2, r * 0.9, "#f0a0b0", rx=0.8, stroke=OUT, sw=OW)
    s.rect(x + r * 0.2, y - r * 0.45, r * 0.8, r * 0.9, "#5a8ad0", rx=0.5, stroke=OUT, sw=OW)
    s.end()


def paperclip(s, x, y, r, rnd):
    a = rnd.uniform(0, 180)
    s.group('rotate(%s %s %s)' % (n(a), n(x), n(y)))
    s.path("M%s,%s L%s,%s A%s,%s 0 0 0 %s,%s L%s,%s A%s,%s 0 0 0 %s,%s L%s,%s" % (
        n(x - r), n(y + r * 0.25), n(x + r * 0.7), n(y + r * 0.25), n(r * 0.25), n(r * 0.25), n(x + r * 0.7),
        n(y - r * 0.25), n(x - r * 0.8), n(y - r * 0.25), n(r * 0.18), n(r * 0.18), n(x - r * 0.8), n(y + r * 0.1),
        n(x + r * 0.4), n(y + r * 0.1)), None, stroke="#9aa4b0", sw=0.6)
    s.end()


def flower(s, x, y, r, rnd, col=None):
    col = col or rnd.choice(["#f4f0f0", "#f0c030", "#e85a7a", "#b07ad8", "#f08a3a"])
    a0 = rnd.uniform(0, 72)
    for i in range(5):
        a = math.radians(a0 + 72 * i)
        s.ellipse(x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55, r * 0.45, r * 0.3, col, stroke=OUT,
                  sw=OW * 0.7, extra=_rot(x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55, a0 + 72 * i))
    s.circle(x, y, r * 0.3, "#f0b020" if col != "#f0c030" else "#c86a20", stroke=OUT, sw=OW * 0.7)


def tuft(s, x, y, r, rnd, cols=("#5a9a3a", "#6aaa44", "#4a8a32")):
    for _ in range(5):
        dx = rnd.uniform(-r * 0.5, r * 0.5)
        s.path("M%s,%s Q%s,%s %s,%s" % (n(x + dx), n(y + r * 0.4), n(x + dx * 1.4), n(y - r * 0.2),
                                       n(x + dx * 2), n(y - r * 0.7)), None, stroke=rnd.choice(cols), sw=0.7)


def pebble(s, x, y, r, rnd, col=None):
    col = col or rnd.choice(["#a8a090", "#b8b0a0", "#948c80"])
    s.shadow(x + 0.8, y + 1, r * 1.1, r * 0.8, op=0.2)
    s.ellipse(x, y, r, r * 0.75, s.ball(col), stroke=OUT, sw=OW, extra=_rot(x, y, rnd.uniform(0, 180)))


def leaf(s, x, y, r, rnd, col=None):
    col = col or rnd.choice(["#6aa040", "#8ab04a", "#c89a3a", "#5a8a36"])
    a = rnd.uniform(0, 360)
    s.group('rotate(%s %s %s)' % (n(a), n(x), n(y)))
    s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (n(x - r), n(y), n(x), n(y - r * 0.7), n(x + r), n(y), n(x),
                                                   n(y + r * 0.7), n(x - r), n(y)), s.shade(col), stroke=OUT, sw=OW)
    s.line(x - r * 0.9, y, x + r * 0.8, y, stroke=dark(col, 0.3), sw=0.35)
    s.end()


def block(s, x, y, r, rnd):
    col = rnd.choice(["#d84a3a", "#3a7ad0", "#e8b830", "#4aa04a", "#a85ac8"])
    a = rnd.uniform(-30, 30)
    s.group('rotate(%s %s %s)' % (n(a), n(x), n(y)))
    s.rect(x - r + 1, y - r + 1, r * 2, r * 2, "#000000", stroke=None, extra='opacity="0.2"')
    s.rect(x - r, y - r, r * 2, r * 2, s.shade(col), rx=r * 0.2, stroke=OUT, sw=OW)
    s.rect(x - r * 0.6, y - r * 0.6, r * 1.2, r * 1.2, None, rx=r * 0.15, stroke=light(col, 0.4), sw=0.5)
    s.add('<text x="%s" y="%s" font-family="DejaVu Sans" font-weight="bold" font-size="%s" fill="%s" '
          'text-anchor="middle">%s</text>' % (n(x), n(y + r * 0.45), n(r * 1.2), light(col, 0.6),
                                              rnd.choice("ABCVORN")))
    s.end()


def ball(s, x, y, r, rnd):
    col = rnd.choice(["#d84a3a", "#3a8ad0", "#f0c040"])
    s.shadow(x + 1, y + 1.5, r * 1.1, r * 0.9, op=0.25)
    s.circle(x, y, r, s.ball(col), stroke=OUT, sw=OW)
    s.path("M%s,%s Q%s,%s %s,%s" % (n(x - r), n(y), n(x), n(y - r * 0.5), n(x + r), n(y)), None,
           stroke="#ffffff", sw=0.6, extra='opacity="0.7"')
    s.shine(x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.15)


def star(s, x, y, r, rnd):
    pts = []
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    s.poly(pts, "#fff0a8", stroke="#c8a040", sw=0.3, extra='opacity="0.9"')


def planet(s, x, y, r, rnd):
    col = rnd.choice(["#c8a070", "#d88a5a", "#8ab0d8", "#b8b8c8"])
    s.circle(x, y, r, s.ball(col), stroke=OUT, sw=OW)
    if rnd.random() < 0.5:
        s.ellipse(x, y, r * 1.7, r * 0.45, None, stroke=light(col, 0.3), sw=0.8, extra=_rot(x, y, -20))
    s.shine(x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.15, op=0.5)


def screw(s, x, y, r, rnd):
    s.shadow(x + 0.6, y + 0.8, r * 1.1, r * 0.9, op=0.2)
    s.circle(x, y, r, s.ball("#b8bcc4"), stroke=OUT, sw=OW)
    a = rnd.uniform(0, 180)
    s.line(x - r * 0.6, y, x + r * 0.6, y, stroke="#5a5e66", sw=0.6, extra=_rot(x, y, a))


def nut(s, x, y, r, rnd):
    pts = [(x + math.cos(math.radians(60 * i + 15)) * r, y + math.sin(math.radians(60 * i + 15)) * r)
           for i in range(6)]
    s.poly(pts, s.shade("#a8acb4"), stroke=OUT, sw=OW)
    s.circle(x, y, r * 0.45, "#6a6e76", stroke=OUT, sw=OW * 0.8)


def gear(s, x, y, r, rnd):
    """A brass clock wheel from the clockmaker's bench."""
    teeth = rnd.choice([10, 12, 14])
    pts = []
    for i in range(teeth * 2):
        a = math.radians(360 / (teeth * 2) * i)
        rr = r if i % 2 == 0 else r * 0.82
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    s.shadow(x + 0.8, y + 1, r * 1.1, r * 1.0, op=0.2)
    s.poly(pts, s.ball("#d8b050"), stroke=OUT, sw=OW)
    s.circle(x, y, r * 0.5, None, stroke=dark("#d8b050", 0.3), sw=0.5)
    s.circle(x, y, r * 0.16, "#5a4a2a", stroke=None)


def wrench(s, x, y, r, rnd):
    a = rnd.uniform(0, 360)
    s.group('rotate(%s %s %s)' % (n(a), n(x), n(y)))
    s.rect(x - r, y - r * 0.14, r * 1.6, r * 0.28, s.shade("#9aa0a8"), stroke=OUT, sw=OW)
    s.circle(x + r * 0.75, y, r * 0.35, "#9aa0a8", stroke=OUT, sw=OW)
    s.rect(x + r * 0.8, y - r * 0.12, r * 0.4, r * 0.24, "#a8a296", stroke=None)
    s.end()


def fir(s, x, y, r, rnd):
    s.shadow(x + 1.5, y + 2, r * 1.1, r * 1.0, op=0.2)
    for k, col in ((1.0, "#2f6a3a"), (0.72, "#3f8048"), (0.45, "#519456")):
        pts = []
        for i in range(16):
            a = math.radians(22.5 * i)
            rr = r * k * (1 if i % 2 == 0 else 0.72)
            pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
        s.poly(pts, col, stroke=OUT, sw=OW)
    s.circle(x, y, r * 0.12, "#f0d060", stroke=None)
    for _ in range(4):
        a = rnd.uniform(0, 2 * math.pi)
        s.ellipse(x + math.cos(a) * r * 0.6, y + math.sin(a) * r * 0.6, r * 0.2, r * 0.12, "#ffffff", stroke=None,
                  extra='opacity="0.85"')


def snowflake(s, x, y, r, rnd):
    for i in range(3):
        s.line(x - r, y, x + r, y, stroke="#ffffff", sw=0.45, extra=_rot(x, y, 60 * i) + ' opacity="0.9"')


def present(s, x, y, r, rnd):
    col = rnd.choice(["#d84a3a", "#3a7ad0", "#4aa04a"])
    s.rect(x - r + 1, y - r + 1, r * 2, r * 2, "#000000", stroke=None, extra='opacity="0.2"')
    s.rect(x - r, y - r, r * 2, r * 2, s.shade(col), rx=0.6, stroke=OUT, sw=OW)
    s.rect(x - r * 0.18, y - r, r * 0.36, r * 2, "#f0d060", stroke=None)
    s.rect(x - r, y - r * 0.18, r * 2, r * 0.36, "#f0d060", stroke=None)
    s.circle(x, y, r * 0.3, "#f0d060", stroke=OUT, sw=OW * 0.7)


def jar(s, x, y, r, rnd):
    s.shadow(x + 1, y + 1.3, r * 1.1, r * 1.0, op=0.3)
    s.circle(x, y, r, s.ball(rnd.choice(["#c87a3a", "#a83a4a", "#d8b040"])), stroke=OUT, sw=OW)
    s.circle(x, y, r * 0.7, "#e8e0d0", stroke=OUT, sw=OW * 0.8)
    s.circle(x, y, r * 0.7, None, stroke="#c84a3a", sw=0.4, extra='stroke-dasharray="1 1"')


def barrel(s, x, y, r, rnd):
    s.shadow(x + 1, y + 1.5, r * 1.1, r * 1.0, op=0.3)
    s.circle(x, y, r, s.ball("#8a5a34"), stroke=OUT, sw=OW)
    for k in (0.82, 0.5):
        s.circle(x, y, r * k, None, stroke="#5a3a1e", sw=0.5)
    s.circle(x, y, r, None, stroke="#6a6e76", sw=0.9)


def cobweb(s, x, y, r, rnd):
    for i in range(6):
        a = math.radians(60 * i)
        s.line(x, y, x + math.cos(a) * r, y + math.sin(a) * r, stroke="#e8e8e8", sw=0.25, extra='opacity="0.5"')
    for k in (0.35, 0.65, 0.95):
        pts = [(x + math.cos(math.radians(60 * i)) * r * k, y + math.sin(math.radians(60 * i)) * r * k)
               for i in range(7)]
        s.polyline(pts, stroke="#e8e8e8", sw=0.25, extra='opacity="0.5"')


def plate(s, x, y, r, rnd):
    s.shadow(x + 1, y + 1.3, r * 1.1, r * 1.0, op=0.22)
    s.circle(x, y, r, "#fbfbf8", stroke=OUT, sw=OW)
    s.circle(x, y, r * 0.66, None, stroke="#d8dce4", sw=0.5)
    s.circle(x, y, r * 0.9, None, stroke="#5a8ad0", sw=0.4)
    if rnd.random() < 0.6:
        s.circle(x + r * 0.2, y - r * 0.1, r * 0.18, "#d8a050", stroke=OUT, sw=OW * 0.6)


def spoon(s, x, y, r, rnd):
    a = rnd.uniform(0, 360)
    s.group('rotate(%s %s %s)' % (n(a), n(x), n(y)))
    s.rect(x - r, y - r * 0.08, r * 1.3, r * 0.16, "#b8bcc4", stroke=OUT, sw=OW * 0.7)
    s.ellipse(x + r * 0.6, y, r * 0.42, r * 0.28, s.ball("#c8ccd4"), stroke=OUT, sw=OW)
    s.end()


def crumbs(s, x, y, r, rnd):
    for _ in range(6):
        s.circle(x + rnd.uniform(-r, r), y + rnd.uniform(-r, r), rnd.uniform(0.4, 0.9), "#d8a860", stroke=None)


def cone(s, x, y, r, rnd):
    s.shadow(x + 1, y + 1.2, r * 1.1, r * 1.0, op=0.2)
    s.rect(x - r, y - r, r * 2, r * 2, "#f08a30", rx=0.6, stroke=OUT, sw=OW)
    s.circle(x, y, r * 0.65, "#f4f0e8", stroke=OUT, sw=OW * 0.8)
    s.circle(x, y, r * 0.35, "#f08a30", stroke=OUT, sw=OW * 0.8)


def mat(s, x, y, r, rnd):
    a = rnd.uniform(-15, 15)
    s.group('rotate(%s %s %s)' % (n(a), n(x), n(y)))
    s.rect(x - r * 1.6, y - r, r * 3.2, r * 2, s.shade("#3a6ac8"), rx=1.2, stroke=OUT, sw=OW)
    s.line(x, y - r, x, y + r, stroke="#2a4a98", sw=0.5)
    s.end()


def stamp(s, x, y, r, rnd):
    s.circle(x, y, r, None, stroke="#c84a4a", sw=0.7, extra='opacity="0.7"')
    s.circle(x, y, r * 0.7, None, stroke="#c84a4a", sw=0.4, extra='opacity="0.7"')
    star(s, x, y, r * 0.5, rnd)


def duck(s, x, y, r, rnd):
    s.shadow(x + 1, y + 1.3, r * 1.2, r * 0.9, op=0.2)
    s.ellipse(x, y + r * 0.2, r, r * 0.75, s.ball("#f4d030"), stroke=OUT, sw=OW)
    s.circle(x + r * 0.55, y - r * 0.45, r * 0.5, s.ball("#f4d030"), stroke=OUT, sw=OW)
    s.poly([(x + r * 0.95, y - r * 0.5), (x + r * 1.4, y - r * 0.35), (x + r * 0.95, y - r * 0.25)], "#f08a30",
           stroke=OUT, sw=OW * 0.7)
    s.circle(x + r * 0.65, y - r * 0.6, r * 0.09, OUT, stroke=None)


def bubble(s, x, y, r, rnd):
    s.circle(x, y, r, "#ffffff", stroke="#a8d0e8", sw=0.4, extra='fill-opacity="0.35"')
    s.shine(x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.12, op=0.8)


def note(s, x, y, r, rnd):
    s.ellipse(x, y + r * 0.5, r * 0.42, r * 0.3, "#2b2118", stroke=None, extra=_rot(x, y + r * 0.5, -20))
    s.line(x + r * 0.38, y + r * 0.45, x + r * 0.38, y - r * 0.8, stroke="#2b2118", sw=0.5)


# --------------------------------------------------------------------------
# Grounds: what the room stands on, one surface for the whole play area
# --------------------------------------------------------------------------


def g_desk(s, rnd):
    s.rect(0, 0, AREA, AREA, s.lin("#9a6a3e", "#7e522c", 0, 0, 1, 1), stroke=None)
    for y in range(0, AREA, 4):
        wob = rnd.uniform(-1.5, 1.5)
        s.path("M0,%s Q%s,%s %s,%s T%s,%s" % (n(y + wob), n(AREA / 4), n(y + wob + rnd.uniform(-2, 2)),
                                             n(AREA / 2), n(y + wob), n(AREA), n(y + wob)), None,
               stroke=rnd.choice(["#8a5a32", "#a6744a", "#90603a"]), sw=0.5)


def g_lawn(s, rnd, base="#6a9a44"):
    s.rect(0, 0, AREA, AREA, base, stroke=None)
    for _ in range(60):
        s.ellipse(rnd.uniform(0, AREA), rnd.uniform(0, AREA), rnd.uniform(6, 16), rnd.uniform(4, 10),
                  rnd.choice([light(base, 0.12), dark(base, 0.1)]), stroke=None, extra='opacity="0.5"')
    for _ in range(900):
        x, y = rnd.uniform(0, AREA), rnd.uniform(0, AREA)
        s.line(x, y, x + rnd.uniform(-0.8, 0.8), y - rnd.uniform(1.2, 2.6),
               stroke=rnd.choice([light(base, 0.15), dark(base, 0.12), base]), sw=0.5)


def g_tiles(s, rnd, a, b, size, grout):
    for y in range(0, AREA, size):
        for x in range(0, AREA, size):
            s.rect(x, y, size, size, a if ((x + y) // size) % 2 == 0 else b, stroke=None)
    for v in range(0, AREA + 1, size):
        s.line(v, 0, v, AREA, stroke=grout, sw=0.6)
        s.line(0, v, AREA, v, stroke=grout, sw=0.6)


def g_kitchen(s, rnd):
    """A gingham tablecloth: the room stands on the kitchen table."""
    s.rect(0, 0, AREA, AREA, "#f4ece0", stroke=None)
    for v in range(0, AREA, 16):
        s.rect(v, 0, 8, AREA, "#c85a4a", stroke=None, extra='opacity="0.38"')
        s.rect(0, v, AREA, 8, "#c85a4a", stroke=None, extra='opacity="0.38"')
    for _ in range(400):
        x, y = rnd.uniform(0, AREA), rnd.uniform(0, AREA)
        s.line(x, y, x + rnd.uniform(1, 3), y, stroke="#ffffff", sw=0.3, extra='opacity="0.25"')


def g_cellar(s, rnd):
    s.rect(0, 0, AREA, AREA, "#4a423a", stroke=None)
    for y in range(0, AREA, 12):
        off = (y // 12) % 2 * 10
        for x in range(-off, AREA, 20):
            s.rect(x + 0.5, y + 0.5, 19, 11, rnd.choice(["#564c42", "#4e453c", "#5a5046"]), rx=2, stroke="#3a332c",
                   sw=0.6)


def g_station(s, rnd):
    s.rect(0, 0, AREA, AREA, "#7a766c", stroke=None)
    for _ in range(700):
        s.circle(rnd.uniform(0, AREA), rnd.uniform(0, AREA), rnd.uniform(0.4, 1.1),
                 rnd.choice(["#6a665c", "#8a867c", "#5e5a52"]), stroke=None)


def g_gym(s, rnd):
    for y in range(0, AREA, 6):
        off = (y // 6) % 3 * 9
        for x in range(-off, AREA, 28):
            s.rect(x, y, 28, 6, rnd.choice(["#c8a066", "#c09860", "#ccA46c"]), stroke="#a88450", sw=0.35)
    s.line(0, 20, AREA, 20, stroke="#c84a3a", sw=1, extra='opacity="0.6"')
    s.line(0, AREA - 20, AREA, AREA - 20, stroke="#c84a3a", sw=1, extra='opacity="0.6"')
    s.line(20, 0, 20, AREA, stroke="#3a6ac8", sw=1, extra='opacity="0.5"')
    s.line(AREA - 20, 0, AREA - 20, AREA, stroke="#3a6ac8", sw=1, extra='opacity="0.5"')


def g_snow(s, rnd):
    s.rect(0, 0, AREA, AREA, s.lin("#e8eef6", "#d2dcea", 0, 0, 1, 1), stroke=None)
    for _ in range(50):
        s.ellipse(rnd.uniform(0, AREA), rnd.uniform(0, AREA), rnd.uniform(8, 20), rnd.uniform(3, 6), "#c4d2e4",
                  stroke=None, extra='opacity="0.5"')


def g_night(s, rnd):
    s.rect(0, 0, AREA, AREA, s.lin("#121a38", "#222e58", 0, 0, 0, 1), stroke=None)
    for _ in range(260):
        s.circle(rnd.uniform(0, AREA), rnd.uniform(0, AREA), rnd.uniform(0.25, 0.7), "#fff6d0", stroke=None,
                 extra='opacity="%s"' % n(rnd.uniform(0.3, 0.9)))
    s.ellipse(AREA * 0.3, AREA * 0.7, 70, 22, "#ffffff", stroke=None, extra='opacity="0.04" ' + _rot(58, 134, -30))


def g_carpet(s, rnd):
    s.rect(0, 0, AREA, AREA, "#c86a5a", stroke=None)
    for y in range(0, AREA, 24):
        for x in range(0, AREA, 24):
            cx, cy = x + 12, y + 12
            s.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (n(cx), n(cy - 9), n(cx + 9), n(cy), n(cx), n(cy + 9), n(cx - 9),
                                                      n(cy)), "#d47a68", stroke="#e8b070", sw=0.6)
            s.circle(cx, cy, 2, "#e8c080", stroke=None)
    s.rect(6, 6, AREA - 12, AREA - 12, None, stroke="#f0d090", sw=1.5, extra='opacity="0.6"')


def g_police(s, rnd):
    g_tiles(s, rnd, "#9aa6b0", "#8e9aa4", 24, "#7e8a94")


def g_workshop(s, rnd):
    s.rect(0, 0, AREA, AREA, "#8a6a48", stroke=None)
    for x in range(0, AREA, 16):
        s.rect(x, 0, 16, AREA, rnd.choice(["#8e6e4a", "#846446", "#927250"]), stroke="#6a4e32", sw=0.6)
        for _ in range(3):
            y = rnd.uniform(0, AREA)
            s.ellipse(x + rnd.uniform(4, 12), y, 1.2, 2.4, None, stroke="#6a4e32", sw=0.4)


def g_bath(s, rnd):
    g_tiles(s, rnd, "#e8f2f6", "#dcecf2", 12, "#ffffff")


# --------------------------------------------------------------------------
# Places: a ground and the props that lie about it, per theme
# --------------------------------------------------------------------------

PLACES = {
    # theme: (ground, [(prop, radius range, weight)], count)
    "desk": (g_desk, [(paper, (9, 14), 3), (pencil, (8, 13), 4), (eraser, (3, 5), 2), (mug, (8, 11), 1),
                      (paperclip, (3, 4.5), 3)], 16),
    "garden": (lambda s, r: g_lawn(s, r, "#5e9440"), [(flower, (3, 5), 5), (tuft, (3, 5), 5), (pebble, (2, 4), 3),
                                                      (leaf, (3, 5), 3)], 40),
    "meadow": (lambda s, r: g_lawn(s, r, "#78a850"), [(flower, (2.5, 4.5), 6), (tuft, (3, 5), 5),
                                                      (pebble, (2, 3.5), 1), (leaf, (2.5, 4), 2)], 44),
    "kitchen": (g_kitchen, [(plate, (8, 12), 2), (spoon, (6, 9), 3), (crumbs, (3, 5), 4), (mug, (7, 9), 1)], 14),
    "cellar": (g_cellar, [(jar, (5, 8), 4), (barrel, (9, 13), 2), (cobweb, (6, 10), 2), (pebble, (1.5, 3), 2)], 16),
    "station": (g_station, [(pebble, (1.5, 3), 3), (leaf, (2.5, 4), 1)], 18),
    "gym": (g_gym, [(ball, (5, 8), 3), (cone, (3, 4.5), 3), (mat, (8, 11), 1)], 12),
    "snow": (g_snow, [(fir, (9, 15), 3), (snowflake, (2, 3.5), 4), (present, (4, 6), 1)], 24),
    "night sky": (g_night, [(star, (1.5, 3), 6), (planet, (4, 9), 1)], 26),
    "playroom": (g_carpet, [(block, (4, 6.5), 4), (ball, (5, 8), 2), (pencil, (8, 11), 2)], 16),
    "police station": (g_police, [(paper, (8, 12), 3), (stamp, (3.5, 5), 2), (pencil, (7, 10), 1),
                                  (mug, (7, 9), 1)], 12),
    "workshop": (g_workshop, [(screw, (1.8, 3), 4), (nut, (2, 3.5), 3), (gear, (3, 7), 4), (wrench, (9, 14), 1)],
                 22),
    "bathroom": (g_bath, [(duck, (5, 7), 1), (bubble, (1.5, 4), 10)], 20),
    "music paper": (g_desk, [(note, (4, 6), 3), (paper, (9, 13), 2), (pencil, (8, 11), 1)], 14),
}


def _rails(s, bx, by, bw, bh):
    """The station's tracks, along the longer free sides of the platform."""
    for (y0, y1) in ((0, by - 6), (by + bh + 6, AREA)):
        if y1 - y0 < 26:
            continue
        cy = (y0 + y1) / 2
        for x in range(0, AREA, 6):
            s.rect(x, cy - 10, 3.2, 20, "#6a4a30", stroke="#3a281a", sw=0.4)
        for dy in (-6, 6):
            s.rect(0, cy + dy - 1.1, AREA, 2.2, s.lin("#d8dce4", "#7a7e86"), stroke="#3a3e46", sw=0.4)
    # the platform's yellow edge round the room
    s.rect(bx - 4, by - 4, bw + 8, bh + 8, None, stroke="#e8c24a", sw=2, extra='stroke-dasharray="3 2"')


def _board_shadow(s, bx, by, bw, bh):
    for i, op in ((5, 0.06), (3.5, 0.08), (2, 0.12), (1, 0.16)):
        s.rect(bx - i + 1.5, by - i + 2, bw + 2 * i, bh + 2 * i, "#000000", rx=i, stroke=None,
               extra='opacity="%s"' % n(op))


def surroundings(s, theme, bx, by, bw, bh, rnd):
    """Paints the play area around a board at (bx, by), bw x bh pixels (quarter size)."""
    ground, props, count = PLACES[theme]
    ground(s, rnd)
    if theme == "station":
        _rails(s, bx, by, bw, bh)
    # things lying about, never on or right beside the board, never on one another
    margin = 3
    placed = []
    weighted = [p for p in props for _ in range(p[2])]
    tries = 0
    while len(placed) < count and tries < count * 60:
        tries += 1
        prop, (r0, r1), _ = rnd.choice(weighted)
        r = rnd.uniform(r0, r1)
        reach = r * (1.4 if prop in (pencil, paper, wrench, mat) else 1.15)
        x, y = rnd.uniform(reach, AREA - reach), rnd.uniform(reach, AREA - reach)
        if bx - reach - margin < x < bx + bw + reach + margin and by - reach - margin < y < by + bh + reach + margin:
            continue
        if any(math.hypot(x - px, y - py) < reach + pr for (px, py, pr) in placed):
            continue
        placed.append((x, y, reach))
        prop(s, x, y, r, rnd)
    # a calm veil over the surroundings so the room reads first, then the board's shadow
    s.rect(0, 0, AREA, AREA, "#1a140e", stroke=None, extra='opacity="0.24"')
    g = s.rad([(0, "#000000", 0), (0.7, "#000000", 0.05), (1, "#000000", 0.22)], 0.5, 0.5, 0.72)
    s.rect(0, 0, AREA, AREA, g, stroke=None)
    _board_shadow(s, bx, by, bw, bh)


# --------------------------------------------------------------------------
# The window room's desktop: the screen round the program window
# --------------------------------------------------------------------------

def _desktop_icon(s, x, y, kind, rnd):
    """A desktop icon (about 12 x 14 at quarter size) with its label bar below."""
    if kind == "folder":
        s.path("M%s,%s l4,0 l1.4,1.6 l6.6,0 l0,7.4 l-12,0 Z" % (n(x - 6), n(y - 5)), "#f0c850", stroke="#7a5a18")
    elif kind == "paper":
        s.path("M%s,%s l7,0 l3,3 l0,8 l-10,0 Z" % (n(x - 5), n(y - 6)), "#fbfbf6", stroke="#606060")
        for i in range(3):
            s.line(x - 3, y - 2 + i * 2, x + 3, y - 2 + i * 2, stroke="#9ab0c8", sw=0.5)
    elif kind == "bin":
        s.path("M%s,%s l9,0 l-1.2,10 l-6.6,0 Z" % (n(x - 4.5), n(y - 5)), "#c8d4dc", stroke="#505a62")
        s.rect(x - 5.5, y - 6.5, 11, 1.6, "#a8b4bc", stroke="#505a62")
    else:  # a program: a little window
        s.rect(x - 6, y - 5, 12, 9, "#f8f8f4", stroke="#404040")
        s.rect(x - 6, y - 5, 12, 2.4, "#2a4a9a", stroke=None)
    s.rect(x - 7, y + 6, 14, 2.6, "#ffffff", stroke=None, extra='opacity="0.55"')


def sk_desktop(bx, by, bw, bh, seed):
    """The play area round the window room's window (drawn at four times this size, centred on
    the board like the other rooms' surroundings): the screen's wallpaper, the desktop's icons
    down both sides and the task bar along the bottom, calm and a little darker so the window
    reads first."""
    rnd = random.Random(seed)
    s = Sheet(AREA, AREA, 1)
    s.pattern(0)
    s.rect(0, 0, AREA, AREA, s.lin("#2a7a8a", "#1a4e66", 0, 0, 0.4, 1), stroke=None)
    for _ in range(18):  # soft hills of the wallpaper
        s.ellipse(rnd.uniform(0, AREA), rnd.uniform(AREA * 0.55, AREA), rnd.uniform(20, 44), rnd.uniform(8, 16),
                  "#3a8a78", stroke=None, extra='opacity="0.18"')
    kinds = ["folder", "paper", "program", "folder", "paper", "bin"]
    for i, y in enumerate(range(14, by + bh - 4, 26)):
        _desktop_icon(s, bx / 2, y, kinds[i % len(kinds)], rnd)
    for i, y in enumerate(range(22, by + bh - 10, 34)):
        _desktop_icon(s, bx + bw + (AREA - bx - bw) / 2, y, kinds[(i + 2) % len(kinds)], rnd)
    # the task bar with its start button, one button per open program and the clock
    s.rect(0, AREA - 9, AREA, 9, "#c0c0c0", stroke=None)
    s.line(0, AREA - 9, AREA, AREA - 9, stroke="#ffffff", sw=0.6)
    s.rect(2, AREA - 7.5, 22, 6, "#d0d0d0", stroke="#606060", sw=0.5)
    s.rect(4, AREA - 6.2, 4, 3.4, "#3a9a4a", stroke=None)
    s.rect(27, AREA - 7.5, 34, 6, "#e0e0e0", stroke="#606060", sw=0.5)
    s.rect(AREA - 26, AREA - 7.5, 24, 6, "#b8b8b8", stroke="#808080", sw=0.5)
    s.rect(0, 0, AREA, AREA, "#1a140e", stroke=None, extra='opacity="0.24"')
    g = s.rad([(0, "#000000", 0), (0.7, "#000000", 0.05), (1, "#000000", 0.22)], 0.5, 0.5, 0.72)
    s.rect(0, 0, AREA, AREA, g, stroke=None)
    _board_shadow(s, bx, by, bw, bh)
    return s
