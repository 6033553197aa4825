"""Pictures of the whack-a-hamster play scene."""
import math

from . import widgets as w
from .draw import SS, Canvas, shade

# Hamster kind k: a body colour the voice prompt names, and the number k on its belly.
HAMSTER_KINDS = {
    1: ("brown", (165, 105, 60)), 2: ("white", (246, 244, 236)), 3: ("gray", (150, 150, 158)),
    4: ("golden", (240, 190, 60)), 5: ("black", (60, 55, 60)), 6: ("orange", (245, 135, 40)),
    7: ("pink", (245, 150, 195)), 8: ("blue", (90, 150, 235)), 9: ("green", (90, 190, 90)),
}
HAMSTER_SIZE = (150, 160)


def draw_hamster(c, cx, cy, k, colour, number):
    """A hamster facing the child, ~150 x 160 at k = 1, centred on (cx, cy)."""
    edge = shade(colour, 0.65) if sum(colour) > 200 else (200, 200, 210)
    belly = shade(colour, 1.55) if sum(colour) < 700 else (255, 255, 255)

    def s(v):
        return v * k
    c.ellipse((cx - s(62), cy - s(10), cx + s(62), cy + s(80)), colour, outline=edge, width=s(3))   # body
    c.ellipse((cx - s(36), cy + s(8), cx + s(36), cy + s(76)), belly)
    for dx in (-44, 44):                                                                             # ears
        c.circle(cx + s(dx), cy - s(56), s(17), colour, outline=edge, width=s(3))
        c.circle(cx + s(dx), cy - s(56), s(9), (240, 160, 170))
    c.ellipse((cx - s(58), cy - s(70), cx + s(58), cy + s(22)), colour, outline=edge, width=s(3))   # head
    c.ellipse((cx - s(40), cy - s(30), cx + s(40), cy + s(20)), belly)                              # muzzle
    for dx in (-22, 22):                                                                             # eyes
        c.circle(cx + s(dx), cy - s(29), s(10.5), (255, 255, 255))
        c.circle(cx + s(dx), cy - s(29), s(8), (25, 20, 20))
        c.circle(cx + s(dx) + s(3), cy - s(32), s(2.6), (255, 255, 255))
        c.circle(cx + s(dx) * 1.7, cy - s(8), s(8), (250, 150, 160, 170))                            # cheeks
    c.ellipse((cx - s(7), cy - s(18), cx + s(7), cy - s(9)), (230, 110, 120))                        # nose
    c.arc((cx - s(12), cy - s(18), cx, cy - s(2)), 20, 160, (60, 40, 40), s(2))
    c.arc((cx, cy - s(18), cx + s(12), cy - s(2)), 20, 160, (60, 40, 40), s(2))
    c.rect((cx - s(5), cy - s(4), cx + s(5), cy + s(4)), (255, 255, 255))                           # teeth
    for dx in (-30, 30):                                                                             # paws
        c.ellipse((cx + s(dx) - s(13), cy + s(24), cx + s(dx) + s(13), cy + s(40)), (245, 175, 175))
    if number is not None:  # on the forehead, so it shows as soon as the head peeks out
        # 30 points: its digit stands 18 px high on an 800 x 480 screen at the scene's 0.85
        c.circle(cx, cy - s(59), s(18.5), (255, 255, 255), outline=(40, 40, 40), width=s(2.5))
        c.text((cx, cy - s(58)), str(number), s(30), (30, 30, 30), kind="bold")


def _hamster_frame(kind, frame):
    """Frame 1 peeks out of the hole, frame 2 is half out, frame 3 stands up."""
    def paint():
        wd, ht = HAMSTER_SIZE
        c = Canvas(wd, ht)
        drop = {1: 95, 2: 48, 3: 0}[frame]
        draw_hamster(c, wd / 2, 76 + drop, 1, HAMSTER_KINDS[kind][1], kind)
        c.img.paste((0, 0, 0, 0), (0, (ht - 10) * SS, wd * SS, ht * SS))
        c.ellipse((6, ht - 22, wd - 6, ht), (120, 80, 45), outline=(85, 55, 30), width=3)           # dirt rim
        return c.finish()
    return paint


def _hole():
    c = Canvas(160, 60)
    c.ellipse((2, 4, 158, 58), (120, 80, 45))
    c.ellipse((14, 12, 146, 50), (45, 28, 18))
    c.ellipse((24, 16, 136, 40), (25, 15, 10))
    return c.finish()


def _bar(c, cx, cy, ux, uy, along, across, fill):
    """A rectangle centred on (cx, cy), `along` long in direction (ux, uy), `across` wide."""
    px, py = -uy, ux
    a, b = along / 2, across / 2
    c.polygon([(cx + ux * a + px * b, cy + uy * a + py * b), (cx + ux * a - px * b, cy + uy * a - py * b),
               (cx - ux * a - px * b, cy - uy * a - py * b), (cx - ux * a + px * b, cy - uy * a + py * b)], fill)


def _hammer(frame):
    """A toy mallet: raised in frame 1, down on the hamster with stars in frame 2."""
    def paint():
        c = Canvas(140, 140)
        angle = math.radians(50 if frame == 1 else -15)     # above the horizontal
        grip = (128, 92)
        ux, uy = -math.cos(angle), -math.sin(angle)          # from the grip towards the head
        head = (grip[0] + ux * 66, grip[1] + uy * 66)
        c.line([grip, head], (170, 115, 60), 11)
        _bar(c, head[0], head[1], -uy, ux, 66, 36, (225, 60, 55))
        for end in (-1, 1):
            _bar(c, head[0] - uy * 31 * end, head[1] + ux * 31 * end, -uy, ux, 8, 38, (250, 200, 50))
        if frame == 2:
            for x, y in ((18, 112), (50, 132), (10, 78)):
                c.star(x, y, 10, 4, w.YELLOW)
        return c.finish()
    return paint


COOL = [("Cool!", w.BLUE), ("Great!", w.GREEN), ("Super!", w.PURPLE), ("Yay!", w.ORANGE)]


def _cool(i):
    text, colour = COOL[i - 1]

    def paint():
        c = Canvas(160, 80)
        c.star(80, 40, 76, 58, w.YELLOW + (230,), points=14)
        c.text((80, 40), text, 34, w.WHITE, stroke=3, stroke_fill=shade(colour, 0.6))
        return c.finish()
    return paint


def _wrong():
    c = Canvas(120, 80)
    c.circle(30, 40, 27, w.RED, outline=w.WHITE, width=4)
    w.icon_cross(c, 30, 40, 42)
    c.text((89, 40), "Oops", 24, w.RED, stroke=2, stroke_fill=w.WHITE, max_width=58)
    return c.finish()


def _target():
    """The word alone, 40 points: 18 px high at the scene's 0.65; the goal hamster follows it."""
    c = Canvas(120, 70)
    c.text((60, 36), "Goal", 40, (40, 40, 40), stroke=3, stroke_fill=w.WHITE, max_width=116)
    return c.finish()


def _goal(kind):
    """The level's target beside "Goal": the hamster and its number, large."""
    def paint():
        c = Canvas(130, 90)
        draw_hamster(c, 42, 52, 0.52, HAMSTER_KINDS[kind][1], None)
        c.circle(100, 45, 27, (255, 255, 255), outline=(40, 40, 40), width=3)
        c.text((100, 47), str(kind), 44, (30, 30, 30), kind="bold")
        return c.finish()
    return paint


def _result(success):
    def paint():
        c = Canvas(520, 360)
        colour = w.GREEN if success else w.RED
        w.panel(c, (4, 4, 516, 356), (255, 250, 235), shade(colour, 0.8), 30)
        c.rect((4, 4, 516, 80), colour, 30)
        c.text((260, 44), "You did it!" if success else "Oops! Try again", 40, w.WHITE, stroke=3,
               stroke_fill=shade(colour, 0.5))
        if success:
            for x, s in ((150, 50), (260, 70), (370, 50)):
                c.star(x, 170, s, s * 0.45, w.YELLOW, outline=(220, 150, 20), width=3)
        else:
            draw_hamster(c, 260, 180, 1.1, HAMSTER_KINDS[1][1], None)
        return c.finish()
    return paint


def _tile_button(caption, colour, icon):
    def paint():
        c = Canvas(110, 100)
        c.rect((3, 8, 107, 100), shade(colour, 0.6), 22)
        c.rect((3, 3, 107, 94), colour, 22, outline=w.WHITE, width=4)
        icon(c, 55, 40, 44)
        c.text((55, 76), caption, 22, w.WHITE, stroke=2, stroke_fill=shade(colour, 0.5), max_width=100)
        return c.finish()
    return paint


def _gamebg():
    c = w.sky_background("game663_gamebg", (150, 215, 255), (215, 240, 255), clouds=3, with_sun=False)
    c.rect((0, 150, 800, 480), (120, 200, 80))
    w.hills(c, 150, [(110, 190, 70), (100, 180, 65)], "game663_gamebg")
    r = w.rng("game663_gamebg_grass")
    for _ in range(160):
        x, y = r.uniform(0, 800), r.uniform(170, 480)
        c.line([(x, y), (x + r.uniform(-4, 4), y - r.uniform(6, 12))], (80, 160, 50), 2)
    return c.finish()


PAINTERS = {
    "game663_gamebg.png": _gamebg,
    "game663_hole.png": _hole,
    "game663_target.png": _target,
    "game663_wrong.png": _wrong,
    "game663_result_success.png": _result(True),
    "game663_result_fail.png": _result(False),
    "game663_main.png": _tile_button("Menu", w.BLUE, w.icon_house),
    "game663_retry.png": _tile_button("Play again", w.ORANGE, w.icon_retry),
    "game663_start.png": _tile_button("Next", w.GREEN, w.icon_arrow_right),
}
for _k in range(1, 10):
    for _f in range(1, 4):
        PAINTERS[f"game663_anim{_k}_{_f}.png"] = _hamster_frame(_k, _f)
    PAINTERS[f"game663_goal{_k}.png"] = _goal(_k)
for _i in range(1, 3):
    PAINTERS[f"game663_chuizi_anim{_i}.png"] = _hammer(_i)
for _i in range(1, 5):
    PAINTERS[f"game663_cool{_i}.png"] = _cool(_i)
