"""Pictures of the quiz: bomb, answer cards, wires, explosion, badges and result panels.

The wires are 160 x 14 so that, rotated and placed as the scene places them, one end lies
under the bomb and the other under its answer card.
"""
import math

from . import widgets as w
from .draw import Canvas, shade

WIRE_COLOURS = {1: w.RED, 2: w.BLUE, 3: w.GREEN, 4: w.YELLOW}
LETTERS = {1: "A", 2: "B", 3: "C", 4: "D"}
WIRE_SIZE = (160, 14)
ANSWER_CARD = (220, 110)
RESULT_PANEL = (560, 360)


def _gamebg():
    c = Canvas(800, 480)
    c.vgradient((0, 0, 800, 480), (40, 70, 140), (70, 120, 200))
    for x in range(0, 800, 40):
        c.line([(x, 0), (x, 400)], (255, 255, 255, 18), 1, round_caps=False)
    for y in range(0, 400, 40):
        c.line([(0, y), (800, y)], (255, 255, 255, 18), 1, round_caps=False)
    c.rect((0, 396, 800, 480), (20, 35, 80))          # band under the white question text
    c.rect((0, 392, 800, 398), (255, 200, 60))
    return c.finish()


def draw_bomb(c, cx, cy, r, with_window=True):
    c.circle(cx, cy + r * 0.04, r, (20, 20, 25))
    c.circle(cx, cy, r, (55, 55, 65), outline=(20, 20, 25), width=r * 0.04)
    c.ellipse((cx - r * 0.6, cy - r * 0.75, cx - r * 0.05, cy - r * 0.35), (110, 110, 125))
    c.rect((cx + r * 0.35, cy - r * 1.02, cx + r * 0.7, cy - r * 0.72), (120, 120, 130), r * 0.05)
    c.line([(cx + r * 0.52, cy - r * 1.0), (cx + r * 0.7, cy - r * 1.25), (cx + r * 0.9, cy - r * 1.2)],
           (190, 150, 90), r * 0.07)
    c.star(cx + r * 0.92, cy - r * 1.22, r * 0.2, r * 0.08, (255, 200, 40), points=8)
    if with_window:
        c.rect((cx - r * 0.42, cy + r * 0.14, cx + r * 0.42, cy + r * 0.62), (10, 10, 10), r * 0.08,
               outline=(150, 150, 160), width=r * 0.04)


def _boom():
    c = Canvas(300, 300)
    # the countdown label sits 41 px below the centre: that is the LED window's centre
    draw_bomb(c, 150, 150, 112)
    return c.finish()


def _tip():
    c = Canvas(600, 380)
    w.panel(c, (4, 4, 596, 376), (255, 252, 240), (90, 130, 220), 30)
    c.text((300, 44), "How to play", 40, (60, 90, 180))
    draw_bomb(c, 150, 190, 60, with_window=False)
    for i, (dx, dy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        c.line([(150 + dx * 40, 190 + dy * 40), (150 + dx * 110, 190 + dy * 70)], WIRE_COLOURS[i + 1], 8)
    lines = ["Cut the wires of", "the wrong answers.", "Keep the right one!", "Tap to start"]
    for i, line in enumerate(lines):
        c.text((420, 130 + i * 48), line, 30 if i < 3 else 34, (70, 60, 50) if i < 3 else (60, 160, 80),
               max_width=320)
    return c.finish()


def _badge(icon):
    def paint():
        c = Canvas(240, 100)
        c.rect((3, 6, 237, 100), (0, 0, 0, 80), 46)
        c.rect((3, 3, 237, 94), (30, 45, 90, 230), 46, outline=(255, 200, 60), width=6)
        icon(c, 52, 48, 60)
        return c.finish()
    return paint


def _answer_card(n):
    def paint():
        wd, ht = ANSWER_CARD
        colour = WIRE_COLOURS[n]
        c = Canvas(wd, ht)
        c.rect((3, 8, wd - 3, ht - 2), (0, 0, 0, 70), 22)
        c.rect((3, 3, wd - 3, ht - 8), (255, 255, 250), 22, outline=colour, width=7)
        c.circle(30, ht / 2 - 3, 20, colour)
        c.text((30, ht / 2 - 2), LETTERS[n], 26, w.WHITE, kind="bold")
        return c.finish()
    return paint


def _wire(n, cut):
    def paint():
        wd, ht = WIRE_SIZE
        colour = WIRE_COLOURS[n]
        c = Canvas(wd, ht)
        y = ht / 2
        if cut:
            spans = [(3, wd / 2 - 14), (wd / 2 + 14, wd - 3)]
        else:
            spans = [(3, wd - 3)]
        for x0, x1 in spans:
            c.line([(x0, y), (x1, y)], shade(colour, 0.6), 10)
            c.line([(x0, y), (x1, y)], colour, 7)
            c.line([(x0 + 2, y - 1.5), (x1 - 2, y - 1.5)], shade(colour, 1.4), 2)
        if cut:
            for x, d in ((wd / 2 - 14, 1), (wd / 2 + 14, -1)):
                for k in (-3, 0, 3):
                    c.line([(x, y), (x + d * 7, y + k)], (220, 140, 60), 1.6)
        return c.finish()
    return paint


def _life_sign(text, colour, broken=False):
    def paint():
        c = Canvas(200, 100)
        c.heart(60, 52, 70, colour, outline=w.WHITE, width=4)
        if broken:
            c.line([(60, 22), (50, 45), (68, 58), (58, 82)], w.WHITE, 5)
        c.text((140, 50), text, 52, w.WHITE, stroke=4, stroke_fill=shade(colour, 0.5))
        return c.finish()
    return paint


def _bonus():
    c = Canvas(200, 100)
    c.star(100, 50, 96, 60, (255, 220, 60, 230), points=16)
    c.heart(52, 52, 48, (235, 50, 80), outline=w.WHITE, width=3)
    c.text((130, 38), "+1", 40, w.WHITE, stroke=3, stroke_fill=(200, 90, 20))
    c.text((130, 72), "Bonus", 24, (200, 60, 30))
    return c.finish()


def _splash(frame):
    def paint():
        c = Canvas(400, 400)
        r = w.rng(f"splash{frame}")
        if frame <= 4:
            size = 60 + frame * 38
            c.star(200, 200, size * 1.1, size * 0.7, (255, 90, 30, 230), points=14,
                   rotation=frame * 9)
            c.star(200, 200, size * 0.85, size * 0.55, (255, 170, 40), points=12, rotation=-frame * 7)
            c.circle(200, 200, size * 0.45, (255, 240, 170))
            if frame >= 3:  # below the middle: the life sign rises from the middle, over the upper half
                c.text((200, 305), "BOOM!", 30 + frame * 8, (200, 40, 20), stroke=3, stroke_fill=w.WHITE)
        else:
            alpha = 220 - (frame - 5) * 70
            for _ in range(9):
                a = r.uniform(0, 2 * math.pi)
                d = r.uniform(30, 110) + (frame - 5) * 20
                c.circle(200 + d * math.cos(a), 200 + d * math.sin(a), r.uniform(40, 70), (120, 120, 125, alpha))
        return c.finish()
    return paint


def _result(kind):
    titles = {"success": ("Well done!", w.GREEN), "fail": ("Oops!", w.ORANGE),
              "over": ("Game over", w.RED), "finish": ("Champion!", w.BLUE)}
    title, colour = titles[kind]

    def paint():
        pw, ph = RESULT_PANEL
        c = Canvas(pw, ph)
        w.panel(c, (4, 4, pw - 4, ph - 4), (255, 250, 235), shade(colour, 0.8), 34)
        c.rect((4, 4, pw - 4, 90), colour, 34)
        c.text((pw / 2, 48), title, 48, w.WHITE, stroke=3, stroke_fill=shade(colour, 0.5))
        ink = (80, 60, 50)
        # The numbers are drawn by the scene in a bitmap font, left-anchored at x = 328 (lives)
        # and x = 384 (level, best); the words end before them.
        if kind in ("success", "fail"):
            c.text((318, 214), "Lives", 40, ink, anchor="rm")
            w.icon_heart(c, 170, 214, 44)
        elif kind == "over":
            c.text((372, 199), "Level", 40, ink, anchor="rm")
            c.text((372, 262), "Best", 40, ink, anchor="rm")
        else:
            c.text((pw / 2, 150), "You answered all", 34, ink)
            c.text((pw / 2, 196), "300 questions!", 34, ink)
            for x in (170, 280, 390):
                c.star(x, 270, 40, 17, w.YELLOW, outline=(220, 150, 20), width=3)
        return c.finish()
    return paint


PAINTERS = {
    "game516_gamebg.png": _gamebg,
    "game516_boom.png": _boom,
    "game516_msg_tishi.png": _tip,
    "game516_gate.png": _badge(w.icon_flag),
    "game516_life.png": _badge(w.icon_heart),
    "game516_life_jlg.png": _bonus,
    "game516_life_add.png": _life_sign("+1", (235, 50, 80)),
    "game516_life_nothing.png": _life_sign("OK", (90, 180, 90)),
    "game516_life_rm.png": _life_sign("-1", (120, 120, 130), broken=True),
    "game516_resultbtn_back.png": lambda: w.button(220, 80, w.BLUE, "Back", w.icon_arrow_left),
    "game516_resultbtn_next.png": lambda: w.button(220, 80, w.GREEN, "Next", w.icon_arrow_right),
}
for _n in range(1, 5):
    PAINTERS[f"game516_answerbg_{_n}.png"] = _answer_card(_n)
    PAINTERS[f"game516_line_{_n}.png"] = _wire(_n, False)
    PAINTERS[f"game516_cutline_{_n}.png"] = _wire(_n, True)
for _f in range(1, 8):
    PAINTERS[f"game516_splash_{_f}.png"] = _splash(_f)
for _kind in ("success", "fail", "over", "finish"):
    PAINTERS[f"game516_resultbg_{_kind}.png"] = _result(_kind)
