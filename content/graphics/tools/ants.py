"""The four heroes, drawn from above in a 32 x 32 square, facing up.

Each hero has his own build so that he is known by shape as well as by colour: Pirk slim and
long-legged, Zob small-headed with a tuft, Gorandic broad and heavy, Harro big-headed with wide
mandibles and a round belly.
"""

from svg import INK, ellipse, circle, shape, line, fmt, shade, radial

HEROES = {
    1: dict(name="pirk", colour="#00c000",
            head=(7.6, 3.9, 3.7), thorax=(13.6, 2.7, 3.4), gaster=(22.4, 4.5, 6.6),
            leg=1.2, reach=1.0, antenna=1.15, mandible=0.8, extra=None),
    2: dict(name="zob", colour="#ff9182",
            head=(8.4, 3.2, 3.2), thorax=(14.0, 2.5, 3.0), gaster=(22.0, 5.4, 6.2),
            leg=1.2, reach=0.9, antenna=0.95, mandible=0.7, extra="tuft"),
    3: dict(name="gorandic", colour="#606060",
            head=(7.8, 4.4, 3.9), thorax=(14.0, 5.2, 4.3), gaster=(23.0, 5.6, 5.8),
            leg=2.1, reach=1.05, antenna=0.8, mandible=1.0, extra="brow"),
    4: dict(name="harro", colour="#009dff",
            head=(7.6, 5.6, 4.6), thorax=(14.2, 2.8, 2.6), gaster=(22.6, 6.9, 7.0),
            leg=1.4, reach=0.95, antenna=0.85, mandible=1.8, extra="belly"),
}


def gradients(hero):
    h = HEROES[hero]
    c = h["colour"]
    return radial(f"body{hero}", shade(c, 1.45), shade(c, 0.78), cx=0.38, cy=0.32, r=0.75)


def ant(hero, curl=0.0, outline=1.2):
    """One ant centred on (16, 16), head up. curl 0..1 pulls the legs in (the caught ant)."""
    h = HEROES[hero]
    fill = f"url(#body{hero})"
    dark = shade(h["colour"], 0.55)
    hy, hrx, hry = h["head"]
    ty, trx, tr_y = h["thorax"]
    gy, grx, gry = h["gaster"]
    reach = h["reach"] * (1 - 0.55 * curl)
    out = ""

    # Legs: three pairs from the thorax, each a knee-bent line.
    legs = [(-0.8, (-8.5, -5.5), (-11.5, -9.0)),
            (0.0, (-9.0, 0.0), (-12.5, 1.5)),
            (0.9, (-8.0, 4.5), (-10.5, 9.5))]
    for side in (-1, 1):
        for dy, knee, tip in legs:
            x0, y0 = 16 + side * trx * 0.6, ty + dy * tr_y * 0.8
            kx, ky = 16 - side * knee[0] * reach * 0.72, ty + knee[1] * reach * 0.72
            tx, tyy = 16 - side * tip[0] * reach * 0.9, ty + tip[1] * reach * 0.95
            d = f"M {fmt(x0)} {fmt(y0)} L {fmt(kx)} {fmt(ky)} L {fmt(tx)} {fmt(tyy)}"
            out += shape(d, "none", INK, h["leg"] + 1.1, ' stroke-linecap="round"')
            out += shape(d, "none", dark, h["leg"] * 0.55, ' stroke-linecap="round"')

    # Antennae: elbowed, from the front of the head.
    a = h["antenna"] * (1 - 0.4 * curl)
    for side in (-1, 1):
        x0, y0 = 16 + side * hrx * 0.45, hy - hry * 0.7
        ex, ey = 16 + side * (hrx * 0.45 + 2.2 * a), y0 - 3.4 * a
        tx, tyy = 16 + side * (hrx * 0.45 + 5.2 * a), y0 - 5.2 * a
        d = f"M {fmt(x0)} {fmt(y0)} L {fmt(ex)} {fmt(ey)} L {fmt(tx)} {fmt(max(tyy, 0.9))}"
        out += shape(d, "none", INK, 1.4, ' stroke-linecap="round"')
        out += circle(tx, max(tyy, 0.9), 0.9, dark, INK, 0.6)

    # Body, back to front: gaster, waist, thorax, head.
    out += ellipse(16, gy, grx, gry, fill, INK, outline)
    # soft stripes on the gaster
    for k in (0.15, 0.5):
        yy = gy - gry + 2 * gry * k + gry * 0.35
        w = grx * (1 - abs(k - 0.4) * 0.9)
        out += shape(f"M {fmt(16 - w)} {fmt(yy)} Q 16 {fmt(yy + 1.4)} {fmt(16 + w)} {fmt(yy)}",
                     "none", dark, 0.8, ' opacity="0.55"')
    if h["extra"] == "belly":
        out += ellipse(16, gy + 0.8, grx * 0.55, gry * 0.5, shade(h["colour"], 1.7), None,
                       extra=' opacity="0.55"')
    out += ellipse(16, (ty + gy) / 2 - 1.2, 1.3, 1.2, dark, INK, 0.8)
    out += ellipse(16, ty, trx, tr_y, fill, INK, outline)
    if h["extra"] == "brow":
        # Gorandic's heavy shoulder plates
        out += shape(f"M {fmt(16 - trx + 1)} {fmt(ty - 1)} Q 16 {fmt(ty - tr_y - 0.5)} "
                     f"{fmt(16 + trx - 1)} {fmt(ty - 1)}", "none", shade(h['colour'], 1.6), 1.0)
    # mandibles: two curved pincers in front of the head
    m = h["mandible"]
    for side in (-1, 1):
        bx, by = 16 + side * hrx * 0.42, hy - hry * 0.6
        ox, oy = 16 + side * (hrx * 0.42 + 1.3 * m), hy - hry - 1.2 * m
        tx, tyy = 16 + side * 0.7, hy - hry - 2.0 * m
        ix, iy = 16 + side * (hrx * 0.42 - 0.2), hy - hry - 0.4 * m
        d = (f"M {fmt(bx)} {fmt(by)} Q {fmt(ox)} {fmt(oy)} {fmt(tx)} {fmt(tyy)} "
             f"Q {fmt(ix)} {fmt(iy)} {fmt(bx - side * 1.2)} {fmt(by)} Z")
        out += shape(d, shade(h["colour"], 0.5), INK, 0.8)
    out += ellipse(16, hy, hrx, hry, fill, INK, outline)
    # eyes look forward
    for side in (-1, 1):
        ex, ey = 16 + side * hrx * 0.5, hy - hry * 0.25
        out += ellipse(ex, ey, 1.25, 1.35, "#ffffff", INK, 0.6)
        out += circle(ex + side * 0.15, ey - 0.4, 0.6, INK, None)
    if h["extra"] == "tuft":
        out += shape(f"M 15 {fmt(hy - hry + 0.6)} Q 14.2 {fmt(hy - hry - 2.2)} 16 {fmt(hy - hry - 2.6)} "
                     f"Q 16.4 {fmt(hy - hry - 1.2)} 17.4 {fmt(hy - hry - 2.4)} "
                     f"Q 17.6 {fmt(hy - hry)} 17 {fmt(hy - hry + 0.6)} Z",
                     "#ffd25a", INK, 0.7)
    # highlight on head
    out += ellipse(16 - hrx * 0.35, hy - hry * 0.45, hrx * 0.3, hry * 0.22, "#ffffff", None,
                   extra=' opacity="0.45"')
    return out
