"""Pictures that show what would otherwise be only heard or guessed: the quiz's speaker button, the
balloon challenges' rules, the family list's scroll arrows."""
from . import widgets as w
from .draw import Canvas

# 64 px across on an 800 x 480 screen: a target a small finger finds.
SPEAKER_SIZE = 64


def _speaker():
    c = Canvas(SPEAKER_SIZE, SPEAKER_SIZE)
    r = SPEAKER_SIZE / 2 - 2
    w.round_button(c, SPEAKER_SIZE / 2, SPEAKER_SIZE / 2 - 1, r, w.ORANGE, lambda c, x, y, r: w.icon_speaker(c, x, y, r * 1.3))
    return c.finish()


PAINTERS = {"game516_speaker.png": _speaker}


# The balloon challenges' rules on their ready screens (games/baby/BabyChallenge.h): small
# balloons of the challenge colours, a tick and a cross, and the stroke that says "not this".
RULE_BALLOON = (60, 72)


def _rule_balloon(colour):
    def paint():
        wd, ht = RULE_BALLOON
        c = Canvas(wd, ht)
        w.balloon(c, wd / 2, ht / 2, wd - 4, ht - 2, w.BALLOON_COLOURS[colour])
        return c.finish()
    return paint


def _rule_mark(yes):
    def paint():
        c = Canvas(56, 56)
        colour = w.GREEN if yes else w.RED
        c.circle(28, 28, 25, colour, outline=w.WHITE, width=3)
        (w.icon_tick if yes else w.icon_cross)(c, 28, 28, 30)
        return c.finish()
    return paint


def _rule_not():
    c = Canvas(70, 70)
    c.circle(35, 35, 31, None, outline=w.RED + (235,), width=6)
    c.line([(14, 56), (56, 14)], w.RED + (235,), 6)
    return c.finish()


for _n in w.BALLOON_COLOURS:
    PAINTERS[f"game582_rule{_n}.png"] = _rule_balloon(_n)
PAINTERS["game582_rule_yes.png"] = _rule_mark(True)
PAINTERS["game582_rule_no.png"] = _rule_mark(False)
PAINTERS["game582_rule_not.png"] = _rule_not


def _more(direction):
    """The family list's sign that more tiles lie that way: an arrow in a white disc."""
    def paint():
        c = Canvas(56, 56)
        c.circle(28, 29, 25, (0, 0, 0, 60))
        c.circle(28, 27, 25, w.WHITE, outline=w.ORANGE, width=3)
        w.icon_arrow(c, 28, 27, 30, direction, fill=w.ORANGE)
        return c.finish()
    return paint


PAINTERS["gate_more_left.png"] = _more(-1)
PAINTERS["gate_more_right.png"] = _more(1)
