"""Small helpers for writing the game's SVG pictures by program.

Every picture is plain SVG 1.1 that librsvg renders; one SVG unit is one pixel of the game.
"""

import math

INK = "#2b2118"  # the warm near-black outline every picture shares


def document(width, height, body, defs=""):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n'
        + (f"<defs>\n{defs}</defs>\n" if defs else "")
        + body
        + "</svg>\n"
    )


def group(content, transform=None, opacity=None, extra=""):
    attrs = ""
    if transform:
        attrs += f' transform="{transform}"'
    if opacity is not None:
        attrs += f' opacity="{opacity:g}"'
    return f"<g{attrs}{extra}>\n{content}</g>\n"


def cell(pattern, columns, pw, ph, content):
    """Places one pattern of a sprite sheet, clipped to its own square."""
    x = (pattern % columns) * pw
    y = (pattern // columns) * ph
    return (
        f'<svg x="{x}" y="{y}" width="{pw}" height="{ph}" viewBox="0 0 {pw} {ph}" '
        f'overflow="hidden">\n{content}</svg>\n'
    )


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def path(points, closed=True):
    d = "M " + " L ".join(f"{fmt(x)} {fmt(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def rgb(r, g, b):
    return f"#{int(r):02x}{int(g):02x}{int(b):02x}"


def shade(colour, factor):
    """factor > 1 lightens toward white, < 1 darkens toward black."""
    r, g, b = (int(colour[i : i + 2], 16) for i in (1, 3, 5))
    if factor >= 1:
        t = min(factor - 1, 1)
        return rgb(r + (255 - r) * t, g + (255 - g) * t, b + (255 - b) * t)
    return rgb(r * factor, g * factor, b * factor)


def radial(ident, inner, outer, cx=0.35, cy=0.3, r=0.8):
    return (
        f'<radialGradient id="{ident}" cx="{cx}" cy="{cy}" r="{r}">'
        f'<stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/>'
        "</radialGradient>\n"
    )


def linear(ident, stops, x2=0, y2=1):
    s = "".join(f'<stop offset="{o:g}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{ident}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>\n'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=1.5, extra=""):
    st = f' stroke="{stroke}" stroke-width="{width:g}"' if stroke else ""
    return (
        f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
        f'fill="{fill}"{st}{extra}/>\n'
    )


def circle(cx, cy, r, fill, stroke=INK, width=1.5, extra=""):
    return ellipse(cx, cy, r, r, fill, stroke, width, extra)


def rect(x, y, w, h, fill, stroke=INK, width=1.5, rx=0, extra=""):
    st = f' stroke="{stroke}" stroke-width="{width:g}"' if stroke else ""
    return (
        f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(rx)}" '
        f'fill="{fill}"{st}{extra}/>\n'
    )


def line(x1, y1, x2, y2, stroke=INK, width=1.5, extra=""):
    return (
        f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" stroke="{stroke}" '
        f'stroke-width="{width:g}" stroke-linecap="round"{extra}/>\n'
    )


def shape(d, fill, stroke=INK, width=1.5, extra=""):
    st = f' stroke="{stroke}" stroke-width="{width:g}" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{st}{extra}/>\n'


def text(x, y, content, size, fill, anchor="middle", weight="bold", family="Comic Neue",
         stroke=None, width=0, extra=""):
    st = (
        f' stroke="{stroke}" stroke-width="{width:g}" paint-order="stroke" stroke-linejoin="round"'
        if stroke
        else ""
    )
    return (
        f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{family}, DejaVu Sans, sans-serif" '
        f'font-size="{size:g}" font-weight="{weight}" text-anchor="{anchor}" fill="{fill}"{st}'
        f"{extra}>{content}</text>\n"
    )


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.sin(a), cy - r * math.cos(a)
