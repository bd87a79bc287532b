"""Shared pieces of the art generators: the palette, drawing helpers in the
flat two-tone, outlined style, the emoji source, sprite-sheet assembly and the
record of every texture written (the catalogue).

Everything here is deterministic: no clocks, no unseeded randomness, and PNG
files are written by Pillow with fixed settings, so a second run writes the
same bytes."""
import io
import json
import os
import random
import re
import struct
import zlib

import cairosvg
import numpy as np

from PIL import Image, ImageChops, ImageDraw, ImageFilter

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TEXTURES = os.path.join(ROOT, "resources", "textures")
CELL = 120          # one grid cell at 1920x1080
OBJ = 96            # objects fill about 0.8 of a cell

# Warm kitchen palette. Every generated surface takes a fill, a shade and the
# shared dark outline from here.
OUTLINE = (58, 36, 30, 255)
INK = (40, 28, 26, 255)
CREAM = (246, 232, 204, 255)
CREAM_D = (226, 204, 166, 255)
TILE_A = (238, 222, 190, 255)
TILE_B = (220, 196, 156, 255)
WALL = (120, 150, 160, 255)
WALL_D = (96, 124, 136, 255)
WOOD = (170, 112, 70, 255)
WOOD_L = (198, 142, 92, 255)
WOOD_D = (128, 80, 50, 255)
STEEL = (190, 198, 206, 255)
STEEL_D = (140, 150, 160, 255)
PANEL = (42, 34, 52, 255)
PANEL_L = (62, 52, 76, 255)
BORDER = (246, 226, 190, 255)
ACCENT = (232, 120, 70, 255)
ACCENT_D = (186, 84, 48, 255)
GOLD = (250, 200, 80, 255)
GREEN = (120, 190, 110, 255)
RED = (220, 80, 70, 255)
BLUE = (90, 150, 220, 255)
PINK = (214, 84, 170, 255)
CLEAR = (0, 0, 0, 0)

EMOJI_SET = None     # set by the main script: the unpacked Noto icon set (icons, chars)
EMOJI_USED = {}      # code point -> what it is used for
EMOJI_PX = 512       # the size emoji are rasterised at; every use scales down from it

_catalogue = []


def rng(seed):
    """A generator seeded from a fixed value, so random details repeat."""
    return random.Random(seed)


def new(w, h, fill=CLEAR):
    return Image.new("RGBA", (w, h), fill)


def emoji_svg(code, drop=()):
    """The Noto SVG document of a code point ("1f9d1-200d-1f373"; a trailing
    -fe0f may be left out of the set's names), without the shapes filled
    with a colour in drop (e.g. the egg in the pan)."""
    icons, chars = EMOJI_SET
    name = chars.get(code) or chars[code.replace("-fe0f", "")]
    icon = icons["icons"][name]
    w, h = icon.get("width", icons["width"]), icon.get("height", icons["height"])
    body = icon["body"]
    for fill in drop:
        body, n = re.subn(r'<path fill="%s"[^>]*/>' % re.escape(fill), "", body)
        assert n, (code, fill)
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>' % (w, h, w, h, body))


_emoji_cache = {}


def emoji(code, use, drop=()):
    """The Noto picture of a code point, rasterised from its SVG at
    EMOJI_PX: uses scale it down to the size they draw it at. drop: fill
    colours whose shapes are left out."""
    EMOJI_USED.setdefault(code, use)
    key = (code, tuple(drop))
    if key not in _emoji_cache:
        png = cairosvg.svg2png(bytestring=emoji_svg(code, drop).encode(), output_width=EMOJI_PX,
                               output_height=EMOJI_PX)
        _emoji_cache[key] = Image.open(io.BytesIO(png)).convert("RGBA")
    return _emoji_cache[key].copy()


def scaled(im, size):
    """Scaled so that its long side is size, with a Lanczos filter (the
    sources are large, so this mostly shrinks)."""
    w, h = im.size
    f = size / max(w, h)
    return im.resize((max(1, round(w * f)), max(1, round(h * f))), Image.LANCZOS)


def paste(dst, im, cx, cy):
    """Alpha-composite im centred at (cx, cy)."""
    x = int(round(cx - im.size[0] / 2))
    y = int(round(cy - im.size[1] / 2))
    dst.alpha_composite(im, (max(0, x), max(0, y)), (max(0, -x), max(0, -y)))


def tint(im, color, amount):
    """Blend the colours towards color by amount (0..1), keeping alpha and the
    shading (multiplied by the picture's own lightness)."""
    r, g, b, a = im.split()
    lum = Image.merge("RGB", (r, g, b)).convert("L")
    solid = Image.new("RGB", im.size, color[:3])
    shaded = ImageChops.multiply(solid, Image.merge("RGB", (lum, lum, lum)))
    shaded = ImageChops.add(shaded, Image.new("RGB", im.size, (40, 30, 20)))
    mixed = Image.blend(Image.merge("RGB", (r, g, b)), shaded, amount)
    out = mixed.convert("RGBA")
    out.putalpha(a)
    return out


def brightness(im, f):
    r, g, b, a = im.split()
    rgb = Image.merge("RGB", (r, g, b)).point(lambda v: max(0, min(255, int(v * f))))
    out = rgb.convert("RGBA")
    out.putalpha(a)
    return out


def alpha_mul(im, f):
    out = im.copy()
    out.putalpha(im.getchannel("A").point(lambda v: int(v * f)))
    return out


def shadow(w, h, strength=90):
    """A soft oval shadow for things standing on the floor."""
    im = new(w * 2, h * 2)
    ImageDraw.Draw(im).ellipse((w // 2, h // 2, w // 2 + w, h // 2 + h), fill=(60, 36, 20, strength))
    return im.filter(ImageFilter.GaussianBlur(max(1, h // 5)))


def rbox(d, box, r, fill, outline=OUTLINE, width=3):
    d.rounded_rectangle(box, r, fill=fill, outline=outline, width=width)


def two_tone_box(im, box, r, fill, shade, outline=OUTLINE, width=3, light=None):
    """Rounded box with a flat fill, a darker lower band and a light top lip."""
    d = ImageDraw.Draw(im)
    x0, y0, x1, y1 = box
    rbox(d, box, r, shade, outline, width)
    d.rounded_rectangle((x0 + width, y0 + width, x1 - width, y0 + (y1 - y0) * 0.62), max(1, r - width), fill=fill)
    if light:
        d.rounded_rectangle((x0 + width + 4, y0 + width + 3, x1 - width - 4, y0 + width + 7), 2, fill=light)


def outline_of(im, color=OUTLINE, width=3):
    """The picture with a solid outline added around its opaque pixels."""
    a = im.getchannel("A").point(lambda v: 255 if v > 60 else 0)
    grown = a.filter(ImageFilter.MaxFilter(width * 2 + 1))
    out = new(*im.size)
    out.paste(Image.new("RGBA", im.size, color), (0, 0), grown)
    out.alpha_composite(im)
    return out


def _png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def save(im, rel):
    """Writes an RGBA picture as a PNG whose rows all use filter type 0
    (none). The game decodes these a third faster than adaptively filtered
    rows, and the files come out no larger: the art is flat colour, which
    compresses as well unfiltered. Other modes go through Pillow."""
    path = os.path.join(TEXTURES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if im.mode != "RGBA":
        im.save(path, format="PNG", optimize=True)
        return path
    w, h = im.size
    rows = np.asarray(im, dtype=np.uint8).reshape(h, w * 4)
    raw = np.concatenate([np.zeros((h, 1), np.uint8), rows], axis=1).tobytes()
    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header) +
                  _png_chunk(b"IDAT", zlib.compress(raw, 9)) + _png_chunk(b"IEND", b""))
    return path


def sheet(frames_by_row, w, h):
    """Assemble rows of frames (lists of equally sized images) into one sheet
    whose column count is the longest row. Row 0 is the top row of the file,
    which the engine shows as row 0."""
    cols = max(len(r) for r in frames_by_row)
    out = new(cols * w, len(frames_by_row) * h)
    for y, row in enumerate(frames_by_row):
        for x, f in enumerate(row):
            out.alpha_composite(f, (x * w, y * h))
    return out, cols


def register(key, rel, im, cols=1, rows=1, anims=None, default=None, note=""):
    """Write the texture and record it in the catalogue.
    anims: list of (name, startX, endX, row, fps)."""
    save(im, rel)
    _catalogue.append({
        "key": key, "file": "resources/textures/" + rel, "width": im.size[0], "height": im.size[1],
        "columns": cols, "rows": rows, "default": default or (anims[0][0] if anims else ""),
        "animations": [{"mName": n, "mStartX": s, "mEndX": e, "mY": y, "mFramesPerSecond": f}
                       for n, s, e, y, f in (anims or [])],
        "note": note,
    })


def catalogue():
    return _catalogue


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, sort_keys=False)
        f.write("\n")


class ScaledDraw:
    """ImageDraw with every coordinate, radius and line width multiplied by
    k: a picture laid out at one size and drawn at the size it is shown."""

    def __init__(self, im, k):
        self.d, self.k = ImageDraw.Draw(im), k

    def _xy(self, xy):
        return [v * self.k for v in xy] if not isinstance(xy[0], tuple) else [(x * self.k, y * self.k) for x, y in xy]

    def _w(self, kw):
        if "width" in kw:
            kw["width"] = max(1, round(kw["width"] * self.k))
        return kw

    def rectangle(self, xy, **kw):
        self.d.rectangle(self._xy(xy), **self._w(kw))

    def rounded_rectangle(self, xy, r, **kw):
        self.d.rounded_rectangle(self._xy(xy), r * self.k, **self._w(kw))

    def ellipse(self, xy, **kw):
        self.d.ellipse(self._xy(xy), **self._w(kw))

    def pieslice(self, xy, a0, a1, **kw):
        self.d.pieslice(self._xy(xy), a0, a1, **self._w(kw))

    def arc(self, xy, a0, a1, **kw):
        self.d.arc(self._xy(xy), a0, a1, **self._w(kw))

    def line(self, xy, **kw):
        self.d.line(self._xy(xy), **self._w(kw))

    def polygon(self, xy, **kw):
        self.d.polygon(self._xy(xy), **kw)

    def point(self, xy, fill):
        x, y = xy
        self.d.rectangle((x * self.k, y * self.k, (x + 1) * self.k - 1, (y + 1) * self.k - 1), fill=fill)
