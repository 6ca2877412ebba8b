#!/usr/bin/env python3
"""Quick review sheet of one picture list, without the game's tools.

Usage: world_sheet.py LISTDIR OUT.png [SCALE] [BACKDROP]

Rasterises every picture of LISTDIR/manifest.txt with rsvg-convert and lays the
results out on one page with their index, every pattern side by side, on a
checkered backdrop (or on BACKDROP, a colour such as "#d8c8a8", to see the
pictures on a room floor).
"""

import os
import subprocess
import sys
import tempfile


def main():
    listdir, out = sys.argv[1], sys.argv[2]
    scale = float(sys.argv[3]) if len(sys.argv) > 3 else 2.0
    backdrop = sys.argv[4] if len(sys.argv) > 4 else None
    entries = []
    with open(os.path.join(listdir, "manifest.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            idx, name, pw, ph, cnt = line.split()
            entries.append((int(idx), name, int(pw), int(ph), int(cnt)))
    tmp = tempfile.mkdtemp(prefix="sheet")
    page_w = 1400
    x = y = 10
    row_h = 0
    items = []
    for idx, name, pw, ph, cnt in entries:
        png = os.path.join(tmp, "%03d.png" % idx)
        subprocess.run(["rsvg-convert", "-o", png, os.path.join(listdir, name)], check=True)
        w, h = pw * cnt * scale, ph * scale
        if w > page_w - 20:
            s2 = (page_w - 20) / (pw * cnt)
            w, h = pw * cnt * s2, ph * s2
        cell_w = max(w, 40) + 14
        if x + cell_w > page_w:
            x = 10
            y += row_h + 22
            row_h = 0
        items.append((idx, png, x, y, w, h))
        x += cell_w
        row_h = max(row_h, h)
    page_h = y + row_h + 30
    parts = []
    if backdrop:
        parts.append('<rect width="100%%" height="100%%" fill="%s"/>' % backdrop)
    else:
        parts.append('<defs><pattern id="ck" width="16" height="16" patternUnits="userSpaceOnUse">'
                     '<rect width="16" height="16" fill="#e8e8e8"/><rect width="8" height="8" fill="#cfcfcf"/>'
                     '<rect x="8" y="8" width="8" height="8" fill="#cfcfcf"/></pattern></defs>'
                     '<rect width="100%" height="100%" fill="url(#ck)"/>')
    for idx, png, x, y, w, h in items:
        parts.append('<image x="%g" y="%g" width="%g" height="%g" preserveAspectRatio="none" '
                     'style="image-rendering:pixelated" href="file://%s"/>' % (x, y + 14, w, h, png))
        parts.append('<text x="%g" y="%g" font-family="DejaVu Sans" font-size="12" fill="#202020">%d</text>'
                     % (x, y + 11, idx))
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>'
           % (page_w, page_h, "".join(parts)))
    sp = os.path.join(tmp, "sheet.svg")
    with open(sp, "w") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-o", out, sp], check=True)


if __name__ == "__main__":
    main()
