"""Pictures of the loading scene, main menu, consent dialogs, comment and deletion scenes,
and the shared buttons the loading scene preloads."""
import math

from . import captions, widgets as w
from .draw import Canvas, font, shade, text_width


def _menubg():
    c = w.sky_background("menubg", (110, 195, 250), (200, 235, 255),
                         ground=[(120, 200, 90), (90, 175, 70), (70, 150, 60)])
    # rainbow behind the title
    for i, col in enumerate([w.RED, w.ORANGE, w.YELLOW, w.GREEN, w.BLUE, w.PURPLE]):
        r = 330 - i * 16
        c.arc((400 - r, 330 - r, 400 + r, 330 + r), 180, 360, col + (150,), 16)
    for x, y, col in ((110, 410, w.GREEN), (180, 380, w.RED), (620, 380, w.YELLOW), (690, 410, w.BLUE)):
        w.balloon(c, x, y, 60, 76, col)
    return c.finish()


def _gatebg():
    c = Canvas(800, 480)
    c.vgradient((0, 0, 800, 480), (255, 180, 120), (255, 225, 170))
    for i in range(10):
        a = math.radians(-90 + i * 36)
        c.polygon([(400, 250), (400 + 900 * math.cos(a - 0.12), 250 + 900 * math.sin(a - 0.12)),
                   (400 + 900 * math.cos(a + 0.12), 250 + 900 * math.sin(a + 0.12))], (255, 255, 255, 60))
    w.confetti(c, 60, "gatebg", size=(6, 14))
    c.text((400, 40), "Choose a game", 44, w.WHITE, stroke=5, stroke_fill=(170, 80, 30))
    return c.finish()


def _round(colour, icon, d=72):
    def paint():
        c = Canvas(d, d)
        w.round_button(c, d / 2, d / 2 - 2, d / 2 - 3, colour, lambda cc, x, y, r: icon(cc, x, y, r * 1.1))
        return c.finish()
    return paint


def _button(wd, ht, colour, caption, icon=None):
    return lambda: w.button(wd, ht, colour, caption, icon)


def _ball(fill, ring, star=False):
    def paint():
        c = Canvas(40, 40)
        c.circle(20, 20, 17, fill, outline=ring, width=3)
        if star:
            c.star(20, 20, 11, 5, w.WHITE)
        return c.finish()
    return paint


def _badge(caption, icon, colour):
    def paint():
        c = Canvas(200, 80)
        c.rect((2, 2, 198, 78), colour, 38, outline=shade(colour, 0.6), width=4)
        icon(c, 40, 40, 44)
        c.text((125, 40), caption, 30, w.WHITE, stroke=2, stroke_fill=shade(colour, 0.5))
        return c.finish()
    return paint


def _game_top():
    c = Canvas(800, 64)
    c.vgradient((0, 0, 800, 64), (90, 160, 240), (50, 110, 200))
    c.rect((0, 56, 800, 64), (30, 70, 150))
    return c.finish()


def _progress_fill():
    c = Canvas(400, 28)
    c.rect((0, 0, 400, 28), (80, 200, 90), 14)
    c.rect((8, 4, 392, 12), (160, 240, 160), 5)
    return c.finish()


def _progress_bg():
    c = Canvas(408, 36)
    c.rect((0, 0, 408, 36), (255, 255, 255), 18, outline=(120, 90, 60), width=4)
    return c.finish()


def _dim(alpha):
    def paint():
        c = Canvas(800, 480, (0, 0, 0, alpha))
        return c.finish()
    return paint


def _result_panel(title, colour, icon):
    def paint():
        c = Canvas(520, 340)
        w.panel(c, (4, 4, 516, 336), (255, 250, 235), shade(colour, 0.8), 30)
        c.rect((4, 4, 516, 84), colour, 30)
        c.text((260, 46), title, 44, w.WHITE, stroke=3, stroke_fill=shade(colour, 0.5))
        icon(c, 260, 200, 150)
        return c.finish()
    return paint


def _sunshine():
    c = Canvas(400, 400)
    for i in range(16):
        a = math.radians(i * 22.5)
        c.polygon([(200, 200), (200 + 200 * math.cos(a - 0.09), 200 + 200 * math.sin(a - 0.09)),
                   (200 + 200 * math.cos(a + 0.09), 200 + 200 * math.sin(a + 0.09))], (255, 230, 90, 120))
    c.circle(200, 200, 60, (255, 240, 150, 160))
    return c.finish()


def _yszc_bg():
    c = Canvas(1040, 500)
    c.rect((6, 10, 1034, 500), (0, 0, 0, 60), 50)
    c.rect((4, 4, 1036, 492), (255, 253, 245), 50, outline=(110, 170, 230), width=10)
    c.rect((40, 28, 1000, 100), (225, 240, 255), 30)
    return c.finish()


# The menu's small buttons are shown at 0.3 (80 px wide at most): a caption of 61 or 62 points
# stands 18 px high on an 800 x 480 screen. The caption alone fills the button, on two lines where one is too narrow.
SHOW_BUTTON = (266, 140)
SHOW_CAPTION = 62


def _show_button(caption, colour):
    def paint():
        wd, ht = SHOW_BUTTON
        c = Canvas(wd, ht)
        w.pill(c, (4, 4, wd - 4, ht - 4), colour, None, radius=40)
        text = captions.caption(caption)
        room = wd - 8
        kind = "cjk" if any(ord(ch) >= 0x2E80 for ch in text) else "bold"
        lines = [text] if text_width(text, SHOW_CAPTION, kind) <= room or " " not in text else text.split(" ", 1)
        for i, line in enumerate(lines):
            y = ht * 0.46 + (i - (len(lines) - 1) / 2) * SHOW_CAPTION * 0.95
            c.text((wd / 2, y), line, SHOW_CAPTION, w.WHITE, kind=kind, stroke=3,
                   stroke_fill=shade(colour, 0.45), max_width=room)
        return c.finish()
    return paint


def _bigboom(frame):
    def paint():
        c = Canvas(300, 300)
        r = 60 + frame * 38
        c.star(150, 150, r, r * 0.6, (255, 120, 30, 230), points=12)
        c.star(150, 150, r * 0.75, r * 0.45, (255, 200, 40), points=10, rotation=-72)
        c.circle(150, 150, r * 0.35, (255, 250, 200))
        return c.finish()
    return paint


def _fog(frame):
    def paint():
        c = Canvas(300, 200)
        spread = 0.6 + 0.15 * frame
        alpha = 200 - frame * 35
        for dx, dy, r in ((-0.4, 0.1, 50), (-0.1, -0.1, 62), (0.25, 0.0, 55), (0.45, 0.15, 40), (0.05, 0.2, 48)):
            c.circle(150 + dx * 300 * spread * 0.7, 100 + dy * 200 * spread, r * spread, (255, 255, 255, alpha))
        return c.finish()
    return paint


def _star_ani(frame):
    def paint():
        c = Canvas(64, 64)
        size = [14, 26, 30, 18][frame - 1]
        alpha = [255, 255, 220, 140][frame - 1]
        c.star(32, 32, size, size * 0.4, (255, 230, 60, alpha), points=4, rotation=-90 + frame * 12)
        c.circle(32, 32, size * 0.25, (255, 255, 255, alpha))
        return c.finish()
    return paint


TITLE = [("P", w.RED), ("L", w.ORANGE), ("A", w.GREEN), ("Y", w.BLUE)]


def _title(i):
    letter, colour = TITLE[i - 1]

    def paint():
        c = Canvas(240, 240)
        c.circle(120, 126, 110, shade(colour, 0.6))
        c.circle(120, 118, 110, colour, outline=w.WHITE, width=8)
        c.ellipse((60, 30, 150, 90), shade(colour, 1.4))
        c.text((120, 122), letter, 150, w.WHITE, stroke=7, stroke_fill=shade(colour, 0.45))
        return c.finish()
    return paint


# Family tiles of the game-family list: baby balloons, quiz, hamsters, instruments.
def _tile(caption, colour, art):
    return lambda: w.picture_card(400, 420, caption, colour, art)


def _art_balloons(c):
    for x, y, col in ((130, 150, w.RED), (270, 140, w.BLUE), (200, 200, w.YELLOW), (120, 250, w.GREEN), (280, 250, w.PINK)):
        w.balloon(c, x, y, 90, 110, col)


def _art_quiz(c):
    c.circle(200, 190, 95, (60, 60, 70), outline=(30, 30, 35), width=6)
    c.ellipse((140, 120, 200, 160), (120, 120, 140))
    c.line([(250, 110), (285, 70)], (150, 110, 60), 10)
    c.star(292, 62, 22, 10, (255, 200, 40), points=8)
    c.text((200, 195), "?", 120, w.WHITE, stroke=4, stroke_fill=(30, 30, 35))


def _art_hamster(c):
    c.ellipse((90, 250, 310, 310), (70, 45, 30))
    from .img_hamster import draw_hamster
    draw_hamster(c, 200, 175, 1.15, w.BROWN, None)


def _art_music(c):
    for i in range(8):
        x0 = 50 + i * 38
        c.rect((x0, 170, x0 + 34, 300), w.WHITE, 6, outline=(90, 90, 90), width=2)
        c.circle(x0 + 17, 282, 9, w.NOTE_COLOURS[i])
    for i in (0, 1, 3, 4, 5):
        x0 = 50 + i * 38 + 24
        c.rect((x0, 170, x0 + 24, 250), (40, 40, 50), 4)
    w.note_glyph(c, 140, 120, 36, w.PURPLE)
    w.note_glyph(c, 250, 100, 36, w.RED)


def _card(wd, ht, title, colour):
    """A dialog panel with its title; the scene writes its message below it."""
    def paint():
        c = Canvas(wd, ht)
        w.panel(c, (4, 4, wd - 4, ht - 4), (255, 252, 240), colour, 30)
        c.text((wd / 2, 70), title, 50, colour, stroke=0)
        return c.finish()
    return paint


def _heading(text, colour, icon):
    def paint():
        c = Canvas(600, 120)
        c.rect((4, 10, 596, 118), (0, 0, 0, 60), 54)
        c.rect((4, 4, 596, 110), colour, 54, outline=w.WHITE, width=7)
        icon(c, 68, 57, 66)
        # clear of the icon (which ends near x 101): from x 125 to the rounded end
        c.text((352, 57), text, 62, w.WHITE, stroke=4, stroke_fill=shade(colour, 0.5), max_width=430)
        return c.finish()
    return paint


def _comment_bg():
    c = w.sky_background("comment_bg", (170, 215, 255), (235, 245, 255), ground=[(170, 220, 150), (140, 200, 120)],
                         clouds=4)
    return c.finish()


# The comment box types in the system font at 30 px, from 14 px below its top edge (the edit
# box's padding): a ruled line lies 3 px under each line's baseline, one line step apart.
COMMENT_FONT_SIZE = 30
COMMENT_TOP_PADDING = 14


def _editbox():
    c = Canvas(528, 228)
    c.rect((2, 2, 526, 226), (255, 255, 255), 22, outline=(110, 150, 210), width=5)
    ascent, descent = font("arial", COMMENT_FONT_SIZE).getmetrics()
    y = COMMENT_TOP_PADDING + ascent + 3
    while y < 228 - COMMENT_TOP_PADDING:
        c.line([(24, y), (504, y)], (220, 230, 245), 2, round_caps=False)
        y += ascent + descent
    return c.finish()


PAINTERS = {
    "menubg.png": _menubg,
    "gatebg.png": _gatebg,
    "btn_exit.png": _round(w.RED, w.icon_cross),
    "btn_fallback.png": lambda: w.back_button(w.BLUE),
    "btn_fallback2.png": lambda: w.back_button(w.PINK),
    "btn_fallback3.png": lambda: w.back_button(w.GREEN),
    "btn_fallback4.png": lambda: w.back_button(w.ORANGE),
    "btn_fallback5.png": lambda: w.back_button(w.PURPLE),
    "btn_main.png": _button(180, 72, w.BLUE, "Menu", w.icon_house),
    "btn_next.png": _button(90, 72, w.GREEN, None, w.icon_arrow_right),
    "btn_prev.png": _button(90, 72, w.GREEN, None, w.icon_arrow_left),
    "btn_next2.png": _button(90, 72, w.ORANGE, None, w.icon_arrow_right),
    "btn_prev2.png": _button(90, 72, w.ORANGE, None, w.icon_arrow_left),
    "btn_retry.png": _button(180, 72, w.ORANGE, "Play again", w.icon_retry),
    "btn_sound_open.png": _round(w.GREEN, w.icon_speaker),
    "btn_sound_close.png": _round(w.GREY, lambda c, x, y, s: w.icon_speaker(c, x, y, s, muted=True)),
    "btn_start.png": _button(220, 84, w.GREEN, "Start", w.icon_play),
    "btn_start1.png": _button(280, 110, w.GREEN, "Start", w.icon_play),
    "ball.png": _ball((255, 255, 255), (150, 150, 160)),
    "ball_selected.png": _ball(w.YELLOW, (200, 150, 20)),
    "ball_selected2.png": _ball(w.ORANGE, (190, 100, 20), star=True),
    "game_gate.png": _badge("Level", w.icon_flag, (70, 120, 200)),
    "game_time.png": _badge("Time", w.icon_clock, (70, 120, 200)),
    "game_top.png": _game_top,
    "progess.png": _progress_fill,
    "progessbg.png": _progress_bg,
    "resultbg.png": _dim(140),
    "yszc_blackbg.png": _dim(150),
    "resultbg_success.png": _result_panel("Well done!", w.GREEN, lambda c, x, y, s: c.star(x, y, s * 0.55, s * 0.25, w.YELLOW)),
    "resultbg_finish.png": _result_panel("All done!", w.BLUE, lambda c, x, y, s: w.icon_flag(c, x, y, s, pole=w.INK)),
    "resultbg_fail.png": _result_panel("Try again", w.RED, lambda c, x, y, s: w.icon_retry(c, x, y, s, w.RED)),
    "sunshine.png": _sunshine,
    "yszc_bg.png": _yszc_bg,
    "yszc_btn_cancel.png": _button(200, 80, w.GREY, "Cancel"),
    "yszc_btn_ok.png": _button(200, 80, w.GREEN, "Agree"),
    "yszc_btn_back.png": _button(200, 80, w.BLUE, "Back", w.icon_arrow_left),
    "yszc_btn_second_exit.png": _button(200, 80, w.RED, "Exit"),
    "yszc_btn_second_ok.png": _button(200, 80, w.GREEN, "Agree"),
    "yszc_showbtn1.png": _show_button("Privacy", w.TEAL),
    "yszc_showbtn2.png": _show_button("Terms", w.PURPLE),
    "comment_showbtn.png": _show_button("Message", w.BLUE),
    "del_account.png": _show_button("Delete account", w.RED),
    "comment_bg.png": _comment_bg,
    "comment_title.png": _heading("Your message", w.BLUE, w.icon_chat),
    "comment_editbox_bg.png": _editbox,
    "comment_btn_commit.png": _button(200, 80, w.GREEN, "Send", w.icon_tick),
    "comment_btn_cancel.png": _button(200, 80, w.GREY, "Cancel"),
    "comment_btn_back.png": _button(200, 80, w.BLUE, "Back", w.icon_arrow_left),
    "comment_dialog_bg.png": _card(520, 320, "Thank you!", w.GREEN),
    "del_account_title.png": _heading("Delete account", w.RED, w.icon_bin),
    "del_account_btn_ok.png": _button(200, 80, w.RED, "Delete", w.icon_bin),
    "del_account_dialog_bg.png": _card(520, 320, "Thank you!", w.RED),
    "gate1.png": _tile("Balloons", (240, 110, 150), _art_balloons),
    "gate2.png": _tile("Quiz", (90, 120, 220), _art_quiz),
    "gate3.png": _tile("Hamsters", (90, 170, 70), _art_hamster),
    "gate4.png": _tile("Music", (240, 150, 40), _art_music),
}
for _i in range(1, 4):
    PAINTERS[f"bigboom_{_i}.png"] = _bigboom(_i)
for _i in range(1, 5):
    PAINTERS[f"fog_{_i}.png"] = _fog(_i)
    PAINTERS[f"star_ani{_i}.png"] = _star_ani(_i)
    PAINTERS[f"title_{_i}.png"] = _title(_i)
