"""The world map: the whole play area (768 x 768), seen from above.

The heroes' anthill lies at the lower left, the garden with its beds and pond above it, and on
the right the house, drawn as a floor plan with its rooms. SPOTS are the clearings where the
map's room icons sit (their centres); the world table places the rooms on them.
"""

import math

from svg import (INK, circle, ellipse, rect, shape, line, text, linear, radial, fmt, shade,
                 document, group, polar)

# (x, y, area) in the order the ant trail visits them
SPOTS = [
    (72, 700, "anthill"), (156, 724, "anthill"), (236, 690, "anthill"),
    (118, 616, "anthill"), (206, 606, "anthill"),
    (300, 548, "beds"), (84, 520, "beds"), (190, 500, "beds"), (300, 452, "beds"),
    (100, 420, "beds"),
    (60, 318, "pond"), (172, 312, "pond"), (290, 336, "pond"), (98, 196, "pond"),
    (240, 206, "pond"), (296, 104, "pond"),
    (448, 660, "hall"), (528, 704, "hall"),
    (432, 470, "children's room"), (512, 546, "children's room"),
    (620, 560, "kitchen"), (706, 636, "kitchen"), (628, 704, "kitchen"),
    (616, 312, "living room"), (704, 386, "living room"), (628, 452, "living room"),
    (432, 270, "music room"), (512, 360, "music room"),
    (440, 92, "bathroom"), (510, 170, "bathroom"),
    (614, 94, "study"), (704, 156, "study"), (624, 214, "study"),
    (330, 34, "the den"),
]

HOUSE = (390, 40, 752, 740)


def tiles(x, y, w, h, size, a, b):
    out = rect(x, y, w, h, a, None)
    for i in range(int(w // size) + 1):
        for j in range(int(h // size) + 1):
            if (i + j) % 2:
                tw = min(size, x + w - (x + i * size))
                th = min(size, y + h - (y + j * size))
                if tw > 0 and th > 0:
                    out += rect(x + i * size, y + j * size, tw, th, b, None)
    return out


def planks(x, y, w, h, colour):
    out = rect(x, y, w, h, colour, None)
    for k in range(int(h // 12) + 1):
        yy = y + k * 12
        out += line(x, yy, x + w, yy, shade(colour, 0.85), 1.0)
        off = (k * 37) % 60
        for xx in range(int(x + off), int(x + w), 60):
            out += line(xx, yy, xx, min(yy + 12, y + h), shade(colour, 0.85), 1.0)
    return out


def drawing():
    defs = linear("lawn", [(0, "#9fd46e"), (1, "#7fbf52")], x2=1, y2=1)
    defs += radial("hill", "#c99a62", "#8a5f36", cx=0.45, cy=0.4, r=0.6)
    defs += radial("water", "#9fe0f5", "#3c9fd0", cx=0.4, cy=0.35, r=0.7)
    defs += radial("den", "#5a4434", "#1e1610", cx=0.5, cy=0.5, r=0.5)
    out = rect(0, 0, 768, 768, "url(#lawn)", None)
    # tufts of grass all over the lawn
    for k in range(150):
        x = (k * 97) % 380
        y = (k * 61 + (k // 7) * 13) % 760
        out += shape(f"M {x} {y + 5} l 2 -6 l 1 6 l 2 -5 l 1 5", "none", "#6aaa42", 1.2,
                     ' opacity="0.7"')
    # the den of the great anteater, a dark hole under roots at the top
    out += ellipse(330, 40, 62, 34, "#7a5a3a", INK, 2.0)
    out += ellipse(330, 44, 44, 22, "url(#den)", INK, 2.0)
    for k in range(5):
        out += shape(f"M {276 + k * 26} 14 q 8 18 {-4 + k * 2} 30", "none", "#5e4326", 3.0,
                     ' stroke-linecap="round"')
    # the pond with lily pads and reeds
    out += shape("M 40 150 Q 60 90 150 100 Q 250 110 260 170 Q 270 250 170 262 Q 70 270 44 220 Z",
                 "url(#water)", INK, 2.2)
    for cx, cy, r in ((120, 140, 13), (200, 236, 11), (72, 236, 9)):
        out += shape(f"M {cx} {cy} L {cx + r} {cy - 3} A {r} {r} 0 1 1 {cx + r} {cy + 3} Z",
                     "#5fb543", INK, 1.4)
    out += flower_pad(205, 150)
    for k in range(6):
        x = 252 + k * 6
        out += shape(f"M {x} 240 q {2 - k} -30 {k - 2} -52", "none", "#4d8f2e", 2.2)
        out += ellipse(x + k - 2, 190, 2.2, 7, "#8a5f36", None)
    # vegetable beds with rows of sprouts
    for bx, by, bw, bh in ((30, 460, 140, 34), (30, 370, 140, 34), (220, 380, 130, 30),
                           (220, 500, 50, 90)):
        out += rect(bx, by, bw, bh, "#8a5f36", INK, 1.8, rx=6)
        for k in range(int(bw // 18)):
            out += shape(f"M {bx + 10 + k * 18} {by + bh * 0.6} q -5 -8 -8 -4 M {bx + 10 + k * 18} "
                         f"{by + bh * 0.6} q 5 -8 8 -4", "none", "#62b13c", 2.0)
    # stepping stones, flowers and a little apple tree in the garden
    for cx, cy, c in ((30, 600, "#ff8fb0"), (18, 650, "#ffd23f"), (330, 420, "#ffffff"),
                      (20, 120, "#ff8fb0"), (350, 250, "#b7a0ff"), (360, 160, "#ffd23f"),
                      (200, 60, "#ffffff"), (40, 40, "#ffd23f")):
        for j in range(5):
            x, y = polar(cx, cy, 4, j * 72)
            out += circle(x, y, 2.8, c, INK, 0.7)
        out += circle(cx, cy, 2.2, "#f2a020", None)
    out += ellipse(356, 716, 30, 8, "#000000", None, extra=' opacity="0.15"')
    out += rect(352, 690, 8, 26, "#8a5a30", INK, 1.2)
    out += circle(356, 676, 24, "#4f9a32", INK, 1.8)
    out += circle(346, 668, 12, "#62b13c", None)
    for ax, ay in ((344, 684), (366, 670), (356, 658)):
        out += circle(ax, ay, 3.6, "#e0412f", INK, 0.8)
    # molehills
    for cx, cy in ((340, 610), (20, 560)):
        out += ellipse(cx, cy, 18, 11, "url(#hill)", INK, 1.6)
    # the anthill, home of the heroes
    out += ellipse(150, 660, 120, 86, "#b8905e", None, extra=' opacity="0.45"')
    out += shape("M 60 700 Q 100 590 150 585 Q 200 590 244 700 Z", "url(#hill)", INK, 2.4)
    for cx, cy in ((150, 612), (120, 660), (184, 664), (150, 690)):
        out += ellipse(cx, cy, 7, 4.5, "#3a2616", INK, 1.0)
    # the garden path to the house door
    out += shape("M 236 690 Q 320 660 360 600 Q 380 560 392 520", "none", "#e3d2ac", 22.0,
                 ' stroke-linecap="round" opacity="0.9"')
    # ---- the house
    x0, y0, x1, y1 = HOUSE
    out += rect(x0 + 6, y0 + 8, x1 - x0, y1 - y0, "#000000", None, extra=' opacity="0.18"')
    out += tiles(390, 40, 170, 180, 14, "#d8eef8", "#b8dcf0")      # bathroom
    out += planks(560, 40, 192, 220, "#d9a76a")                    # study
    out += rect(390, 220, 170, 200, "#c0504a", None)               # music room carpet
    out += rect(402, 232, 146, 176, "none", "#e8c070", 2.0)
    out += planks(560, 260, 192, 240, "#e0b27a")                   # living room
    out += ellipse(656, 380, 70, 50, "#7fae5a", "#5a8a3a", 3.0)
    out += rect(390, 420, 170, 180, "#f6df8a", None)               # children's room
    out += tiles(560, 500, 192, 240, 16, "#f4f0e6", "#cfc6b4")     # kitchen
    out += tiles(390, 600, 170, 140, 20, "#c8c0b0", "#b4ab9a")     # hall
    # furniture, small and flat
    out += rect(470, 52, 80, 36, "#ffffff", INK, 1.6, rx=16)       # bath tub
    out += rect(478, 58, 64, 24, "#a8dcf5", None, rx=11)
    out += circle(404, 190, 10, "#ffffff", INK, 1.4)              # wash basin
    out += rect(652, 52, 90, 32, "#8a5a30", INK, 1.6)              # desk with the computer
    out += rect(676, 56, 34, 20, "#3a4a5a", INK, 1.2)
    out += rect(680, 59, 26, 14, "#6fa2dc", None)
    out += rect(570, 120, 30, 120, "#a86e3a", INK, 1.4)            # bookshelf
    for k in range(6):
        out += rect(574, 126 + k * 19, 22, 14, ["#c0504a", "#3580c4", "#f2b640"][k % 3], None)
    out += rect(400, 330, 60, 80, "#2b2118", INK, 1.4, rx=3)       # piano
    for k in range(7):
        out += rect(452, 334 + k * 10, 6, 8, "#ffffff", None)
    out += rect(690, 270, 54, 90, "#6a8ac0", INK, 1.6, rx=8)       # sofa
    out += shape("M 730 420 L 748 480 L 712 480 Z", "#2f8a2a", INK, 1.4)   # christmas tree
    out += shape("M 730 404 L 746 456 L 714 456 Z", "#3fa03a", INK, 1.4)
    out += circle(730, 402, 3.5, "#ffd23f", INK, 1.0)
    for cx, cy, c in ((410, 580, "#c0504a"), (430, 580, "#3580c4"), (420, 566, "#f2b640")):
        out += rect(cx - 8, cy - 8, 16, 14, c, INK, 1.2)          # toy blocks
    out += rect(474, 432, 64, 30, "#e8eef4", INK, 1.4)             # toy police station
    out += rect(474, 432, 64, 8, "#3580c4", INK, 1.4)
    out += rect(500, 446, 12, 16, "#3580c4", INK, 1.0)
    out += rect(480, 446, 12, 9, "#a8dcf5", INK, 1.0) + rect(520, 446, 12, 9, "#a8dcf5", INK, 1.0)
    out += circle(506, 428, 4, "#4aa8ff", INK, 1.0)
    out += rect(690, 520, 56, 56, "#e4e4e4", INK, 1.6)             # stove
    for cx, cy in ((706, 536), (730, 536), (706, 560), (730, 560)):
        out += circle(cx, cy, 7, "#3a3a3a", None)
    out += rect(570, 620, 40, 60, "#c8814a", INK, 1.4, rx=4)       # kitchen table
    # walls with door gaps
    wall = "#efe3c8"
    for d in ("M 390 40 L 752 40 L 752 740 L 390 740 L 390 560",
              "M 390 500 L 390 40",
              "M 560 40 L 560 120", "M 560 170 L 560 330", "M 560 380 L 560 560",
              "M 560 610 L 560 740",
              "M 390 220 L 440 220", "M 490 220 L 560 220",
              "M 560 260 L 640 260", "M 690 260 L 752 260",
              "M 390 420 L 460 420", "M 510 420 L 560 420",
              "M 560 500 L 620 500", "M 680 500 L 752 500",
              "M 390 600 L 450 600", "M 500 600 L 560 600"):
        out += shape(d, "none", INK, 11.0, ' stroke-linecap="square"')
        out += shape(d, "none", wall, 7.0, ' stroke-linecap="square"')
    out += rect(384, 506, 12, 48, "#8a5a30", INK, 1.2)             # the front door, open
    # the ant trail through every clearing
    # (inside one area only: the ants do not walk through walls)
    for (xa, ya, a), (xb, yb, b) in zip(SPOTS, SPOTS[1:]):
        if a == b:
            out += shape(f"M {xa} {ya} L {xb} {yb}", "none", "#3a2616", 2.2,
                         ' stroke-dasharray="1.5 6" stroke-linecap="round" opacity="0.55"')
    for x, y, _ in SPOTS:
        out += circle(x, y + 2, 23, "#fff6dc", None, extra=' opacity="0.55"')
        out += circle(x, y + 2, 23, "none", "#3a2616", 1.2, ' opacity="0.3"')
    return document(768, 768, out, defs)


def flower_pad(cx, cy):
    out = shape(f"M {cx} {cy} L {cx + 12} {cy - 3} A 12 12 0 1 1 {cx + 12} {cy + 3} Z",
                "#5fb543", INK, 1.4)
    for k in range(6):
        x, y = polar(cx - 2, cy - 2, 5, k * 60)
        out += ellipse(x, y, 3.2, 2.0, "#ffc0d8", INK, 0.7, f' transform="rotate({k * 60} {x} {y})"')
    return out + circle(cx - 2, cy - 2, 2.2, "#ffd23f", None)
