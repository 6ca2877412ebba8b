#!/usr/bin/env python3
"""Writes the interface pictures (content/graphics/ants/*.svg), their manifest and the splash.

The SVG files it writes are the sources the build uses; run this again after changing a drawing
here, or edit an SVG by hand and leave this script alone for that picture (pass the names of the
pictures to rewrite, e.g. `draw_interface.py ant-pirk emblem`, to keep hand edits elsewhere).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import *  # noqa: E402,F401,F403
import ants  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
GRAPHICS = os.path.dirname(HERE)
PICTURES = []  # (index, name, pattern width, pattern height, count, function)


def picture(index, name, pw, ph, count=1):
    def register(fn):
        PICTURES.append((index, name, pw, ph, count, fn))
        return fn
    return register


def sheet(columns, pw, ph, count, draw, defs=""):
    rows = (count + columns - 1) // columns
    body = "".join(cell(p, columns, pw, ph, draw(p)) for p in range(count))
    return document(columns * pw, rows * ph, body, defs)


# ---------------------------------------------------------------- pointer shapes

def arrow_pointer():
    d = path([(1.5, 1.5), (1.5, 22), (6.6, 17.4), (10.2, 25.6), (13.8, 24.0), (10.3, 16.0),
              (17.2, 15.6)])
    return (shape(d, "url(#ptr)", INK, 1.6)
            + shape("M 3.5 5.5 L 3.5 16.5 L 12.5 13.8 Z", "#ffffff", None, extra=' opacity="0.7"'))


@picture(0, "pointer", 32, 32)
def pointer():
    defs = linear("ptr", [(0, "#fff6d8"), (1, "#f2b640")], x2=1, y2=1)
    return document(32, 32, arrow_pointer(), defs)


@picture(40, "hand", 32, 32)
def hand():
    # A pointing hand for clickable things: the index finger's tip is the hot spot (11, 2).
    defs = linear("skin", [(0, "#fff3dc"), (1, "#f2c98e")], x2=0.6, y2=1)
    d = ("M 9 4 Q 9 1.5 11 1.5 Q 13 1.5 13 4 L 13 12.5 Q 14 11 15.7 11.4 Q 17.2 11.8 17.2 13.4 "
         "Q 18.2 12.2 19.8 12.7 Q 21.2 13.2 21.1 14.8 Q 22.2 14 23.5 14.6 Q 25 15.3 25 17.5 "
         "L 25 22 Q 25 28.5 19 29.5 L 14.5 29.5 Q 11 29.5 9 26.5 L 4.4 19.8 Q 3.4 18.2 4.8 17.2 "
         "Q 6.3 16.3 7.6 17.8 L 9 19.4 Z")
    body = shape(d, "url(#skin)", INK, 1.5)
    body += line(17.2, 13.6, 17.2, 18.5, INK, 1.0) + line(21.1, 15, 21.1, 19, INK, 1.0)
    body += shape("M 10.2 4 Q 10.2 2.8 11 2.8", "none", "#ffffff", 1.0)
    return document(32, 32, body, defs)


# ---------------------------------------------------------------- ants

def ant_sheet(hero):
    def draw(p):
        facing, frame = p % 4, p // 4
        curl = frame / 7.0
        return group(ants.ant(hero, curl), f"rotate({facing * 90} 16 16)")
    return sheet(4, 32, 32, 32, draw, ants.gradients(hero))


for _hero in (1, 2, 3, 4):
    picture(_hero, f"ant-{ants.HEROES[_hero]['name']}", 32, 32, 32)(
        lambda hero=_hero: ant_sheet(hero))


# ---------------------------------------------------------------- logo and splash

def all_ant_gradients():
    return "".join(ants.gradients(h) for h in (1, 2, 3, 4))


def logo(cx, cy, size):
    """The "V.O.R.N." word mark, centred on (cx, cy), letters size px high."""
    out = ""
    letters = "V.O.R.N."
    colours = ["#3fae3a", None, "#ff8f7d", None, "#8a8a8a", None, "#2f9cf0", None]
    advance = [0.72, 0.28, 0.8, 0.28, 0.74, 0.28, 0.76, 0.28]
    total = sum(advance) * size
    x = cx - total / 2
    for ch, colour, adv in zip(letters, colours, advance):
        mid = x + adv * size / 2
        fill = colour or "#f2b640"
        out += text(mid + size * 0.04, cy + size * 0.38, ch, size, shade(fill, 0.45),
                    stroke=shade(fill, 0.45), width=size * 0.12, extra=' opacity="0.55"')
        out += text(mid, cy + size * 0.34, ch, size, fill, stroke=INK, width=size * 0.09)
        out += text(mid - size * 0.015, cy + size * 0.32, ch, size, "none",
                    stroke="#ffffff", width=size * 0.012, extra=' opacity="0.5"')
        x += adv * size
    return out


@picture(-1, "splash", 512, 384)
def splash():
    defs = all_ant_gradients()
    defs += radial("glow", "#fff7dc", "#ffffff", cx=0.5, cy=0.45, r=0.6)
    body = rect(0, 0, 512, 384, "url(#glow)", None)
    # a strip of meadow along the bottom
    body += shape("M 0 318 Q 128 296 256 312 Q 384 328 512 304 L 512 384 L 0 384 Z",
                  "#8fcf5a", None)
    body += shape("M 0 340 Q 140 322 270 338 Q 400 352 512 330 L 512 384 L 0 384 Z",
                  "#6bb443", None)
    for i in range(40):
        x = 6 + i * 13 + (i * 7) % 5
        h = 10 + (i * 37) % 14
        y = 330 + (i * 11) % 20
        body += shape(f"M {x} {y + 12} Q {x + 2} {y + 4} {x + 1 + (i % 3)} {y + 12 - h}",
                      "none", "#4d9a2f", 2.0, ' stroke-linecap="round"')
    body += logo(256, 130, 96)
    body += text(256, 218, "Vornia&#8217;s Own Real (N)Heroes", 22, "#5a4634")
    for k, hero in enumerate((1, 2, 3, 4)):
        body += group(ants.ant(hero), f"translate({140 + k * 64} 236) scale(2) rotate(90 16 16)")
    body += text(256, 372, "Loading&#8230; &#183; Nahr&#225;v&#225;m&#8230;", 14, "#2f4a1e",
                 weight="normal")
    return document(512, 384, body, defs)


# ---------------------------------------------------------------- output

def write(name_filter):
    folder = os.path.join(GRAPHICS, "ants")
    os.makedirs(folder, exist_ok=True)
    lines = ["# Interface pictures: index file pattern_width pattern_height pattern_count",
             "# Written by content/graphics/tools/draw_interface.py"]
    expected = 0
    for index, name, pw, ph, count, fn in sorted(PICTURES):
        if index >= 0 and index != expected:
            print(f"picture {index} ({name}) left out: picture {expected} is not drawn yet")
            continue
        if index >= 0:
            expected += 1
        if index < 0:
            if not name_filter or name in name_filter:
                with open(os.path.join(GRAPHICS, name, name + ".svg"), "w",
                          encoding="utf-8") as out:
                    out.write(fn())
            continue
        file = f"{index:03d}-{name}.svg"
        lines.append(f"{index:<4d} {file:<34s} {pw:<4d} {ph:<4d} {count}")
        if name_filter and name not in name_filter:
            continue
        with open(os.path.join(folder, file), "w", encoding="utf-8") as out:
            out.write(fn())
    with open(os.path.join(folder, "manifest.txt"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    write(set(sys.argv[1:]))
