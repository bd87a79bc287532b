#!/usr/bin/python3
"""Renders every texture of resources/textures/catalogue.json into one PNG
for review: each texture's key, then each animation's frames in a row,
labelled with its name and columns (a texture without animations is shown
whole). Frames are shrunk to fit 96 px high.

Usage: /usr/bin/python3 tools/art/contact_sheet.py [output.png]
(default: build/art/contact_sheet.png)"""
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
H = 96
WIDTH = 2400


def main(out):
    cat = json.load(open(os.path.join(ROOT, "resources", "textures", "catalogue.json")))["textures"]
    font = ImageFont.truetype(os.path.join(ROOT, "resources", "fonts", "VT323.ttf"), 22)
    rows = []   # (label, [images])
    for t in cat:
        im = Image.open(os.path.join(ROOT, t["file"])).convert("RGBA")
        fw, fh = im.size[0] // t["columns"], im.size[1] // t["rows"]
        if not t["animations"]:
            rows.append(("%s  (%dx%d)" % (t["key"], im.size[0], im.size[1]), [im]))
            continue
        for a in t["animations"]:
            y = int(a["mY"])
            frames = [im.crop((x * fw, y * fh, (x + 1) * fw, (y + 1) * fh))
                      for x in range(int(a["mStartX"]), int(a["mEndX"]) + 1) if x < t["columns"]]
            rows.append(("%s \"%s\" %g-%g r%d" % (t["key"], a["mName"], a["mStartX"], a["mEndX"], y), frames))
    lines = []
    for label, frames in rows:
        scaled = []
        for f in frames:
            s = H / f.size[1]
            w = max(1, int(f.size[0] * s))
            if w > WIDTH - 20:
                w, s = WIDTH - 20, (WIDTH - 20) / f.size[0]
            scaled.append(f.resize((w, max(1, int(f.size[1] * s))), Image.NEAREST))
        total = sum(f.size[0] + 6 for f in scaled)
        if total > WIDTH - 20:   # long animations shrink to fit one line
            k = (WIDTH - 20) / total
            scaled = [f.resize((max(1, int(f.size[0] * k)), max(1, int(f.size[1] * k))), Image.NEAREST) for f in scaled]
        lines.append((label, scaled))
    # Flow the blocks (label over frames) left to right, wrapping lines.
    blocks = []
    for label, frames in lines:
        w = max(sum(f.size[0] + 6 for f in frames), int(font.getlength(label)) + 12)
        blocks.append((label, frames, min(w, WIDTH - 20), 30 + max(f.size[1] for f in frames) + 14))
    placed, x, y, line_h = [], 10, 0, 0
    for b in blocks:
        if x + b[2] > WIDTH and x > 10:
            x, y, line_h = 10, y + line_h, 0
        placed.append((b, x, y))
        x += b[2] + 24
        line_h = max(line_h, b[3])
    sheet = Image.new("RGBA", (WIDTH, y + line_h), (54, 46, 58, 255))
    d = ImageDraw.Draw(sheet)
    for (label, frames, w, h), bx, by in placed:
        d.text((bx, by + 4), label, font=font, fill=(250, 230, 190, 255))
        fx = bx
        for f in frames:
            if fx + f.size[0] > WIDTH:
                break
            d.rectangle((fx - 1, by + 29, fx + f.size[0], by + 30 + f.size[1]), outline=(90, 80, 96, 255))
            sheet.alpha_composite(f, (fx, by + 30))
            fx += f.size[0] + 6
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    sheet.save(out)
    print(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "art", "contact_sheet.png"))
