"""Shared picture pieces: buttons, panels, icons, scenery. Each draws onto a Canvas."""
import math
import random

from .draw import Canvas, mix, shade

WHITE = (255, 255, 255)
INK = (50, 35, 25)

RED = (232, 64, 60)
BLUE = (66, 133, 244)
YELLOW = (250, 204, 40)
ORANGE = (250, 140, 30)
GREEN = (60, 184, 80)
PINK = (246, 120, 190)
PURPLE = (150, 90, 210)
BROWN = (150, 95, 55)
GREY = (150, 150, 160)
SKY = (120, 200, 250)
TEAL = (40, 180, 170)

# Balloon n shows colour word n (the texts in texts.py); 7 is a seventh colour. Light enough
# that the dark numbers some challenges print on them stay readable.
BALLOON_COLOURS = {1: RED, 2: (90, 155, 250), 3: YELLOW, 4: (250, 250, 250), 5: (80, 200, 95),
                   6: PINK, 7: (175, 125, 235)}
BALLOON_SIZE = (120, 144)

# Key and note colours of the instruments, note 1 .. 8 (a rainbow, repeating red on the top C).
NOTE_COLOURS = [RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE, (232, 64, 120)]
NOTE_NAMES = ["C", "D", "E", "F", "G", "A", "B", "C"]


def rng(name):
    """A random generator seeded from a name, so every picture is reproducible alone."""
    return random.Random(sum((i + 1) * ord(ch) for i, ch in enumerate(name)))


# --- buttons ----------------------------------------------------------------------------------
def pill(c, box, colour, caption=None, size=None, icon=None, radius=None):
    """A raised rounded button with an optional caption and icon drawer icon(c, cx, cy, s)."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    r = radius if radius is not None else h / 2
    c.rect((x0, y0 + h * 0.08, x1, y1), shade(colour, 0.6), r)           # bottom edge
    c.rect((x0, y0, x1, y1 - h * 0.08), colour, r, outline=shade(colour, 0.55), width=max(2, h * 0.04))
    c.rect((x0 + w * 0.06, y0 + h * 0.1, x1 - w * 0.06, y0 + h * 0.42), shade(colour, 1.35), r * 0.7)
    cy = y0 + (h * 0.92) / 2
    tx = (x0 + x1) / 2
    if icon:
        s = h * 0.5
        if caption:
            icon(c, x0 + h * 0.5, cy, s)
            tx = (x0 + h * 0.85 + x1) / 2
        else:
            icon(c, (x0 + x1) / 2, cy, s)
    if caption:
        room = (x1 - tx) * 2 - w * 0.08
        c.text((tx, cy), caption, size or h * 0.46, WHITE, stroke=max(1.5, h * 0.045),
               stroke_fill=shade(colour, 0.45), max_width=room)


def round_button(c, cx, cy, r, colour, icon):
    c.circle(cx, cy + r * 0.08, r, shade(colour, 0.6))
    c.circle(cx, cy, r * 0.96, colour, outline=shade(colour, 0.55), width=max(2, r * 0.07))
    c.ellipse((cx - r * 0.6, cy - r * 0.8, cx + r * 0.6, cy - r * 0.2), shade(colour, 1.35))
    icon(c, cx, cy, r)


def button(wd, ht, colour, caption=None, icon=None):
    c = Canvas(wd, ht)
    pill(c, (2, 2, wd - 2, ht - 2), colour, caption, icon=icon)
    return c.finish()


def back_button(colour):
    """The 104 x 64 back button of the play and select scenes: an arrow and "Back"."""
    return button(104, 64, colour, "Back", icon=icon_arrow_left)


# --- icons: each fits a square of side ~s centred on (cx, cy) ---------------------------------
def icon_arrow(c, cx, cy, s, direction, fill=WHITE):
    d = 1 if direction > 0 else -1
    pts = [(cx - d * s * 0.45, cy - s * 0.18), (cx + d * s * 0.02, cy - s * 0.18),
           (cx + d * s * 0.02, cy - s * 0.42), (cx + d * s * 0.5, cy),
           (cx + d * s * 0.02, cy + s * 0.42), (cx + d * s * 0.02, cy + s * 0.18),
           (cx - d * s * 0.45, cy + s * 0.18)]
    c.polygon(pts, fill)


def icon_arrow_left(c, cx, cy, s):
    icon_arrow(c, cx, cy, s, -1)


def icon_arrow_right(c, cx, cy, s):
    icon_arrow(c, cx, cy, s, 1)


def icon_cross(c, cx, cy, s, fill=WHITE):
    k = s * 0.34
    c.line([(cx - k, cy - k), (cx + k, cy + k)], fill, s * 0.2)
    c.line([(cx - k, cy + k), (cx + k, cy - k)], fill, s * 0.2)


def icon_tick(c, cx, cy, s, fill=WHITE):
    c.line([(cx - s * 0.38, cy), (cx - s * 0.1, cy + s * 0.3), (cx + s * 0.4, cy - s * 0.32)],
           fill, s * 0.2)


def icon_house(c, cx, cy, s, fill=WHITE):
    c.polygon([(cx - s * 0.5, cy - s * 0.02), (cx, cy - s * 0.48), (cx + s * 0.5, cy - s * 0.02)], fill)
    c.rect((cx - s * 0.32, cy - s * 0.06, cx + s * 0.32, cy + s * 0.42), fill)
    c.rect((cx - s * 0.09, cy + s * 0.1, cx + s * 0.09, cy + s * 0.42), (0, 0, 0, 90))


def icon_retry(c, cx, cy, s, fill=WHITE):
    r = s * 0.36
    c.arc((cx - r, cy - r, cx + r, cy + r), 40, 330, fill, s * 0.14)
    a = math.radians(330)
    tx, ty = cx + r * math.cos(a), cy + r * math.sin(a)
    c.polygon([(tx - s * 0.2, ty - s * 0.05), (tx + s * 0.16, ty - s * 0.14), (tx + s * 0.04, ty + s * 0.22)], fill)


def icon_play(c, cx, cy, s, fill=WHITE):
    c.polygon([(cx - s * 0.3, cy - s * 0.4), (cx + s * 0.42, cy), (cx - s * 0.3, cy + s * 0.4)], fill)


def icon_speaker(c, cx, cy, s, fill=WHITE, muted=False):
    c.rect((cx - s * 0.45, cy - s * 0.15, cx - s * 0.22, cy + s * 0.15), fill)
    c.polygon([(cx - s * 0.25, cy - s * 0.15), (cx + s * 0.05, cy - s * 0.42),
               (cx + s * 0.05, cy + s * 0.42), (cx - s * 0.25, cy + s * 0.15)], fill)
    if muted:
        c.line([(cx + s * 0.15, cy - s * 0.2), (cx + s * 0.45, cy + s * 0.2)], (230, 40, 40), s * 0.1)
        c.line([(cx + s * 0.15, cy + s * 0.2), (cx + s * 0.45, cy - s * 0.2)], (230, 40, 40), s * 0.1)
    else:
        for k in (0.22, 0.38):
            r = s * k
            c.arc((cx + s * 0.05 - r, cy - r, cx + s * 0.05 + r, cy + r), -50, 50, fill, s * 0.07)


def icon_heart(c, cx, cy, s, fill=(235, 50, 80)):
    c.heart(cx, cy, s * 0.95, fill, outline=WHITE, width=max(1.5, s * 0.06))


def icon_lock(c, cx, cy, s, fill=(120, 120, 130)):
    c.arc((cx - s * 0.24, cy - s * 0.5, cx + s * 0.24, cy - s * 0.02), 180, 360, fill, s * 0.1)
    c.line([(cx - s * 0.24, cy - s * 0.26), (cx - s * 0.24, cy - s * 0.05)], fill, s * 0.1)
    c.line([(cx + s * 0.24, cy - s * 0.26), (cx + s * 0.24, cy - s * 0.05)], fill, s * 0.1)
    c.rect((cx - s * 0.36, cy - s * 0.08, cx + s * 0.36, cy + s * 0.45), fill, s * 0.08)
    c.circle(cx, cy + s * 0.12, s * 0.07, (40, 40, 45))
    c.rect((cx - s * 0.03, cy + s * 0.12, cx + s * 0.03, cy + s * 0.3), (40, 40, 45))


def icon_clock(c, cx, cy, s, fill=WHITE):
    r = s * 0.45
    c.circle(cx, cy, r, fill, outline=INK, width=s * 0.07)
    c.line([(cx, cy), (cx, cy - r * 0.7)], INK, s * 0.07)
    c.line([(cx, cy), (cx + r * 0.5, cy + r * 0.1)], INK, s * 0.07)


def icon_flag(c, cx, cy, s, fill=(240, 70, 70), pole=WHITE):
    c.line([(cx - s * 0.3, cy + s * 0.45), (cx - s * 0.3, cy - s * 0.45)], pole, s * 0.09)
    c.polygon([(cx - s * 0.28, cy - s * 0.45), (cx + s * 0.4, cy - s * 0.27), (cx - s * 0.28, cy - s * 0.08)], fill)


def icon_chat(c, cx, cy, s, fill=WHITE):
    c.rect((cx - s * 0.48, cy - s * 0.4, cx + s * 0.48, cy + s * 0.2), fill, s * 0.15)
    c.polygon([(cx - s * 0.2, cy + s * 0.15), (cx - s * 0.3, cy + s * 0.45), (cx + s * 0.05, cy + s * 0.15)], fill)
    for dx in (-0.22, 0, 0.22):
        c.circle(cx + s * dx, cy - s * 0.1, s * 0.06, (90, 140, 230))


def icon_bin(c, cx, cy, s, fill=WHITE):
    c.rect((cx - s * 0.4, cy - s * 0.38, cx + s * 0.4, cy - s * 0.26), fill, s * 0.03)
    c.rect((cx - s * 0.12, cy - s * 0.48, cx + s * 0.12, cy - s * 0.36), fill, s * 0.03)
    c.polygon([(cx - s * 0.32, cy - s * 0.2), (cx + s * 0.32, cy - s * 0.2),
               (cx + s * 0.25, cy + s * 0.46), (cx - s * 0.25, cy + s * 0.46)], fill)
    for dx in (-0.12, 0, 0.12):
        c.line([(cx + s * dx, cy - s * 0.08), (cx + s * dx, cy + s * 0.34)], (200, 60, 60), s * 0.05)


def icon_shield(c, cx, cy, s, fill=WHITE):
    c.polygon([(cx, cy - s * 0.48), (cx + s * 0.4, cy - s * 0.3), (cx + s * 0.34, cy + s * 0.12),
               (cx, cy + s * 0.48), (cx - s * 0.34, cy + s * 0.12), (cx - s * 0.4, cy - s * 0.3)], fill)
    icon_tick(c, cx, cy, s * 0.6, (60, 170, 90))


def icon_paper(c, cx, cy, s, fill=WHITE):
    c.rect((cx - s * 0.32, cy - s * 0.45, cx + s * 0.32, cy + s * 0.45), fill, s * 0.06)
    for k in (-0.25, -0.08, 0.09, 0.26):
        c.line([(cx - s * 0.2, cy + s * k), (cx + s * 0.2, cy + s * k)], (90, 120, 200), s * 0.05)


# --- panels and scenery -----------------------------------------------------------------------
def picture_card(wd, ht, caption, colour, art):
    """A framed card: art(c) draws on the light upper panel, the caption sits below it."""
    c = Canvas(wd, ht)
    inset, radius = wd * 0.075, wd * 0.1
    c.rect((4, ht * 0.03, wd - 4, ht), (0, 0, 0, 65), radius)
    c.rect((4, 4, wd - 4, ht * 0.975), colour, radius, outline=WHITE, width=wd * 0.025)
    c.rect((inset, inset, wd - inset, ht * 0.76), shade(colour, 1.45), radius * 0.7)
    art(c)
    c.text((wd / 2, ht * 0.87), caption, ht * 0.145, WHITE, stroke=max(3, ht * 0.01),
           stroke_fill=shade(colour, 0.45), max_width=wd * 0.84)
    return c.finish()


def panel(c, box, colour, border=None, radius=24):
    x0, y0, x1, y1 = box
    c.rect((x0, y0 + 6, x1, y1), (0, 0, 0, 70), radius)
    c.rect((x0, y0, x1, y1 - 6), colour, radius, outline=border or shade(colour, 0.7), width=5)


def cloud(c, cx, cy, s, fill=(255, 255, 255, 235)):
    for dx, dy, r in ((-0.5, 0.1, 0.32), (-0.15, -0.12, 0.42), (0.25, -0.05, 0.36), (0.55, 0.12, 0.26)):
        c.circle(cx + dx * s, cy + dy * s, r * s, fill)
    c.rect((cx - 0.5 * s, cy + 0.02 * s, cx + 0.55 * s, cy + 0.38 * s), fill, 0.18 * s)


def sun(c, cx, cy, r):
    for i in range(12):
        a = math.radians(i * 30)
        c.line([(cx + math.cos(a) * r * 1.25, cy + math.sin(a) * r * 1.25),
                (cx + math.cos(a) * r * 1.6, cy + math.sin(a) * r * 1.6)], (255, 210, 60), r * 0.16)
    c.circle(cx, cy, r, (255, 214, 50), outline=(250, 170, 30), width=r * 0.08)


def hills(c, y, colours, seed):
    r = rng(seed)
    w, h = c.w, c.h
    for i, col in enumerate(colours):
        base = y + i * (h - y) / (len(colours) + 1)
        pts = [(0, h)]
        phase = r.uniform(0, 6.28)
        amp = r.uniform(14, 30)
        per = r.uniform(260, 420)
        for x in range(0, w + 10, 10):
            pts.append((x, base - amp * math.sin(x / per * 2 * math.pi + phase)))
        pts.append((w, h))
        c.polygon(pts, col)


def sky_background(name, top, bottom, ground=None, clouds=3, with_sun=True, w=800, h=480):
    """A bright outdoor scene: gradient sky, clouds, sun and rolling hills."""
    c = Canvas(w, h)
    c.vgradient((0, 0, w, h), top, bottom)
    r = rng(name)
    if with_sun:
        sun(c, w * 0.12, h * 0.16, 34)
    for i in range(clouds):
        cloud(c, r.uniform(w * 0.25, w * 0.85), r.uniform(h * 0.08, h * 0.3), r.uniform(50, 80))
    if ground:
        hills(c, h * 0.62, ground, name)
    return c


def confetti(c, n, seed, box=None, colours=None, size=(4, 9)):
    r = rng(seed)
    x0, y0, x1, y1 = box or (0, 0, c.w, c.h)
    colours = colours or list(BALLOON_COLOURS.values())
    for _ in range(n):
        x, y = r.uniform(x0, x1), r.uniform(y0, y1)
        s = r.uniform(*size)
        col = r.choice(colours)
        if r.random() < 0.5:
            c.circle(x, y, s / 2, col)
        else:
            c.star(x, y, s, s * 0.45, col)


def note_glyph(c, x, y, s, fill):
    """A quaver: head, stem and flag."""
    c.ellipse((x - s * 0.5, y - s * 0.35, x + s * 0.5, y + s * 0.35), fill)
    c.line([(x + s * 0.42, y), (x + s * 0.42, y - s * 1.6)], fill, s * 0.16, round_caps=False)
    c.line([(x + s * 0.42, y - s * 1.6), (x + s * 0.95, y - s * 1.1)], fill, s * 0.2)


def balloon(c, cx, cy, w, h, colour, string=True):
    """A balloon whose body fills w x ~0.8h around (cx, cy - h*0.1); knot and string below."""
    bw, bh = w * 0.92, h * 0.74
    top = cy - h / 2 + h * 0.02
    body = (cx - bw / 2, top, cx + bw / 2, top + bh)
    if string:
        c.line([(cx, top + bh + h * 0.05), (cx - w * 0.06, top + bh + h * 0.13),
                (cx + w * 0.04, top + bh + h * 0.2), (cx, cy + h / 2 - 1)], (110, 110, 120), max(1.2, w * 0.018))
    c.polygon([(cx, top + bh - h * 0.02), (cx - w * 0.07, top + bh + h * 0.06), (cx + w * 0.07, top + bh + h * 0.06)],
              shade(colour, 0.75))
    c.ellipse(body, colour, outline=shade(colour, 0.7), width=max(1.5, w * 0.025))
    c.ellipse((cx - bw * 0.3, top + bh * 0.1, cx - bw * 0.05, top + bh * 0.36), mix(colour[:3], (255, 255, 255), 0.55) + (200 if len(colour) == 3 else colour[3],))
