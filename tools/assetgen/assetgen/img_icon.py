"""The program's icon: three balloons and a star over a hill, on a rounded sky tile.

One list of shapes in a 256 x 256 box gives both the PNGs (any size, through Canvas) and the
SVG, so the two always show the same picture. Everything is clipped to the tile, whose edge
is drawn last.
"""
import math

from PIL import ImageChops

from .draw import Canvas

BOX = 256
TILE, TILE_RADIUS, TILE_EDGE, TILE_EDGE_WIDTH = (8, 8, 248, 248), 52, (46, 118, 196), 6

_STRING = (250, 250, 255)
_SHINE = (255, 255, 255, 150)


def _balloon(cx, top, w, h, colour, edge, sway):
    """String waving down to the hill, knot, body and highlight."""
    bottom = top + h
    step = (224 - bottom - 6) / 3
    string = [(cx, bottom + 6), (cx + sway, bottom + 6 + step), (cx - sway, bottom + 6 + 2 * step), (cx, 224)]
    return [
        ("line", string, None, _STRING, 3.5),
        ("polygon", [(cx, bottom - 4), (cx - 9, bottom + 9), (cx + 9, bottom + 9)], edge),
        ("ellipse", (cx - w / 2, top, cx + w / 2, bottom), colour, edge, 4),
        ("ellipse", (cx - w * 0.3, top + h * 0.12, cx - w * 0.06, top + h * 0.4), _SHINE),
    ]


def _star(cx, cy, r_out, r_in):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(-90 + i * 36)
        pts.append((round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)))
    return ("polygon", pts, (255, 214, 64), (214, 150, 20), 3)


SKY = (96, 178, 242)
# Sky and hill, then what stands in front of them.
BACKGROUND = [
    ("rect", TILE, SKY),
    ("ellipse", (-40, 190, 296, 330), (124, 206, 96)),
]
FOREGROUND = [
    _star(62, 62, 30, 13),
    *_balloon(86, 92, 70, 84, (240, 70, 70), (178, 40, 40), 8),
    *_balloon(170, 70, 70, 84, (80, 200, 110), (40, 140, 70), -8),
    *_balloon(128, 44, 76, 92, (255, 206, 60), (206, 150, 20), 6),
]
SHAPES = BACKGROUND + FOREGROUND


def _parts(shape):
    """(kind, geometry, fill, outline, width) with the optional outline filled in."""
    kind, geometry, fill, *rest = shape
    outline, width = rest if rest else (None, 0)
    return kind, geometry, fill, outline, width


def _draw(c, shapes, k, offset=0.0):
    """Draws the shapes of the 256 box at scale k, moved right and down by offset pixels."""
    def xy(x, y):
        return x * k + offset, y * k + offset

    for shape in shapes:
        kind, geometry, fill, outline, width = _parts(shape)
        if kind == "rect":
            c.rect([*xy(*geometry[:2]), *xy(*geometry[2:])], fill, TILE_RADIUS * k)
        elif kind == "ellipse":
            c.ellipse([*xy(*geometry[:2]), *xy(*geometry[2:])], fill, outline, width * k)
        elif kind == "polygon":
            c.polygon([xy(x, y) for x, y in geometry], fill, outline, width * k)
        elif kind == "line":
            c.line([xy(x, y) for x, y in geometry], outline, width * k)


def png(size):
    """The icon as a size x size RGBA picture."""
    k = size / BOX
    c = Canvas(size, size)
    _draw(c, SHAPES, k)
    tile = Canvas(size, size)
    tile.rect([v * k for v in TILE], (255, 255, 255), TILE_RADIUS * k)
    img = c.finish()
    img.putalpha(ImageChops.multiply(img.getchannel("A"), tile.finish().getchannel("A")))
    edge = Canvas(size, size)
    edge.rect([v * k for v in TILE], None, TILE_RADIUS * k, TILE_EDGE, TILE_EDGE_WIDTH * k)
    img.alpha_composite(edge.finish())
    return img


def full_bleed_png(size, inset=0.1):
    """The icon's picture with sky and hill to the edges and the balloons and star within the
    middle (1 - 2 inset) of the square: for systems that cut icons to a shape of their own
    (maskable web app icons keep a circle of 80 %, and iOS fills transparent corners black)."""
    c = Canvas(size, size, SKY)
    _draw(c, BACKGROUND[1:], size / BOX)
    _draw(c, FOREGROUND, size * (1 - 2 * inset) / BOX, size * inset)
    return c.finish()


def _colour(c):
    return "#%02x%02x%02x" % tuple(c[:3]), (c[3] / 255 if len(c) == 4 else 1)


def _paint(fill, outline, width):
    """SVG fill and stroke attributes."""
    out = []
    if fill:
        hexa, alpha = _colour(fill)
        out.append(f'fill="{hexa}"' + (f' fill-opacity="{alpha:.3f}"' if alpha < 1 else ""))
    else:
        out.append('fill="none"')
    if outline:
        out.append(f'stroke="{_colour(outline)[0]}" stroke-width="{_num(width)}" stroke-linejoin="round"')
    return " ".join(out)


def _num(v):
    return f"{v:g}"


def svg():
    """The icon as SVG text (UTF-8 bytes)."""
    x0, y0, x1, y1 = TILE
    tile = (f'x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" '
            f'rx="{TILE_RADIUS}" ry="{TILE_RADIUS}"')
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{BOX}" height="{BOX}" viewBox="0 0 {BOX} {BOX}">',
             f'  <clipPath id="tile"><rect {tile}/></clipPath>',
             '  <g clip-path="url(#tile)">']
    for shape in SHAPES:
        kind, geometry, fill, outline, width = _parts(shape)
        if kind == "rect":
            lines.append(f'    <rect {tile} {_paint(fill, None, 0)}/>')
        elif kind == "ellipse":
            ex0, ey0, ex1, ey1 = geometry
            lines.append(f'    <ellipse cx="{_num((ex0 + ex1) / 2)}" cy="{_num((ey0 + ey1) / 2)}" '
                         f'rx="{_num((ex1 - ex0) / 2)}" ry="{_num((ey1 - ey0) / 2)}" {_paint(fill, outline, width)}/>')
        elif kind == "polygon":
            pts = " ".join(f"{_num(x)},{_num(y)}" for x, y in geometry)
            lines.append(f'    <polygon points="{pts}" {_paint(fill, outline, width)}/>')
        elif kind == "line":
            pts = " ".join(f"{_num(x)},{_num(y)}" for x, y in geometry)
            lines.append(f'    <polyline points="{pts}" {_paint(None, outline, width)} stroke-linecap="round"/>')
    lines += ['  </g>',
              f'  <rect {tile} {_paint(None, TILE_EDGE, TILE_EDGE_WIDTH)}/>',
              '</svg>', '']
    return "\n".join(lines).encode()
