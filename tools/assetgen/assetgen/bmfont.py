"""Bitmap fonts in the BMFont text format (.fnt + one page image).

"num.fnt": orange rounded digits with a dark outline (a red tint keeps them red), all
printable ASCII. "game516_lednum.fnt": red seven-segment digits for the bomb's countdown.
"""

from PIL import Image

from . import png
from .draw import SS, Canvas, font

NUM_SIZE = 56
NUM_CHARS = [chr(c) for c in range(32, 127)]
LED_CHARS = list("0123456789-:. ")
LED_CELL = (60, 100)

# Segments a..g of a seven-segment digit.
SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd",
            "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg", "-": "g"}


def _num_glyph(ch):
    f = font("round", NUM_SIZE * SS)
    pad = 5
    asc, desc = font("round", NUM_SIZE).getmetrics()
    adv = font("round", NUM_SIZE).getlength(ch)
    wd = int(adv + 2 * pad + 2)
    ht = asc + desc + 2 * pad
    if ch == " ":
        return None, int(adv), 0, 0
    c = Canvas(wd, ht)
    c.d.text(((pad + 1) * SS, pad * SS), ch, font=f, fill=(255, 150, 30, 255), anchor="la",
             stroke_width=4 * SS, stroke_fill=(70, 40, 20, 255))
    img = c.finish()
    box = img.getbbox()
    if box is None:
        return None, int(adv), 0, 0
    return img.crop(box), int(round(adv + 4)), box[0] - pad, box[1] - pad


def _segment_polys(wd, ht):
    t = 11          # segment thickness
    m = 8           # margin
    x0, x1 = m, wd - m
    y0, ym, y1 = m, ht / 2, ht - m

    def hseg(y):
        return [(x0 + t / 2 + 2, y), (x0 + t + 2, y - t / 2), (x1 - t - 2, y - t / 2), (x1 - t / 2 - 2, y),
                (x1 - t - 2, y + t / 2), (x0 + t + 2, y + t / 2)]

    def vseg(x, ya, yb):
        return [(x, ya + t / 2 + 2), (x + t / 2, ya + t + 2), (x + t / 2, yb - t - 2), (x, yb - t / 2 - 2),
                (x - t / 2, yb - t - 2), (x - t / 2, ya + t + 2)]
    return {"a": hseg(y0 + t / 2), "g": hseg(ym), "d": hseg(y1 - t / 2),
            "f": vseg(x0 + t / 2, y0, ym), "b": vseg(x1 - t / 2, y0, ym),
            "e": vseg(x0 + t / 2, ym, y1), "c": vseg(x1 - t / 2, ym, y1)}


def _led_glyph(ch):
    wd, ht = LED_CELL
    if ch == " ":
        return None, wd, 0, 0
    if ch in ".:":
        c = Canvas(24, ht)
        dots = [ht - 14] if ch == "." else [ht * 0.33, ht * 0.67]
        for y in dots:
            c.circle(12, y, 6, (255, 50, 40))
        return c.finish(), 26, 0, 0
    c = Canvas(wd, ht)
    lit = SEGMENTS[ch]
    for name, poly in _segment_polys(wd, ht).items():
        if name in lit:
            c.polygon(poly, (255, 50, 40))
        else:
            c.polygon(poly, (40, 10, 10))
    return c.finish(), wd + 4, 0, 0


def _pack(glyphs, page_width):
    """Shelf packing; returns the page image and each glyph's rectangle."""
    x = y = shelf = 1
    rects = {}
    for ch, (img, _, _, _) in glyphs.items():
        if img is None:
            rects[ch] = (0, 0, 0, 0)
            continue
        if x + img.width + 1 > page_width:
            x, y, shelf = 1, y + shelf + 1, 1
        rects[ch] = (x, y, img.width, img.height)
        x += img.width + 1
        shelf = max(shelf, img.height)
    height = 1
    while height < y + shelf + 1:
        height *= 2
    page = Image.new("RGBA", (page_width, height), (0, 0, 0, 0))
    for ch, (img, _, _, _) in glyphs.items():
        if img is not None:
            page.paste(img, rects[ch][:2])
    return page, rects


def _fnt_text(face, size, line_height, base, page, page_name, glyphs, rects):
    lines = [f'info face="{face}" size={size} bold=0 italic=0 charset="" unicode=1 stretchH=100 '
             f'smooth=1 aa=1 padding=0,0,0,0 spacing=1,1',
             f"common lineHeight={line_height} base={base} scaleW={page.width} scaleH={page.height} "
             f"pages=1 packed=0",
             f'page id=0 file="{page_name}"',
             f"chars count={len(glyphs)}"]
    for ch, (_, adv, xo, yo) in glyphs.items():
        x, y, w, h = rects[ch]
        lines.append(f"char id={ord(ch)} x={x} y={y} width={w} height={h} xoffset={xo} yoffset={yo} "
                     f"xadvance={adv} page=0 chnl=15")
    return ("\n".join(lines) + "\n").encode("ascii")


def build(name):
    """Returns {file name: bytes} for the font `name` ("num.fnt" or "game516_lednum.fnt")."""
    stem = name[:-4]
    if name == "num.fnt":
        glyphs = {ch: _num_glyph(ch) for ch in NUM_CHARS}
        asc, desc = font("round", NUM_SIZE).getmetrics()
        line_height, base, face, size, width = asc + desc + 10, asc + 5, "Playroom Numbers", NUM_SIZE, 512
    else:
        glyphs = {ch: _led_glyph(ch) for ch in LED_CHARS}
        line_height, base, face, size, width = LED_CELL[1], LED_CELL[1], "Playroom LED", LED_CELL[1], 256
    page, rects = _pack(glyphs, width)
    page_name = f"{stem}.png"
    return {name: _fnt_text(face, size, line_height, base, page, page_name, glyphs, rects),
            page_name: png.encode(page)}
