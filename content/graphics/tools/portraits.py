"""The heroes' portraits: a front view of each ant's head, 122 x 140, in fourteen faces.

Faces 0-6: 0 delighted (room solved), 1 friendly (the usual face), 2 surprised, 3 blinking,
4 worried, 5 grumpy, 6 frightened (caught); faces 7-13 are the same with the mouth open,
for talking.
"""

from svg import INK, ellipse, circle, shape, line, rect, fmt, shade, radial, linear

W, H = 122, 140

BUILD = {
    1: dict(colour="#00c000", head=(61, 60, 37, 40), eyes=(16, 11, 13), antenna=1.2,
            mandible=0.9, shoulders=30),
    2: dict(colour="#ff9182", head=(61, 64, 35, 34), eyes=(15, 11.5, 12.5), antenna=1.0,
            mandible=0.8, shoulders=26),
    3: dict(colour="#606060", head=(61, 62, 45, 37), eyes=(18, 10.5, 11), antenna=0.8,
            mandible=1.1, shoulders=48),
    4: dict(colour="#009dff", head=(61, 63, 47, 41), eyes=(19, 12, 13.5), antenna=0.85,
            mandible=1.5, shoulders=36),
}


def defs(hero):
    c = BUILD[hero]["colour"]
    return (radial(f"pf{hero}", shade(c, 1.5), shade(c, 0.8), cx=0.38, cy=0.3, r=0.8)
            + radial(f"pb{hero}", shade(c, 1.92), "#f6f1e4", cx=0.5, cy=0.35, r=0.75))


def brows(hero, face, cx, cy, dx, ry):
    y = cy - ry - 6
    out = ""
    for side in (-1, 1):
        x = cx + side * dx
        if face in (2, 6):      # raised high
            d = f"M {fmt(x - 7)} {fmt(y - 3)} Q {fmt(x)} {fmt(y - 9)} {fmt(x + 7)} {fmt(y - 3)}"
        elif face == 4:         # worried: inner ends up
            d = f"M {fmt(x - side * 7)} {fmt(y + 1)} L {fmt(x + side * 7)} {fmt(y - 4)}"
            d = f"M {fmt(x + side * 7)} {fmt(y + 1)} L {fmt(x - side * 6)} {fmt(y - 5)}"
        elif face == 5:         # grumpy: inner ends down
            d = f"M {fmt(x + side * 7)} {fmt(y - 4)} L {fmt(x - side * 6)} {fmt(y + 2)}"
        elif face == 0:
            d = f"M {fmt(x - 7)} {fmt(y - 1)} Q {fmt(x)} {fmt(y - 6)} {fmt(x + 7)} {fmt(y - 1)}"
        else:
            d = f"M {fmt(x - 7)} {fmt(y)} Q {fmt(x)} {fmt(y - 4)} {fmt(x + 7)} {fmt(y)}"
        width = 4.5 if hero == 3 else 3.2
        out += shape(d, "none", INK, width, ' stroke-linecap="round"')
    return out


def eyes(face, cx, cy, dx, rx, ry):
    out = ""
    for side in (-1, 1):
        x = cx + side * dx
        if face == 0:   # happy arcs
            out += shape(f"M {fmt(x - rx * 0.8)} {fmt(cy + 2)} Q {fmt(x)} {fmt(cy - ry)} "
                         f"{fmt(x + rx * 0.8)} {fmt(cy + 2)}", "none", INK, 3.4,
                         ' stroke-linecap="round"')
        elif face == 3:  # closed
            out += shape(f"M {fmt(x - rx * 0.85)} {fmt(cy)} Q {fmt(x)} {fmt(cy + ry * 0.55)} "
                         f"{fmt(x + rx * 0.85)} {fmt(cy)}", "none", INK, 3.0,
                         ' stroke-linecap="round"')
        else:
            big = 1.12 if face in (2, 6) else 1.0
            out += ellipse(x, cy, rx * big, ry * big, "#ffffff", INK, 2.2)
            pr = 2.6 if face == 6 else (4.2 if face == 2 else 5.2)
            lx = x + side * (-1.4 if face != 6 else 0)
            ly = cy + (1.5 if face in (4, 5) else 0.5)
            out += circle(lx, ly, pr, INK, None)
            out += circle(lx - pr * 0.35, ly - pr * 0.4, pr * 0.32, "#ffffff", None)
            if face == 5:   # heavy lids, lower toward the nose
                import math
                outer, inner = math.asin(0.3), math.asin(-0.1)
                lo, li = (outer, inner) if side == -1 else (inner, outer)
                x1, y1 = x - rx * math.cos(lo), cy - ry * math.sin(lo)
                x2, y2 = x + rx * math.cos(li), cy - ry * math.sin(li)
                out += shape(f"M {fmt(x1)} {fmt(y1)} A {fmt(rx)} {fmt(ry)} 0 0 1 {fmt(x2)} {fmt(y2)} Z",
                             "url(#lid)", INK, 2.0)
    return out


def mouth(face, talking, cx, y, k):
    red, dark = "#c0392b", "#5a1a14"
    if not talking:
        if face == 0:
            return shape(f"M {fmt(cx - 14 * k)} {fmt(y - 3)} Q {fmt(cx)} {fmt(y + 14)} "
                         f"{fmt(cx + 14 * k)} {fmt(y - 3)} Z", dark, INK, 2.2) + shape(
                f"M {fmt(cx - 7 * k)} {fmt(y + 5)} Q {fmt(cx)} {fmt(y + 1)} {fmt(cx + 7 * k)} {fmt(y + 5)} "
                f"Q {fmt(cx)} {fmt(y + 9)} {fmt(cx - 7 * k)} {fmt(y + 5)} Z", red, None)
        if face in (1, 3):
            return shape(f"M {fmt(cx - 10 * k)} {fmt(y)} Q {fmt(cx)} {fmt(y + 8)} {fmt(cx + 10 * k)} {fmt(y)}",
                         "none", INK, 2.8, ' stroke-linecap="round"')
        if face == 2:
            return ellipse(cx, y + 3, 4.5, 5.5, dark, INK, 2.2)
        if face == 4:
            return shape(f"M {fmt(cx - 10 * k)} {fmt(y + 4)} Q {fmt(cx - 5 * k)} {fmt(y)} {fmt(cx)} {fmt(y + 4)} "
                         f"Q {fmt(cx + 5 * k)} {fmt(y + 8)} {fmt(cx + 10 * k)} {fmt(y + 3)}", "none", INK,
                         2.6, ' stroke-linecap="round"')
        if face == 5:
            return shape(f"M {fmt(cx - 10 * k)} {fmt(y + 6)} Q {fmt(cx)} {fmt(y - 2)} {fmt(cx + 10 * k)} {fmt(y + 6)}",
                         "none", INK, 3.0, ' stroke-linecap="round"')
        return ellipse(cx, y + 4, 6 * k, 4, dark, INK, 2.2)  # 6: a tight frightened mouth
    # talking: the same mood, mouth open
    if face == 0:
        return shape(f"M {fmt(cx - 14 * k)} {fmt(y - 3)} Q {fmt(cx)} {fmt(y + 20)} {fmt(cx + 14 * k)} {fmt(y - 3)} Z",
                     dark, INK, 2.2) + ellipse(cx, y + 8, 7 * k, 3.5, red, None)
    if face == 5:
        return shape(f"M {fmt(cx - 11 * k)} {fmt(y + 9)} Q {fmt(cx)} {fmt(y - 3)} {fmt(cx + 11 * k)} {fmt(y + 9)} Z",
                     dark, INK, 2.4) + rect(cx - 6 * k, y + 2, 12 * k, 2.5, "#ffffff", None)
    if face == 6:
        return ellipse(cx, y + 6, 8 * k, 10, dark, INK, 2.2) + ellipse(cx, y + 11, 5 * k, 3.5, red, None)
    if face == 2:
        return ellipse(cx, y + 4, 6.5, 8.5, dark, INK, 2.2) + ellipse(cx, y + 8, 3.5, 2.5, red, None)
    if face == 4:
        return shape(f"M {fmt(cx - 9 * k)} {fmt(y + 2)} Q {fmt(cx)} {fmt(y - 2)} {fmt(cx + 9 * k)} {fmt(y + 2)} "
                     f"Q {fmt(cx)} {fmt(y + 13)} {fmt(cx - 9 * k)} {fmt(y + 2)} Z", dark, INK, 2.2)
    return shape(f"M {fmt(cx - 10 * k)} {fmt(y)} Q {fmt(cx)} {fmt(y + 16)} {fmt(cx + 10 * k)} {fmt(y)} "
                 f"Q {fmt(cx)} {fmt(y + 3)} {fmt(cx - 10 * k)} {fmt(y)} Z", dark, INK, 2.2) + ellipse(
        cx, y + 7, 5 * k, 2.5, red, None)


def portrait(hero, pattern):
    b = BUILD[hero]
    face, talking = pattern % 7, pattern >= 7
    c = b["colour"]
    cx, cy, rx, ry = b["head"]
    edx, erx, ery = b["eyes"]
    out = rect(0, 0, W, H, f"url(#pb{hero})", None)
    # a few soft leaves behind, the garden the ants live in
    for lx, ly, rot, col in ((10, 24, -30, "#b9dc8e"), (112, 30, 35, "#c9e6a0"),
                             (8, 96, 20, "#c9e6a0"), (116, 92, -25, "#b9dc8e")):
        out += ellipse(lx, ly, 16, 7, col, None, extra=f' transform="rotate({rot} {lx} {ly})" opacity="0.7"')
    # shoulders
    out += ellipse(cx, H + 14, b["shoulders"] + 18, 42, f"url(#pf{hero})", INK, 2.4)
    out += ellipse(cx, cy + ry + 2, 13, 10, shade(c, 0.7), INK, 2.2)
    # antennae
    a = b["antenna"]
    for side in (-1, 1):
        x0, y0 = cx + side * rx * 0.35, cy - ry * 0.85
        ex, ey = cx + side * (rx * 0.35 + 10 * a), y0 - 16 * a
        tx, ty = cx + side * (rx * 0.35 + 24 * a), y0 - 22 * a
        if face == 6:
            tx, ty = cx + side * (rx * 0.35 + 14 * a), y0 - 30 * a
        if face == 3 and side == 1:
            ty += 3
        d = f"M {fmt(x0)} {fmt(y0)} Q {fmt(ex)} {fmt(ey)} {fmt(tx)} {fmt(max(ty, 6))}"
        out += shape(d, "none", INK, 5.0, ' stroke-linecap="round"')
        out += shape(d, "none", shade(c, 0.9), 2.2, ' stroke-linecap="round"')
        out += circle(tx, max(ty, 6), 4.2, shade(c, 1.2), INK, 2.0)
    # the head
    out += ellipse(cx, cy, rx, ry, f"url(#pf{hero})", INK, 2.6)
    out += ellipse(cx - rx * 0.42, cy - ry * 0.55, rx * 0.28, ry * 0.16, "#ffffff", None,
                   extra=' opacity="0.45"')
    if hero == 2:   # Zob's tuft
        out += shape(f"M {fmt(cx - 8)} {fmt(cy - ry + 3)} Q {fmt(cx - 12)} {fmt(cy - ry - 14)} "
                     f"{fmt(cx - 1)} {fmt(cy - ry - 16)} Q {fmt(cx + 1)} {fmt(cy - ry - 7)} "
                     f"{fmt(cx + 9)} {fmt(cy - ry - 14)} Q {fmt(cx + 12)} {fmt(cy - ry - 2)} "
                     f"{fmt(cx + 7)} {fmt(cy - ry + 3)} Z", "#ffd25a", INK, 2.0)
    if hero == 3:   # Gorandic's heavy jaw line
        out += shape(f"M {fmt(cx - rx * 0.7)} {fmt(cy + ry * 0.55)} Q {fmt(cx)} {fmt(cy + ry * 1.05)} "
                     f"{fmt(cx + rx * 0.7)} {fmt(cy + ry * 0.55)}", "none", shade(c, 0.6), 3.0)
    # mandibles at the sides of the mouth
    m = b["mandible"]
    my = cy + ry * 0.78
    for side in (-1, 1):
        bx = cx + side * 15 * m
        d = (f"M {fmt(bx)} {fmt(my - 3)} Q {fmt(bx + side * 6 * m)} {fmt(my + 8)} "
             f"{fmt(cx + side * 6)} {fmt(my + 11 * m)} Q {fmt(bx)} {fmt(my + 6)} "
             f"{fmt(bx - side * 3)} {fmt(my - 1)} Z")
        out += shape(d, shade(c, 0.5), INK, 1.8)
    out += eyes(face, cx, cy - ry * 0.12, edx, erx, ery)
    out += brows(hero, face, cx, cy - ry * 0.12, edx, ery)
    out += mouth(face, talking, cx, cy + ry * 0.36, 1.25 if hero == 4 else 1.0)
    if face == 6:   # a drop of fright
        out += shape(f"M {fmt(cx + rx - 4)} {fmt(cy - ry * 0.5)} q 4 7 0 9 q -4 -2 0 -9 Z",
                     "#9fd8ff", INK, 1.4)
    if face in (0, 4):  # cheeks
        for side in (-1, 1):
            out += ellipse(cx + side * (edx + 8), cy + ry * 0.3, 6, 3.5, "#ff6f6f", None,
                           extra=' opacity="0.35"')
    # the calm band the name is written on
    out += rect(0, 103, W, H - 103, "#2b2118", None, extra=' opacity="0.42"')
    return out


def lid_defs(hero):
    return linear("lid", [(0, shade(BUILD[hero]["colour"], 0.75)), (1, shade(BUILD[hero]["colour"], 0.9))])
