"""Pictures of the four instrument scenes.

Layout facts they follow: the eight keys stand in 12.5 % columns (100 px at scale 1; the
xylophone's at 0.9), the guitar strings are 50 design units apart, the guitar body is
stretched 1.3 x 1.6 around (50, 36.6) %, and the drum kit's pieces sit at fixed design points.
"""
from . import widgets as w
from .draw import Canvas, shade
from .songs import SONGS


PIANO_KEY = (100, 200)
XYLO_BAR_HEIGHTS = [230 - 12 * i for i in range(8)]
XYLO_FRAME = (880, 260)
XYLO_SCALE = 0.9
GUITAR_BODY = (540, 220)
GUITAR_STRETCH = (1.3, 1.6)
GUITAR_CENTRE_Y = 480 * 0.366            # design units, bottom-up
STRING_Y = [50, 100, 150, 200, 250, 300]  # tags 1 .. 6, bottom-up


def _piano_key(i):
    def paint():
        wd, ht = PIANO_KEY
        colour = w.NOTE_COLOURS[i - 1]
        c = Canvas(wd, ht)
        c.rect((1, -20, wd - 1, ht - 1), (252, 252, 250), 14, outline=(110, 110, 115), width=3)
        c.rect((6, 0, wd - 6, 22), colour, 6)
        c.circle(wd / 2, ht - 62, 30, colour, outline=shade(colour, 0.65), width=3)
        c.text((wd / 2, ht - 61), str(i), 36, w.WHITE, stroke=2, stroke_fill=shade(colour, 0.5))
        c.text((wd / 2, ht - 18), w.NOTE_NAMES[i - 1], 22, (80, 80, 90))
        return c.finish()
    return paint


def _xylo_bar(i):
    def paint():
        wd, ht = 100, XYLO_BAR_HEIGHTS[i - 1]
        colour = w.NOTE_COLOURS[i - 1]
        c = Canvas(wd, ht)
        c.rect((4, 2, wd - 4, ht - 2), colour, 16, outline=shade(colour, 0.6), width=4)
        c.rect((14, 10, 30, ht - 10), shade(colour, 1.35), 8)
        for y in (ht * 0.2, ht * 0.8):
            c.circle(wd / 2, y, 7, (235, 235, 240), outline=(120, 120, 130), width=2)
        c.text((wd / 2, ht / 2), str(i), 40, w.WHITE, stroke=3, stroke_fill=shade(colour, 0.45))
        return c.finish()
    return paint


def _xylo_frame():
    """Two wooden rails under the bar screws, converging towards the short bars."""
    fw, fh = XYLO_FRAME
    c = Canvas(fw, fh)

    def native(col_x, dy):
        x_screen = 50 + 100 * col_x
        return (x_screen - 400) / XYLO_SCALE + fw / 2, fh / 2 + dy

    for sign in (-1, 1):
        left = native(-0.3, sign * 0.3 * XYLO_BAR_HEIGHTS[0])
        right = native(7.3, sign * 0.3 * XYLO_BAR_HEIGHTS[-1])
        c.line([left, right], (150, 95, 50), 26)
        c.line([left, right], (190, 130, 75), 14)
    for x in (8, fw - 8):
        c.rect((x - 8, 40, x + 8, fh - 40), (130, 80, 40), 6)
    return c.finish()


def _sheet(index, xylophone):
    title, melody, _ = SONGS[index - 1]

    def paint():
        wd, ht = 420, 170
        paper = (255, 250, 230) if not xylophone else (235, 250, 240)
        c = Canvas(wd, ht)
        c.rect((2, 6, wd - 2, ht), (0, 0, 0, 60), 16)
        c.rect((2, 2, wd - 2, ht - 4), paper, 16, outline=(170, 140, 100), width=4)
        c.text((wd / 2, 26), f"{index}. {title}", 26, (90, 60, 40))
        for row, part in enumerate(melody.split(" ")):
            y = 74 + row * 54
            c.line([(16, y), (wd - 16, y)], (200, 190, 170), 2, round_caps=False)
            step = min(34, (wd - 40) / max(1, len(part)))
            x0 = wd / 2 - step * (len(part) - 1) / 2
            for j, ch in enumerate(part):
                n = int(ch)
                colour = w.NOTE_COLOURS[n - 1]
                r = min(15, step * 0.46)
                c.circle(x0 + j * step, y, r, colour, outline=shade(colour, 0.6), width=2)
                c.text((x0 + j * step, y + 1), ch, r * 1.3, w.WHITE, stroke=1.5, stroke_fill=shade(colour, 0.45))
        return c.finish()
    return paint


def _guitar_string():
    # A thin string in a tall, clear image: strings lie 50 apart, and their 48 high boxes
    # (what a finger hits) nearly meet, so a quick strum cannot slip between two of them.
    c = Canvas(600, 48)
    c.line([(4, 24), (596, 24)], (120, 110, 90), 6)
    c.line([(4, 23), (596, 23)], (235, 230, 210), 3)
    for x in (4, 596):
        c.circle(x, 24, 4, (200, 190, 160))
    return c.finish()


def _guitar_body():
    bw, bh = GUITAR_BODY
    sx, sy = GUITAR_STRETCH
    c = Canvas(bw, bh)
    top_screen = GUITAR_CENTRE_Y + bh * sy / 2

    def ny(y_screen):
        return (top_screen - y_screen) / sy

    def nx(x_screen):
        return (x_screen - 400) / sx + bw / 2

    mid = GUITAR_CENTRE_Y

    y_hi, y_lo = ny(STRING_Y[-1]) - 14, ny(STRING_Y[0]) + 14
    # body: two lobes given in screen units, converted so they look round once stretched
    lobes = ((470, 150, 170), (610, 120, 150))
    for grow, colour in ((6, (140, 80, 30)), (0, (225, 140, 60))):
        for cx, rx, ry in lobes:
            c.ellipse((nx(cx - rx - grow), ny(mid + ry + grow), nx(cx + rx + grow), ny(mid - ry - grow)), colour)
    c.ellipse((nx(460), ny(mid + 60), nx(580), ny(mid - 60)), (70, 40, 20))
    # fretboard under the left part of the strings, with frets
    c.rect((0, y_hi, nx(380), y_lo), (110, 65, 35), 10)
    for i in range(1, 8):
        x = nx(100) + i * 30
        c.line([(x, y_hi + 3), (x, y_lo - 3)], (210, 200, 180), 3, round_caps=False)
    c.rect((nx(690), y_hi - 4, nx(706), y_lo + 4), (70, 40, 20), 4)           # bridge
    # the string numbers, 1 at the bottom (thin, high) to 6 at the top (thick, low)
    for tag, y in enumerate(STRING_Y, start=1):
        c.circle(12, ny(y), 10, w.NOTE_COLOURS[tag - 1])
        c.text((12, ny(y) + 1), str(tag), 13, w.WHITE, kind="bold")
    return c.finish()


def _drum():
    c = Canvas(220, 120)
    c.rect((14, 36, 206, 104), (220, 50, 50), 0)
    c.ellipse((14, 78, 206, 118), (190, 40, 40))
    for x in (40, 80, 140, 180):
        c.line([(x, 48), (x, 108)], (250, 220, 120), 5)
    c.ellipse((10, 8, 210, 64), (240, 240, 245), outline=(120, 120, 130), width=5)
    c.ellipse((50, 20, 120, 40), (255, 255, 255))
    return c.finish()


def _cymbal():
    c = Canvas(180, 80)
    c.line([(90, 40), (90, 80)], (120, 120, 130), 6, round_caps=False)
    c.ellipse((4, 16, 176, 56), (240, 195, 60), outline=(180, 130, 30), width=4)
    c.ellipse((40, 26, 140, 46), (250, 215, 100))
    c.ellipse((76, 26, 104, 40), (200, 150, 40))
    return c.finish()


def _room(name, top, bottom, floor):
    def paint():
        c = Canvas(800, 480)
        c.vgradient((0, 0, 800, 480), top, bottom)
        c.rect((0, 340, 800, 480), floor)
        for x in range(0, 800, 80):
            c.line([(x, 340), (x, 480)], shade(floor, 0.85), 3, round_caps=False)
        w.confetti(c, 30, name, box=(0, 0, 800, 300), colours=[(255, 255, 255, 80)], size=(6, 14))
        return c.finish()
    return paint


def _stage():
    c = Canvas(800, 480)
    c.vgradient((0, 0, 800, 480), (60, 30, 90), (140, 70, 160))
    for x in (150, 400, 650):
        c.polygon([(x - 30, 0), (x + 30, 0), (x + 160, 480), (x - 160, 480)], (255, 240, 180, 40))
    c.rect((0, 0, 800, 40), (150, 30, 50))
    for x in range(0, 800, 50):
        c.ellipse((x - 10, 20, x + 60, 60), (170, 40, 60))
    c.rect((0, 400, 800, 480), (110, 70, 40))
    return c.finish()


def _sunset():
    c = Canvas(800, 480)
    c.vgradient((0, 0, 800, 480), (255, 150, 90), (255, 220, 150))
    w.sun(c, 680, 90, 40)
    w.hills(c, 380, [(200, 120, 90), (170, 95, 75)], "game305_gamebg3")
    return c.finish()


def _garden():
    c = w.sky_background("game305_gamebg4", (130, 205, 250), (220, 245, 255),
                         ground=[(140, 210, 100), (115, 190, 80)], clouds=2)
    return c.finish()


PAINTERS = {
    "game305_gamebg.png": _room("game305_gamebg", (255, 225, 180), (255, 240, 215), (190, 130, 80)),
    "game305_gamebg2.png": _stage,
    "game305_gamebg3.png": _sunset,
    "game305_gamebg4.png": _garden,
    "game305_muqin_bg_q.png": _xylo_frame,
    "game305_jita.png": _guitar_string,
    "game305_jita_bg.png": _guitar_body,
    "game305_jiazigu_gu.png": _drum,
    "game305_jiazigu_luo.png": _cymbal,
}
for _i in range(1, 9):
    PAINTERS[f"game305_{_i}.png"] = _piano_key(_i)
    PAINTERS[f"game305_muqin_{_i}.png"] = _xylo_bar(_i)
for _i in range(1, 12):
    PAINTERS[f"game305_pu{_i}.png"] = _sheet(_i, False)
    PAINTERS[f"game305_muqin_pu{_i}.png"] = _sheet(_i, True)
