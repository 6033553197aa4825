"""Small supersampled drawing kit over Pillow.

Shapes are drawn at SS times the target size and box-filtered down, which gives smooth
edges (ImageDraw itself does not anti-alias). Coordinates are in target pixels with y down.
"""
import math
import os

from PIL import Image, ImageDraw, ImageFont

from . import captions

SS = 4

_FONT_CANDIDATES = {
    # Rounded, friendly face for captions and the game's TrueType font.
    "round": ["/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
              "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"],
    # What the engine draws system-font ("Arial") labels with; used to measure texts.
    "arial": ["/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"],
    # What the engine falls back to for a text its font cannot show (Chinese).
    "cjk": ["/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"],
    "bold": ["/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
             "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"],
}
_font_cache = {}


def font_path(kind):
    for path in _FONT_CANDIDATES[kind]:
        if os.path.exists(path):
            return path
    raise SystemExit(f"assetgen: no {kind} font found (tried {_FONT_CANDIDATES[kind]}); "
                     "run scripts/install-deps.sh")


def font(kind, size):
    key = (kind, int(size))
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(font_path(kind), int(size))
    return _font_cache[key]


def text_width(text, size, kind="arial"):
    """Advance width in pixels of one line of text at `size`."""
    return font(kind, size).getlength(text)


def rgba(c, a=255):
    return tuple(c) if len(c) == 4 else (c[0], c[1], c[2], a)


def shade(c, f):
    """Darker (f < 1) or lighter (f > 1, towards white) version of a colour."""
    if f <= 1:
        out = [int(v * f) for v in c[:3]]
    else:
        t = min(1.0, f - 1)
        out = [int(v + (255 - v) * t) for v in c[:3]]
    return tuple(out) + tuple(c[3:])


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


class Canvas:
    """An RGBA picture of w x h target pixels, drawn at SS x resolution.

    ImageDraw replaces pixels instead of blending them, so a translucent colour is drawn on a
    small layer covering the shape and composited over what is already there.
    """

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), rgba(bg))
        self.d = ImageDraw.Draw(self.img)
        self._off = (0, 0)

    # -- coordinates -------------------------------------------------------------------------
    @staticmethod
    def _p(v):
        return int(round(v * SS))

    def _xy(self, x, y):
        return int(round(x * SS)) - self._off[0], int(round(y * SS)) - self._off[1]

    def _box(self, box):
        x0, y0 = self._xy(box[0], box[1])
        x1, y1 = self._xy(box[2], box[3])
        return [x0, y0, x1 - 1, y1 - 1]

    def _pts(self, pts):
        return [self._xy(x, y) for x, y in pts]

    def _blended(self, colours, bounds, draw):
        """Runs draw() directly, or on a layer over `bounds` when a colour is translucent."""
        if all(c is None or rgba(c)[3] == 255 for c in colours):
            draw()
            return
        x0 = max(0, int(math.floor(bounds[0] * SS)) - 2)
        y0 = max(0, int(math.floor(bounds[1] * SS)) - 2)
        x1 = min(self.img.width, int(math.ceil(bounds[2] * SS)) + 2)
        y1 = min(self.img.height, int(math.ceil(bounds[3] * SS)) + 2)
        if x1 <= x0 or y1 <= y0:
            return
        layer = Image.new("RGBA", (x1 - x0, y1 - y0), (0, 0, 0, 0))
        saved = self.d, self._off
        self.d, self._off = ImageDraw.Draw(layer), (x0, y0)
        try:
            draw()
        finally:
            self.d, self._off = saved
        self.img.alpha_composite(layer, (x0, y0))

    @staticmethod
    def _hull(pts, by=0):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return (min(xs) - by, min(ys) - by, max(xs) + by, max(ys) + by)

    # -- shapes ------------------------------------------------------------------------------
    def rect(self, box, fill, radius=0, outline=None, width=0):
        self._blended((fill, outline), box, lambda: self.d.rounded_rectangle(
            self._box(box), radius=self._p(radius), fill=rgba(fill) if fill else None,
            outline=rgba(outline) if outline else None, width=self._p(width) if outline else 0))

    def ellipse(self, box, fill, outline=None, width=0):
        self._blended((fill, outline), box, lambda: self.d.ellipse(
            self._box(box), fill=rgba(fill) if fill else None,
            outline=rgba(outline) if outline else None, width=self._p(width) if outline else 0))

    def circle(self, cx, cy, r, fill, outline=None, width=0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def polygon(self, pts, fill, outline=None, width=0):
        self._blended((fill,), self._hull(pts), lambda: self.d.polygon(self._pts(pts), fill=rgba(fill)))
        if outline:
            self.line(list(pts) + [pts[0]], outline, width)

    def line(self, pts, fill, width, round_caps=True):
        def draw():
            p = self._pts(pts)
            wpx = max(1, self._p(width))
            self.d.line(p, fill=rgba(fill), width=wpx, joint="curve")
            if round_caps:
                r = wpx / 2
                for x, y in (p[0], p[-1]):
                    self.d.ellipse([x - r, y - r, x + r, y + r], fill=rgba(fill))
        self._blended((fill,), self._hull(pts, width), draw)

    def arc(self, box, start, end, fill, width):
        self._blended((fill,), box, lambda: self.d.arc(self._box(box), start, end, fill=rgba(fill),
                                                        width=self._p(width)))

    def vgradient(self, box, top, bottom):
        x0, y0 = self._xy(box[0], box[1])
        x1, y1 = self._xy(box[2], box[3])
        span = max(1, y1 - y0 - 1)
        for y in range(y0, y1):
            self.d.line([(x0, y), (x1 - 1, y)], fill=rgba(mix(rgba(top), rgba(bottom), (y - y0) / span)))

    def star(self, cx, cy, r_out, r_in, fill, points=5, rotation=-90, outline=None, width=0):
        pts = []
        for i in range(points * 2):
            r = r_out if i % 2 == 0 else r_in
            a = math.radians(rotation + i * 180 / points)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(pts, fill, outline, width)

    def heart(self, cx, cy, size, fill, outline=None, width=0):
        pts = []
        for i in range(120):
            t = 2 * math.pi * i / 120
            x = 16 * math.sin(t) ** 3
            y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            pts.append((cx + x * size / 34, cy - y * size / 34))
        self.polygon(pts, fill, outline, width)

    # -- text --------------------------------------------------------------------------------
    def text(self, xy, text, size, fill, anchor="mm", kind="round", stroke=0,
             stroke_fill=(40, 30, 20), max_width=None):
        """Text centred (by default) on xy; shrinks to max_width if given."""
        text = captions.caption(text)
        if any(ord(ch) >= 0x2E80 for ch in text):  # Chinese captions: the game's CJK font
            kind = "cjk"
        if max_width:
            while size > 6 and text_width(text, size, kind) > max_width:
                size -= 1
        f = font(kind, size * SS)

        def draw():
            self.d.text(self._xy(*xy), text, font=f, fill=rgba(fill), anchor=anchor,
                        stroke_width=self._p(stroke), stroke_fill=rgba(stroke_fill))
        reach = text_width(text, size, kind) + size + stroke * 2
        self._blended((fill, stroke_fill if stroke else None),
                      (xy[0] - reach, xy[1] - reach, xy[0] + reach, xy[1] + reach), draw)

    # -- result ----------------------------------------------------------------------------
    def finish(self):
        small = self.img.convert("RGBa").resize((self.w, self.h), Image.BOX)
        return small.convert("RGBA")
