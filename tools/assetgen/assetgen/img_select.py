"""Pictures of the four level-select scenes."""
import math

from . import widgets as w
from .draw import Canvas, shade
from .img_quiz import WIRE_COLOURS, draw_bomb


# Level n of the baby family opens challenge n + 8 (n <= 8) or n - 8; each icon shows its rule.
def challenge_of_level(level):
    return level + 8 if level <= 8 else level - 8


def _title_background(name, top, bottom, title, ground=None, deco=None):
    def paint():
        c = w.sky_background(name, top, bottom, ground=ground, clouds=2, with_sun=False)
        if deco:
            deco(c)
        c.text((400, 44), title, 48, w.WHITE, stroke=5, stroke_fill=shade(top, 0.4))
        return c.finish()
    return paint


def _floating_balloons(c):
    r = w.rng("game582_gatebg")
    for i in range(9):
        col = w.BALLOON_COLOURS[1 + i % 7]
        w.balloon(c, r.uniform(30, 770), r.uniform(80, 460), 34, 42, col + (150,))


def _notes(c):
    r = w.rng("game305_gatebg")
    for i in range(12):
        w.note_glyph(c, r.uniform(30, 770), r.uniform(120, 460), r.uniform(10, 18), w.NOTE_COLOURS[i % 8] + (170,))


def _question_marks(c):
    r = w.rng("game516_gatebg")
    for i in range(14):
        c.text((r.uniform(30, 770), r.uniform(110, 460)), "?", r.uniform(30, 60), (255, 255, 255, 90))
    # the quiz's bomb and its four wires under the two buttons
    for i, (dx, dy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        c.line([(400 + dx * 40, 370 + dy * 30), (400 + dx * 150, 370 + dy * 70)], WIRE_COLOURS[i + 1], 9)
    draw_bomb(c, 400, 370, 62, with_window=False)


# --- baby level icons -------------------------------------------------------------------------
def _ch_pop_all(c):
    for i in range(9):
        w.balloon(c, 40 + (i % 3) * 40, 32 + (i // 3) * 30, 26, 30, w.BALLOON_COLOURS[1 + i % 7])


def _ch_change(c):
    w.balloon(c, 46, 58, 48, 60, w.BLUE)
    w.icon_arrow_right(c, 82, 50, 26)
    w.balloon(c, 118, 58, 48, 60, w.RED)


def _ch_tap3(c):
    w.balloon(c, 80, 56, 62, 76, w.GREEN)
    c.text((80, 48), "3", 40, w.WHITE, stroke=2)


def _ch_five(c):
    w.balloon(c, 50, 56, 54, 66, w.RED)
    w.balloon(c, 110, 56, 54, 66, w.BLUE)
    c.text((50, 48), "5", 30, w.WHITE, stroke=2)
    c.text((110, 48), "5", 30, w.WHITE, stroke=2)


def _ch_green(c):
    for x, col in ((36, w.RED), (80, w.GREEN), (124, w.YELLOW)):
        w.balloon(c, x, 60, 40, 50, col)
    w.icon_tick(c, 80, 52, 30)


def _ch_same(c):
    w.balloon(c, 44, 56, 50, 62, w.RED)
    w.balloon(c, 116, 56, 50, 62, w.BLUE)
    w.icon_retry(c, 80, 50, 34, (60, 60, 60))


def _ch_moving(c):
    w.balloon(c, 80, 54, 50, 62, w.YELLOW)
    w.icon_arrow_left(c, 30, 48, 30)
    w.icon_arrow_right(c, 130, 48, 30)
    w.icon_clock(c, 124, 18, 24)


def _ch_not_colours(c):
    w.balloon(c, 48, 58, 50, 62, w.BLUE)
    w.balloon(c, 112, 58, 50, 62, w.RED)
    w.icon_tick(c, 48, 50, 30)
    w.icon_cross(c, 112, 50, 34)


def _ch_word(c):
    w.balloon(c, 116, 56, 50, 62, w.RED)
    c.text((52, 52), "Red", 30, w.RED, stroke=2, stroke_fill=w.WHITE)


def _ch_match(c):
    w.balloon(c, 48, 56, 50, 62, w.GREEN)
    w.balloon(c, 112, 56, 50, 62, w.GREEN)
    c.text((80, 54), "=", 36, (60, 60, 60))


def _ch_fly(c):
    for i in range(3):
        c.line([(20 + i * 8, 40 + i * 14), (70 + i * 8, 40 + i * 14)], (255, 255, 255), 4)
    w.balloon(c, 112, 56, 50, 62, w.RED)


def _numbers(seq):
    def art(c):
        for i, n in enumerate(seq):
            x = 36 + i * 44
            w.balloon(c, x, 56, 40, 52, w.BALLOON_COLOURS[1 + i * 2])
            c.text((x, 50), n, 24, w.WHITE, stroke=2)
    return art


def _ch_six(c):
    for i in range(6):
        w.balloon(c, 22 + i * 23, 58, 22, 30, w.BALLOON_COLOURS[i + 1])
    c.text((80, 22), "Blue?", 24, w.BLUE, stroke=2, stroke_fill=w.WHITE)


def _ch_sum(c):
    c.text((80, 34), "1+2=3", 34, (60, 60, 60), stroke=2, stroke_fill=w.WHITE)
    w.balloon(c, 54, 78, 34, 42, w.GREEN)
    w.balloon(c, 106, 78, 34, 42, w.RED)


def _ch_big(c):
    w.balloon(c, 80, 58, 76, 90, w.RED)
    c.text((80, 48), "30", 30, w.WHITE, stroke=2)


CHALLENGE_ART = {1: _ch_pop_all, 2: _ch_change, 3: _ch_tap3, 4: _ch_five, 5: _ch_green, 6: _ch_same,
                 7: _ch_moving, 8: _ch_not_colours, 9: _ch_word, 10: _ch_match, 11: _ch_fly,
                 12: _numbers(["1", "2", "3"]), 13: _numbers(["3", "2", "1"]), 14: _ch_six,
                 15: _ch_sum, 16: _ch_big}


def _baby_icon(level):
    def paint():
        c = Canvas(160, 150)
        colour = (255, 170, 200) if level <= 8 else (170, 210, 255)
        c.rect((3, 6, 157, 150), (0, 0, 0, 60), 22)
        c.rect((2, 2, 158, 146), colour, 22, outline=w.WHITE, width=5)
        CHALLENGE_ART[challenge_of_level(level)](c)
        # dark ribbon under the white level number the scene draws
        c.rect((8, 112, 152, 142), (60, 40, 90, 200), 14)
        return c.finish()
    return paint


def _arrow_button(direction, colour):
    def paint():
        c = Canvas(80, 80)
        icon = w.icon_arrow_right if direction > 0 else w.icon_arrow_left
        w.round_button(c, 40, 38, 36, colour, lambda cc, x, y, r: icon(cc, x, y, r * 1.1))
        return c.finish()
    return paint


# --- instrument icons -------------------------------------------------------------------------
def _instrument_icon(caption, colour, art):
    return lambda: w.picture_card(240, 240, caption, colour, art)


def _art_piano(c):
    for i in range(7):
        c.rect((36 + i * 24, 60, 58 + i * 24, 160), w.WHITE, 4, outline=(90, 90, 90), width=2)
    for i in (0, 1, 3, 4, 5):
        c.rect((52 + i * 24, 60, 66 + i * 24, 120), (40, 40, 45), 3)
    c.rect((30, 40, 210, 62), (120, 60, 40), 6)


def _art_drum(c):
    c.ellipse((50, 80, 190, 120), (240, 240, 250), outline=(90, 90, 100), width=3)
    c.rect((50, 100, 190, 160), w.RED, 0)
    c.ellipse((50, 140, 190, 180), w.RED)
    c.ellipse((50, 80, 190, 120), (245, 245, 250), outline=(120, 120, 130), width=3)
    for x in (70, 120, 170):
        c.line([(x, 118), (x, 165)], (255, 220, 80), 4)
    c.line([(80, 40), (120, 96)], (200, 150, 90), 8)
    c.line([(170, 40), (130, 96)], (200, 150, 90), 8)


def _art_guitar(c):
    c.circle(92, 118, 46, (220, 140, 60), outline=(140, 80, 30), width=4)
    c.circle(140, 100, 34, (220, 140, 60), outline=(140, 80, 30), width=4)
    c.circle(100, 114, 14, (80, 45, 20))
    c.line([(125, 90), (200, 40)], (120, 70, 30), 14)
    for k in (-4, 0, 4):
        c.line([(70, 130 + k), (200, 44 + k)], (240, 240, 240), 1.5)


def _art_xylophone(c):
    for i in range(8):
        h = 100 - i * 8
        x = 34 + i * 22
        c.rect((x, 98 - h / 2, x + 18, 98 + h / 2), w.NOTE_COLOURS[i], 4, outline=shade(w.NOTE_COLOURS[i], 0.6), width=2)
    c.line([(150, 150), (196, 60)], (180, 130, 80), 6)
    c.circle(196, 58, 10, w.RED)


# --- quiz start buttons -----------------------------------------------------------------------
def _quiz_button(caption, colour, icon):
    def paint():
        c = Canvas(600, 240)
        w.pill(c, (6, 6, 594, 234), colour, caption, size=86, icon=icon)
        return c.finish()
    return paint


# --- hamster level icons ----------------------------------------------------------------------
def _hamster_icon(locked):
    def paint():
        c = Canvas(160, 160)
        if locked:
            c.circle(80, 84, 72, (130, 130, 140))
            c.circle(80, 80, 72, (190, 190, 200), outline=(120, 120, 130), width=6)
            w.icon_lock(c, 80, 80, 80)
        else:
            for dx in (-40, 40):
                c.circle(80 + dx, 22, 18, w.BROWN, outline=shade(w.BROWN, 0.7), width=3)
                c.circle(80 + dx, 22, 9, (240, 170, 170))
            c.circle(80, 84, 70, (200, 140, 40))
            c.circle(80, 80, 70, (255, 225, 130), outline=(210, 150, 40), width=6)
        return c.finish()
    return paint


def _meadow_deco(c):
    r = w.rng("game663_gatebg")
    for _ in range(24):
        x, y = r.uniform(10, 790), r.uniform(330, 470)
        col = r.choice([w.YELLOW, w.PINK, w.WHITE, w.ORANGE])
        for k in range(5):
            a = k * 1.2566
            c.circle(x + 5 * math.cos(a), y + 5 * math.sin(a), 4, col)
        c.circle(x, y, 3, (250, 160, 30))


PAINTERS = {
    "game582_gatebg.png": _title_background("game582_gatebg", (255, 160, 200), (255, 225, 240), "Balloon Games",
                                            deco=_floating_balloons),
    "game305_gatebg.png": _title_background("game305_gatebg", (150, 110, 220), (230, 210, 255), "Music",
                                            deco=_notes),
    "game516_gatebg.png": _title_background("game516_gatebg", (60, 110, 210), (160, 200, 255), "Quiz",
                                            deco=_question_marks),
    "game663_gatebg.png": _title_background("game663_gatebg", (120, 200, 250), (210, 240, 255), "Hamsters",
                                            ground=[(130, 205, 90), (100, 185, 70)], deco=_meadow_deco),
    "gamebaby_btn_prev.png": _arrow_button(-1, w.PINK),
    "gamebaby_btn_next.png": _arrow_button(1, w.PINK),
    "game305_gate1.png": _instrument_icon("Piano", w.BLUE, _art_piano),
    "game305_gate2.png": _instrument_icon("Drums", w.RED, _art_drum),
    "game305_gate3.png": _instrument_icon("Guitar", w.ORANGE, _art_guitar),
    "game305_gate4.png": _instrument_icon("Xylophone", w.GREEN, _art_xylophone),
    "game516_gate_btn1.png": _quiz_button("New game", w.GREEN, w.icon_play),
    "game516_gate_btn2.png": _quiz_button("Continue", w.BLUE, w.icon_arrow_right),
    "game663_gateicon.png": _hamster_icon(False),
    "game663_gateicon_close.png": _hamster_icon(True),
}
for _level in range(1, 17):
    PAINTERS[f"game582_gate{_level}.png"] = _baby_icon(_level)
