"""Pictures that show what is otherwise only heard: the quiz's speaker button."""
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
