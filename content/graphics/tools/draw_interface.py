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
        # a little larger than the square's middle so the hero fills his square
        return group(ants.ant(hero, curl),
                     f"rotate({facing * 90} 16 16) translate(16 16.5) scale(1.12) translate(-16 -16)")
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


# ---------------------------------------------------------------- buttons

BUTTON_DEFS = (
    linear("btn0", [(0, "#fbfbfb"), (1, "#d6d6d6")])
    + linear("btn1", [(0, "#fffbe8"), (1, "#ffd977")])
)


def button_face(size, highlighted):
    """The common face: a soft grey rounded tile, warm amber when highlighted."""
    s = size
    out = rect(2.5, 3.5, s - 5, s - 5, "#000000", None, rx=s * 0.22, extra=' opacity="0.18"')
    out += rect(1.5, 1.5, s - 5, s - 5, f"url(#btn{1 if highlighted else 0})", INK, 1.8,
                rx=s * 0.22)
    out += rect(4, 3.5, s - 10, (s - 5) * 0.38, "#ffffff", None, rx=s * 0.16,
                extra=' opacity="0.55"')
    return out


def button(draw_icon, size=48):
    """A two-pattern button: 0 normal, 1 highlighted (the icon grows a little)."""
    def pattern(p):
        icon = draw_icon(p == 1)
        c = (size - 3) / 2
        k = 1.08 if p == 1 else 1.0
        return button_face(size, p == 1) + group(
            icon, f"translate({c:g} {c:g}) scale({k * size / 48:g}) translate(-22.5 -22.5)")
    return sheet(2, size, size, 2, pattern, BUTTON_DEFS)


@picture(13, "abort", 48, 48, 2)
def abort():
    def icon(hi):
        door = rect(11, 8, 17, 29, "#c8814a", INK, 1.6, rx=2)
        door += rect(13.5, 10.5, 12, 24, "#8a4f2a", None, rx=1)
        door += circle(23, 23, 1.3, "#ffd25a", INK, 0.8)
        arrow = shape("M 24 22.5 L 34 22.5 L 34 18 L 41 24.5 L 34 31 L 34 26.5 L 24 26.5 Z",
                      "#e8553f" if hi else "#d0483a", INK, 1.5)
        return door + arrow
    return button(icon)


@picture(14, "save", 48, 48, 2)
def save():
    def icon(hi):
        out = rect(9, 9, 27, 27, "#3f8fd8" if hi else "#3580c4", INK, 1.6, rx=3)
        out += rect(14, 9, 16, 9, "#e8eef4", INK, 1.2)
        out += rect(25, 10.5, 3, 6, "#3580c4", None)
        out += rect(13, 23, 19, 13, "#ffffff", INK, 1.2, rx=1)
        out += line(16, 27, 29, 27, "#9aa7b4", 1.2) + line(16, 31, 26, 31, "#9aa7b4", 1.2)
        return out
    return button(icon)


@picture(15, "load", 48, 48, 2)
def load():
    def icon(hi):
        out = shape("M 7 14 L 17 14 L 20 17 L 37 17 L 37 35 L 7 35 Z", "#d9a441", INK, 1.6)
        out += shape("M 7 35 L 11 21 L 41 21 L 37 35 Z", "#f2c35a" if hi else "#ebb94e", INK, 1.6)
        out += shape("M 22.5 7 L 29 14 L 25 14 L 25 19 L 20 19 L 20 14 L 16 14 Z",
                     "#4fb548", INK, 1.3)
        return out
    return button(icon)


@picture(16, "restart", 48, 48, 2)
def restart():
    def icon(hi):
        col = "#4fb548" if hi else "#43a33c"
        out = shape("M 33 14 A 12 12 0 1 0 35 27", "none", INK, 7.0, ' stroke-linecap="round"')
        out += shape("M 33 14 A 12 12 0 1 0 35 27", "none", col, 4.0, ' stroke-linecap="round"')
        out += shape("M 27 8 L 38 10 L 34 20 Z", col, INK, 1.5)
        return out
    return button(icon)


@picture(19, "help", 48, 48, 2)
def help_button():
    def icon(hi):
        out = circle(22.5, 22.5, 15, "#3f8fd8" if hi else "#3580c4", INK, 1.6)
        out += text(22.5, 31.5, "?", 25, "#ffffff", stroke=INK, width=1.2)
        return out
    return button(icon)


@picture(20, "credits", 48, 48, 2)
def credits_button():
    def icon(hi):
        paper = "#fff4d6" if hi else "#f7ead0"
        out = rect(11, 9, 23, 28, paper, INK, 1.5, rx=2)
        out += shape("M 9 9 Q 9 5.5 12.5 5.5 L 36 5.5 Q 32.5 5.5 32.5 9 Z", "#e6d3ad", INK, 1.3)
        out += shape("M 12 37 Q 12 40.5 15.5 40.5 L 38 40.5 Q 35 40.5 35 37 Z", "#e6d3ad", INK, 1.3)
        for k, w in enumerate((15, 12, 15, 10)):
            out += line(15, 14 + k * 5, 15 + w, 14 + k * 5, "#8a7660", 1.4)
        out += shape("M 30 28 l 2.2 4.4 4.8 .7 -3.5 3.4 .8 4.8 -4.3 -2.3 -4.3 2.3 .8 -4.8 "
                     "-3.5 -3.4 4.8 -.7 Z", "#ffc83a", INK, 1.1)
        return out
    return button(icon)


BUBBLE = ("M 6 9 Q 6 6 9 6 L 36 6 Q 39 6 39 9 L 39 28 Q 39 31 36 31 L 18 31 L 11 38 "
          "L 12 31 L 9 31 Q 6 31 6 28 Z")


def flag_english():
    out = rect(6, 6, 33, 25, "#012169", None)
    out += line(6, 6, 39, 31, "#ffffff", 5) + line(39, 6, 6, 31, "#ffffff", 5)
    out += line(6, 6, 39, 31, "#c8102e", 1.6) + line(39, 6, 6, 31, "#c8102e", 1.6)
    out += rect(19, 6, 7, 25, "#ffffff", None) + rect(6, 15, 33, 7, "#ffffff", None)
    out += rect(20.5, 6, 4, 25, "#c8102e", None) + rect(6, 16.5, 33, 4, "#c8102e", None)
    return out


def flag_czech():
    out = rect(6, 6, 33, 12.5, "#ffffff", None) + rect(6, 18.5, 33, 12.5, "#d7141a", None)
    out += shape("M 6 6 L 22 18.5 L 6 31 Z", "#11457e", None)
    return out


def language_button(code, flag):
    def icon(hi):
        out = shape(BUBBLE, "#ffffff", INK, 1.6)
        out += group(flag(), extra=' clip-path="url(#bubbleclip)"')
        out += shape(BUBBLE, "none", INK, 1.6)
        out += text(28, 40.5, code, 12, "#ffffff", stroke=INK, width=2.6)
        return out
    svgtext = button(icon)
    return svgtext.replace("<defs>\n", f'<defs>\n<clipPath id="bubbleclip"><path d="{BUBBLE}"/></clipPath>\n', 1)


@picture(30, "language-english", 48, 48, 2)
def language_english():
    return language_button("EN", flag_english)


@picture(31, "language-czech", 48, 48, 2)
def language_czech():
    return language_button("CZ", flag_czech)


@picture(28, "unlock", 48, 48, 2)
def unlock():
    def icon(hi):
        out = shape("M 14 20 L 14 13 A 8 8 0 0 1 30 13 L 30 15", "none", INK, 6.0,
                    ' stroke-linecap="round"')
        out += shape("M 14 20 L 14 13 A 8 8 0 0 1 30 13 L 30 15", "none", "#b9bec4", 3.2,
                     ' stroke-linecap="round"')
        out += rect(9, 20, 27, 19, "#f2b640" if hi else "#e0a93a", INK, 1.6, rx=3)
        out += circle(22.5, 28, 2.6, INK, None) + rect(21.3, 28, 2.4, 6, INK, None)
        return out
    return button(icon)


@picture(36, "replay", 48, 48, 2)
def replay():
    def icon(hi):
        col = "#3f8fd8" if hi else "#3580c4"
        out = shape("M 35 15 A 14 14 0 1 0 36.5 27", "none", INK, 6.0, ' stroke-linecap="round"')
        out += shape("M 35 15 A 14 14 0 1 0 36.5 27", "none", col, 3.2, ' stroke-linecap="round"')
        out += shape("M 29 9 L 40 11 L 36 21 Z", col, INK, 1.4)
        out += shape("M 18 15 L 30 22.5 L 18 30 Z", "#ffffff", INK, 1.5)
        return out
    return button(icon)


@picture(37, "play", 48, 48, 2)
def play():
    def icon(hi):
        return shape("M 14 8 Q 12 8 12 10.5 L 12 34.5 Q 12 37 14 37 L 36 24.5 Q 38 22.5 36 20.5 Z",
                     "#52c04a" if hi else "#43a33c", INK, 1.8) + shape(
            "M 16 13 L 16 22 L 27 19 Z", "#ffffff", None, extra=' opacity="0.5"')
    return button(icon)


@picture(39, "custom-room", 56, 56, 2)
def custom_room():
    def icon(hi):
        out = rect(7, 9, 28, 28, "#efe3c8", INK, 1.5, rx=2)
        for k in range(1, 4):
            out += line(7 + k * 7, 9, 7 + k * 7, 37, "#b9a47e", 1.0)
            out += line(7, 9 + k * 7, 35, 9 + k * 7, "#b9a47e", 1.0)
        out += rect(14, 16, 7, 7, "#c8814a", INK, 1.0)
        out += circle(31.5, 12.5, 2.8, "#f2b640", INK, 1.0)
        pencil = shape("M 24 36 L 38 16 L 42 19 L 28 39 L 23 40.5 Z",
                       "#ffc83a" if hi else "#f2b640", INK, 1.5)
        pencil += shape("M 24 36 L 28 39 L 23 40.5 Z", "#f7ead0", INK, 1.0)
        pencil += shape("M 36 18.8 L 40 21.8", "none", INK, 1.0)
        return out + pencil
    return button(icon, 56)


# ---------------------------------------------------------------- map marks

ICON_DEFS = (radial("ic0", "#fff7dc", "#e8c26a") + radial("ic1", "#d9ffc9", "#53b548")
             + radial("ic2", "#ffffff", "#ffd24a") + radial("ic3", "#f4f4f4", "#a7a7a7")
             + radial("ic4", "#e2e2e2", "#8f8f8f"))


def padlock(cx, cy, k, body="#c9c9c9"):
    out = shape(f"M {cx - 4.5 * k:g} {cy:g} L {cx - 4.5 * k:g} {cy - 4 * k:g} "
                f"A {4.5 * k:g} {4.5 * k:g} 0 0 1 {cx + 4.5 * k:g} {cy - 4 * k:g} "
                f"L {cx + 4.5 * k:g} {cy:g}", "none", INK, 2.2 * k)
    out += rect(cx - 7 * k, cy - 1 * k, 14 * k, 11 * k, body, INK, 1.4, rx=2 * k)
    out += circle(cx, cy + 3.6 * k, 1.4 * k, INK, None)
    return out


def drop(cx, cy, r, fill="#f0a020", outline=1.3):
    d = (f"M {cx:g} {cy - r * 1.55:g} Q {cx + r * 0.25:g} {cy - r * 0.9:g} {cx + r:g} {cy:g} "
         f"A {r:g} {r:g} 0 1 1 {cx - r:g} {cy:g} Q {cx - r * 0.25:g} {cy - r * 0.9:g} "
         f"{cx:g} {cy - r * 1.55:g} Z")
    return (shape(d, fill, INK, outline)
            + ellipse(cx - r * 0.35, cy - r * 0.1, r * 0.22, r * 0.35, "#ffffff", None,
                      extra=' opacity="0.8"'))


@picture(18, "room-icons", 40, 40, 4)
def room_icons():
    def pattern(p):
        out = ""
        if p in (2, 3):
            out += circle(20, 20, 19, "#fff2a0" if p == 2 else "#ffffff", None,
                          extra=' opacity="0.85"')
        out += circle(20, 21, 14.5, "#000000", None, extra=' opacity="0.2"')
        fill = {0: "url(#ic0)", 1: "url(#ic1)", 2: "url(#ic2)", 3: "url(#ic3)"}[p]
        out += circle(20, 19.5, 14.5, fill, INK, 2.0)
        if p == 3:
            out += padlock(20, 19.5, 1.0, "#f2b640")
        elif p == 1:
            out += drop(20, 21.5, 6.5, "#f0a020")
            out += shape("M 24 24 L 27.5 28 L 35 18", "none", "#ffffff", 5.0,
                         ' stroke-linecap="round"')
            out += shape("M 24 24 L 27.5 28 L 35 18", "none", "#2f8a2a", 2.6,
                         ' stroke-linecap="round"')
        else:
            out += drop(20, 21.5, 6.5, "#ffffff" if p == 0 else "#ffe28a")
        return out
    return sheet(4, 40, 40, 4, pattern, ICON_DEFS)


@picture(29, "closed-room", 40, 40)
def closed_room():
    out = circle(20, 21, 13, "#000000", None, extra=' opacity="0.18"')
    out += circle(20, 19.5, 13, "url(#ic4)", INK, 1.8)
    out += padlock(20, 19.5, 0.85)
    return document(40, 40, out, ICON_DEFS)


# ---------------------------------------------------------------- room screen marks

@picture(5, "lift-zone", 32, 32)
def lift_zone():
    # Drawn with a darkening blend at half strength: dark parts shade the floor.
    defs = radial("lz", "#6a5a44", "#2a2016", cx=0.5, cy=0.5, r=0.7)
    out = rect(1, 1, 30, 30, "url(#lz)", None, rx=5)
    out += circle(16, 16, 10.5, "none", "#1a130c", 2.2)
    out += circle(16, 16, 5.5, "#1a130c", None, extra=' opacity="0.8"')
    for a in range(0, 360, 90):
        x1, y1 = polar(16, 16, 12.5, a)
        x2, y2 = polar(16, 16, 14.5, a)
        out += line(x1, y1, x2, y2, "#1a130c", 2.0)
    return document(32, 32, out, defs)


@picture(17, "caught-flash", 32, 32, 8)
def caught_flash():
    # Added over the caught ant, tinted red: brighter and wider with every frame.
    defs = "".join(
        f'<radialGradient id="cf{f}" cx="0.5" cy="0.5" r="0.5">'
        f'<stop offset="0" stop-color="#ffffff" stop-opacity="{0.35 + f * 0.09:.2f}"/>'
        f'<stop offset="{0.3 + f * 0.06:.2f}" stop-color="#ffffff" stop-opacity="{0.2 + f * 0.05:.2f}"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>\n'
        for f in range(8))

    def pattern(f):
        out = circle(16, 16, 16, f"url(#cf{f})", None)
        for k in range(8):
            a = k * 45 + f * 11
            x1, y1 = polar(16, 16, 4 + f * 0.4, a)
            x2, y2 = polar(16, 16, 8 + f * 1.0, a)
            out += line(x1, y1, x2, y2, "#ffffff", 1.6, f' opacity="{0.3 + f * 0.08:.2f}"')
        return out
    return sheet(8, 32, 32, 8, pattern, defs)


@picture(27, "arrow", 32, 32)
def arrow():
    d = path([(16, 4), (27, 16), (20.5, 16), (20.5, 28), (11.5, 28), (11.5, 16), (5, 16)])
    out = shape(d, "#000000", None, extra=' opacity="0.25" transform="translate(1 1.5)"')
    out += shape(d, "#fff3c4", INK, 1.8)
    out += shape("M 16 7.5 L 22.5 14.5 L 16 14.5 Z", "#ffffff", None, extra=' opacity="0.7"')
    return document(32, 32, out)


@picture(26, "speech-bubble", 20, 18, 8)
def speech_bubble():
    colours = [ants.HEROES[h]["colour"] for h in (1, 2, 3, 4)]

    def pattern(p):
        speaker, phase = p % 4, p // 4
        c = colours[speaker]
        out = shape("M 5 1.5 L 15 1.5 Q 18.5 1.5 18.5 5 L 18.5 8.5 Q 18.5 12 15 12 L 8 12 "
                    "L 2.5 16.5 L 4.5 12 Q 1.5 11.5 1.5 8.5 L 1.5 5 Q 1.5 1.5 5 1.5 Z",
                    "#ffffff", shade(c, 0.6), 1.4)
        for k in range(3):
            lift = -1.2 if (k + phase) % 2 == 0 else 0
            out += circle(6 + k * 4, 7 + lift, 1.3, shade(c, 0.75), None)
        return out
    return sheet(4, 20, 18, 8, pattern)


# ---------------------------------------------------------------- the "SK" window

SK_BLUE = [(0, "#0a246a"), (1, "#a6caf0")]
SK_FACE = "#d4d0c8"


def px(x, y, w, h, fill):
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" fill="{fill}"/>\n'


def sk_button(x, y, kind, pressed):
    """A 16 x 14 title-bar button in the window's own bevelled grey; pressed: sunk by a pixel."""
    out = px(x, y, 16, 14, SK_FACE)
    if pressed:
        out += px(x, y, 16, 1, "#404040") + px(x, y, 1, 14, "#404040")
        out += px(x + 1, y + 1, 14, 1, "#808080") + px(x + 1, y + 1, 1, 12, "#808080")
        out += px(x, y + 13, 16, 1, "#ffffff") + px(x + 15, y, 1, 14, "#ffffff")
    else:
        out += px(x, y, 16, 1, "#ffffff") + px(x, y, 1, 14, "#ffffff")
        out += px(x, y + 13, 16, 1, "#808080") + px(x + 15, y, 1, 14, "#808080")
        out += px(x + 1, y + 12, 14, 1, "#a0a0a0")
    d = 1 if pressed else 0
    ink = "#202020"
    if kind == "minimize":
        out += px(x + 4 + d, y + 9 + d, 7, 2, ink)
    elif kind == "maximize":
        out += (f'<rect x="{x + 3.5 + d:g}" y="{y + 2.5 + d:g}" width="9" height="8" fill="none" '
                f'stroke="{ink}" stroke-width="1"/>\n') + px(x + 3 + d, y + 2.5 + d, 10, 2, ink)
    elif kind == "restore":
        out += (f'<rect x="{x + 6.5 + d:g}" y="{y + 2.5 + d:g}" width="6" height="5" fill="none" '
                f'stroke="{ink}" stroke-width="1"/>\n') + px(x + 6 + d, y + 2 + d, 7, 2, ink)
        out += px(x + 3 + d, y + 5 + d, 7, 6, SK_FACE)
        out += (f'<rect x="{x + 3.5 + d:g}" y="{y + 5.5 + d:g}" width="6" height="5" fill="none" '
                f'stroke="{ink}" stroke-width="1"/>\n') + px(x + 3 + d, y + 5 + d, 7, 2, ink)
    else:
        out += line(x + 4.5 + d, y + 3.5 + d, x + 10.5 + d, y + 9.5 + d, ink, 1.6)
        out += line(x + 10.5 + d, y + 3.5 + d, x + 4.5 + d, y + 9.5 + d, ink, 1.6)
    return out


@picture(34, "sk-minimized", 160, 24)
def sk_minimized():
    defs = linear("skbar", SK_BLUE, x2=1, y2=0)
    out = px(0, 0, 160, 24, SK_FACE)
    out += px(0, 0, 160, 1, "#ffffff") + px(0, 0, 1, 24, "#ffffff")
    out += px(0, 23, 160, 1, "#808080") + px(159, 0, 1, 24, "#808080")
    out += px(2, 2, 156, 20, "url(#skbar)")
    out += rect(5, 4, 18, 16, "#f4d040", "#6a5a20", 1, rx=2)
    out += text(14, 16, "SK", 10, "#3a2a10", family="DejaVu Sans")
    out += text(29, 16.5, "SK", 12, "#ffffff", anchor="start", family="DejaVu Sans")
    out += sk_button(105, 5, "restore", False)
    out += sk_button(122, 5, "maximize", False)
    out += sk_button(139, 5, "close", False)
    return document(160, 24, out, defs)


@picture(35, "sk-pressed", 16, 14, 3)
def sk_pressed():
    kinds = ["minimize", "restore", "close"]
    return sheet(3, 16, 14, 3, lambda p: sk_button(0, 0, kinds[p], True))


# ---------------------------------------------------------------- portraits

import portraits  # noqa: E402

for _hero in (1, 2, 3, 4):
    picture(20 + _hero, f"portrait-{ants.HEROES[_hero]['name']}", 122, 140, 14)(
        lambda hero=_hero: sheet(7, 122, 140, 14, lambda p: portraits.portrait(hero, p),
                                 portraits.defs(hero) + portraits.lid_defs(hero)))


# ---------------------------------------------------------------- emblem and corner mark

def leaf(cx, cy, length, width, angle, fill="#5fb543", vein="#3d8a2c", outline=1.6):
    """A leaf whose stem end is at (cx, cy), pointing along angle (degrees, 0 = right)."""
    l, w = length, width
    d = (f"M 0 0 Q {l * 0.3:g} {-w:g} {l:g} 0 Q {l * 0.3:g} {w:g} 0 0 Z")
    out = shape(d, fill, INK, outline)
    out += shape(f"M 0 0 Q {l * 0.5:g} {-w * 0.08:g} {l * 0.92:g} 0", "none", vein, outline * 0.8)
    for k in (0.3, 0.5, 0.7):
        out += shape(f"M {l * k:g} {-w * 0.02:g} L {l * (k + 0.12):g} {-w * 0.45 * (1 - k * 0.6):g}",
                     "none", vein, outline * 0.6)
        out += shape(f"M {l * k:g} {w * 0.02:g} L {l * (k + 0.12):g} {w * 0.45 * (1 - k * 0.6):g}",
                     "none", vein, outline * 0.6)
    return group(out, f"translate({cx:g} {cy:g}) rotate({angle:g})")


@picture(25, "emblem", 96, 96)
def emblem():
    # Round, so it reads the same however far the panel turns it.
    defs = radial("em", "#fff8e0", "#f0c66a", cx=0.4, cy=0.35, r=0.7) + ants.gradients(1)
    out = circle(48, 49.5, 44, "#000000", None, extra=' opacity="0.18"')
    out += circle(48, 48, 44, "#5fb543", INK, 2.2)
    out += circle(48, 48, 37, "url(#em)", INK, 1.8)
    for k in range(12):
        x, y = polar(48, 48, 40.5, k * 30 + 15)
        out += circle(x, y, 1.6, "#e7f5c9", None)
    out += leaf(22, 72, 50, 16, -32)
    out += drop(57, 56, 12, outline=1.8)
    out += group(ants.ant(1, outline=1.3), "translate(18 12) scale(1.1) rotate(120 16 16)")
    return document(96, 96, out, defs)


@picture(12, "corner-mark", 112, 24)
def corner_mark():
    defs = ants.gradients(1)
    out = group(ants.ant(1), "translate(0 0) scale(0.75) rotate(90 16 16)")
    out += text(27, 17, "Vornia 2026", 14, "#6a5a44", anchor="start")
    return document(112, 24, out, defs)


# ---------------------------------------------------------------- the creature of the last room

CREATURE_DEFS = (radial("fur", "#a88f72", "#5e4a37", cx=0.6, cy=0.4, r=0.8)
                 + radial("furh", "#b89f80", "#6d5842", cx=0.55, cy=0.35, r=0.75)
                 + linear("snout", [(0, "#8a7258"), (1, "#c2a98a")], x2=1, y2=0))


@picture(32, "creature-body", 96, 224)
def creature_body():
    # A great anteater, most of him beyond the left edge; his head (picture 38) is drawn over.
    out = shape("M 0 20 Q 40 10 62 46 Q 80 80 70 132 Q 64 176 36 208 Q 18 222 0 224 Z",
                "url(#fur)", INK, 2.4)
    for k in range(9):
        y = 40 + k * 19
        x = 40 + 18 * math.sin(k * 0.9)
        out += shape(f"M {x - 12:g} {y:g} q 10 4 18 -2", "none", "#4a3a2b", 2.0,
                     ' stroke-linecap="round" opacity="0.7"')
    # the pale stripe of his shoulder
    out += shape("M 0 150 Q 30 140 56 120 Q 50 150 20 170 Q 8 176 0 178 Z", "#e8dcc6", INK, 1.8)
    out += shape("M 0 174 Q 24 170 44 150 Q 40 176 12 192 L 0 196 Z", "#2f251c", None)
    # front paw with big claws
    out += shape("M 30 196 Q 54 192 62 206 Q 64 218 50 222 L 26 222 Z", "url(#fur)", INK, 2.0)
    for k in range(3):
        out += shape(f"M {50 + k * 4:g} 220 q 6 -2 8 -8", "none", "#f2ead8", 2.4, ' stroke-linecap="round"')
    return document(96, 224, out, CREATURE_DEFS)


@picture(38, "creature-head", 96, 224)
def creature_head():
    # The long snout ends in the mouth at (88, 112), where his tongue comes out.
    out = shape("M 0 64 Q 34 62 46 86 Q 70 100 90 108 Q 95 112 90 116 Q 66 124 44 130 "
                "Q 26 150 0 150 Z", "url(#furh)", INK, 2.4)
    out += shape("M 40 92 Q 66 102 90 108 Q 95 112 90 116 Q 66 124 42 128 Q 36 110 40 92 Z",
                 "url(#snout)", None, extra=' opacity="0.8"')
    out += ellipse(90, 112, 3, 3.4, "#2b2118", None)
    out += shape("M 10 70 Q 20 54 30 64 Q 26 74 14 76 Z", "#6d5842", INK, 2.0)  # ear
    out += ellipse(34, 96, 4.5, 4, "#1b140e", INK, 1.2)
    out += circle(32.8, 94.8, 1.3, "#ffffff", None)
    out += shape("M 27 89 Q 34 85 41 90", "none", INK, 1.8, ' stroke-linecap="round"')
    out += shape("M 60 121 Q 72 119 82 116", "none", "#5e4a37", 1.4, ' stroke-linecap="round"')
    return document(96, 224, out, CREATURE_DEFS)


# ---------------------------------------------------------------- intro and outro

def grass_blades(x0, x1, base, height, colour, step, seed, width=2.0):
    out = ""
    i = 0
    x = x0
    while x < x1:
        h = height * (0.6 + ((seed + i * 37) % 11) / 25)
        lean = ((seed + i * 13) % 7) - 3
        out += shape(f"M {x - 1.2:g} {base:g} Q {x + lean * 0.4:g} {base - h * 0.6:g} "
                     f"{x + lean:g} {base - h:g} Q {x + lean * 0.2 + 1:g} {base - h * 0.5:g} "
                     f"{x + 1.4:g} {base:g} Z", colour, None)
        x += step + ((seed + i * 5) % 3)
        i += 1
    return out


def flower(cx, cy, r, petal, centre="#ffd23f"):
    out = ""
    for k in range(5):
        x, y = polar(cx, cy, r * 0.9, k * 72)
        out += circle(x, y, r * 0.62, petal, INK, 0.9)
    return out + circle(cx, cy, r * 0.5, centre, INK, 0.9)


@picture(6, "title-background", 512, 384)
def title_background():
    # Stored at half size; the intro draws it twice as large over the whole screen.
    defs = linear("sky", [(0, "#9fd6f5"), (0.65, "#e4f4fb"), (1, "#fbf3dc")])
    defs += linear("hill1", [(0, "#a9d878"), (1, "#86c05a")])
    defs += linear("hill2", [(0, "#8cc85e"), (1, "#62a83e")])
    defs += linear("ground", [(0, "#6fb446"), (1, "#4f9232")])
    defs += radial("sun", "#fff8c8", "#ffe27a", cx=0.5, cy=0.5, r=0.5)
    out = rect(0, 0, 512, 384, "url(#sky)", None)
    out += circle(420, 62, 30, "url(#sun)", None)
    out += circle(420, 62, 40, "#fff3b0", None, extra=' opacity="0.35"')
    for cx, cy, k in ((90, 60, 1.0), (250, 40, 0.8), (330, 90, 0.6)):
        out += group(ellipse(0, 0, 34, 13, "#ffffff", None) + ellipse(-18, 4, 20, 10, "#ffffff", None)
                     + ellipse(20, 5, 22, 9, "#ffffff", None),
                     f"translate({cx} {cy}) scale({k})", opacity=0.85)
    out += shape("M 0 230 Q 90 170 200 205 Q 300 236 380 196 Q 450 166 512 190 L 512 384 L 0 384 Z",
                 "url(#hill1)", None)
    out += shape("M 0 262 Q 120 226 250 252 Q 380 276 512 240 L 512 384 L 0 384 Z", "url(#hill2)", None)
    # a big dandelion on the left and a tall stalk of grass on the right frame the title
    out += shape("M 58 384 Q 52 280 70 170", "none", "#4f9232", 4.0)
    out += circle(70, 160, 26, "#ffffff", "#d8e8e8", 1.0, ' opacity="0.9"')
    for k in range(24):
        x, y = polar(70, 160, 24, k * 15)
        out += line(70, 160, x, y, "#c9d8d8", 0.8)
    out += circle(70, 160, 4, "#c8b88a", None)
    out += shape("M 478 384 Q 470 300 492 200 Q 484 300 490 384 Z", "#5a9e38", None)
    out += shape("M 500 384 Q 488 320 462 250 Q 494 310 508 384 Z", "#4f9232", None)
    out += rect(0, 300, 512, 84, "url(#ground)", None)
    out += shape("M 0 300 Q 128 290 256 300 Q 384 310 512 296 L 512 306 L 0 306 Z", "#6fb446", None)
    out += grass_blades(0, 512, 304, 16, "#7cc250", 5, 3)
    for x, y, c in ((28, 330, "#ff8fb0"), (120, 352, "#ffffff"), (196, 326, "#ffd23f"),
                    (250, 360, "#ff8fb0"), (160, 372, "#b7a0ff")):
        out += flower(x, y, 5, c)
    out += grass_blades(0, 512, 384, 14, "#5aa83a", 7, 11)
    return document(512, 384, out, defs)


@picture(7, "title", 640, 220)
def title():
    out = logo(320, 104, 150)
    return document(640, 220, out)


@picture(8, "title-leaf", 300, 96)
def title_leaf():
    # The leaf the heroes stand on, lower right of the title screen; it unrolls from its stem.
    defs = linear("tl", [(0, "#8fd060"), (1, "#4f9a32")], x2=0.3, y2=1)
    out = shape("M 10 70 Q 4 84 2 94", "none", "#3d7a26", 4.0, ' stroke-linecap="round"')
    out += shape("M 10 70 Q 60 2 170 8 Q 260 12 296 40 Q 240 70 160 78 Q 70 86 10 70 Z",
                 "url(#tl)", INK, 2.4)
    out += shape("M 12 69 Q 120 40 292 40", "none", "#3d7a26", 2.0)
    for k in range(6):
        x = 50 + k * 40
        out += shape(f"M {x} {56 - k * 3.2:g} q 18 -14 32 -28", "none", "#3d7a26", 1.4)
        out += shape(f"M {x} {56 - k * 3.2:g} q 20 8 36 14", "none", "#3d7a26", 1.4)
    out += shape("M 40 44 Q 90 16 160 16", "none", "#ffffff", 3.0, ' opacity="0.35" stroke-linecap="round"')
    return document(300, 96, out, defs)


@picture(9, "title-drop", 64, 80)
def title_drop():
    return document(64, 80, drop(44, 62, 12, outline=2.2))


@picture(10, "title-heroes", 260, 64)
def title_heroes():
    # The four heroes side by side on the leaf, facing the viewer's right.
    out = ""
    for k, hero in enumerate((1, 2, 3, 4)):
        out += group(ants.ant(hero, outline=1.3), f"translate({58 + k * 48} {18 - k * 2}) scale(1.35) rotate(90 16 16)")
    return document(260, 64, out, all_ant_gradients())


@picture(11, "title-subtitle", 260, 140)
def title_subtitle():
    # Written under the leaf, from left to right.
    return document(260, 140, text(8, 132, "Vornia&#8217;s Own Real (N)Heroes", 19, "#3d2c1c",
                                   anchor="start", stroke="#ffffff", width=4))


# ---------------------------------------------------------------- the world map

import world_map  # noqa: E402

picture(33, "world-map", 768, 768)(world_map.drawing)


# ---------------------------------------------------------------- output

def write(name_filter):
    folder = os.path.join(GRAPHICS, "ants")
    os.makedirs(folder, exist_ok=True)
    lines = ["# Interface pictures: index file pattern_width pattern_height pattern_count",
             "# Written by content/graphics/tools/draw_interface.py"]
    for index, name, pw, ph, count, fn in sorted(PICTURES):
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
