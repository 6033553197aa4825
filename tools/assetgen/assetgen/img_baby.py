"""Pictures of the baby mini-games: balloons, pop frames and the result panel."""
import math

from . import widgets as w
from .draw import Canvas, shade

POP_SIZE = (140, 140)


def _gamebg():
    c = w.sky_background("game582_gamebg", (150, 210, 255), (225, 245, 255),
                         ground=[(150, 215, 110), (125, 200, 90)], clouds=4, with_sun=False)
    return c.finish()


def _balloon(n):
    def paint():
        bw, bh = w.BALLOON_SIZE
        c = Canvas(bw, bh)
        w.balloon(c, bw / 2, bh / 2, bw - 4, bh - 2, w.BALLOON_COLOURS[n])
        return c.finish()
    return paint


def _pop(frame):
    """Six frames of a balloon bursting: a flash, then flying bits that fade."""
    def paint():
        pw, ph = POP_SIZE
        c = Canvas(pw, ph)
        cx, cy = pw / 2, ph / 2
        t = frame / 6
        if frame <= 2:
            c.star(cx, cy, 30 + frame * 18, 14 + frame * 8, (255, 240, 120), points=10)
            c.circle(cx, cy, 12 + frame * 4, (255, 255, 255))
        r = w.rng(f"pop{frame}")
        alpha = int(255 * (1 - max(0, t - 0.3)))
        for i in range(12):
            a = i * math.pi / 6 + 0.2
            d = 18 + t * 46
            col = w.BALLOON_COLOURS[1 + i % 7] + (alpha,)
            x, y = cx + d * math.cos(a), cy + d * math.sin(a)
            s = 9 - frame * 0.8 + r.uniform(-1, 1)
            c.star(x, y, s, s * 0.45, col, points=4, rotation=frame * 20 + i * 15)
        return c.finish()
    return paint


def _result(win):
    def paint():
        c = Canvas(500, 300)
        colour = w.GREEN if win else w.ORANGE
        w.panel(c, (4, 4, 496, 296), (255, 252, 238), shade(colour, 0.8), 36)
        c.text((250, 70), "You win!" if win else "Try again!", 64, colour, stroke=4, stroke_fill=w.WHITE)
        if win:
            for x, s in ((150, 40), (250, 56), (350, 40)):
                c.star(x, 190, s, s * 0.45, w.YELLOW, outline=(220, 150, 20), width=3)
        else:
            w.balloon(c, 250, 200, 110, 150, (180, 180, 190))
            c.arc((225, 205, 275, 235), 200, 340, (70, 70, 80), 5)
            for dx in (-16, 16):
                c.circle(250 + dx, 190, 6, (70, 70, 80))
        return c.finish()
    return paint


PAINTERS = {
    "game582_gamebg.png": _gamebg,
    "game582_gamewin.png": _result(True),
    "game582_gamefail.png": _result(False),
    "game582_playagain.png": lambda: w.button(240, 90, w.GREEN, "Play again", w.icon_retry),
}
for _n in range(1, 8):
    PAINTERS[f"game582_ballon{_n}.png"] = _balloon(_n)
for _f in range(1, 7):
    PAINTERS[f"game582_death{_f}.png"] = _pop(_f)
