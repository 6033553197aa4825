"""Every check of what the pack says and plays, before anything is made: the quiz of both
languages (quiz_checks), the wording of every text (wording), the Mandarin readings (voices_zh),
the songs (songs), and how soon each spoken prompt has said its rule (prompt_timing)."""
from . import (captions, prompt_timing, quiz, quiz_checks, quiz_zh, songs, sounds, texts, texts_zh, voices_zh,
               wording)

# Texts for the grown-up: the consent dialogs and the account deletion.
PARENT_KEYS = ["yszc_yyxy_content", "second_yszc_yyxy_content", "del_acount_content"]


def _quiz_texts(questions):
    return [t for ask, right, pool in questions for t in [ask, right, *pool]]


def english_texts():
    return (list(texts.UI_TEXTS.values()) + list(texts.COLOUR_WORDS.values()) + _quiz_texts(quiz.questions())
            + list(sounds.VOICES.values()) + list(captions.ZH_HANS) + [title for title, _, _ in songs.SONGS])


def chinese_texts():
    return (list(texts_zh.UI_TEXTS.values()) + list(texts_zh.COLOUR_WORDS.values())
            + _quiz_texts(quiz_zh.questions()) + [hanzi for hanzi, _ in voices_zh.PROMPTS.values()]
            + list(captions.ZH_HANS.values()))


def problems():
    """Problems found without speaking: empty when all is well."""
    return (quiz_checks.check(quiz.questions(), english=True)
            + [f"zh-Hans {p}" for p in quiz_checks.check(quiz_zh.questions(), english=False)]
            + wording.english_problems(english_texts()) + wording.chinese_problems(chinese_texts())
            + wording.parent_problems([texts.UI_TEXTS[k] for k in PARENT_KEYS], english=True)
            + wording.parent_problems([texts_zh.UI_TEXTS[k] for k in PARENT_KEYS + ["please_input"]], english=False)
            + [f"{t!r} is for parents: say 您, not 你" for t in (texts_zh.UI_TEXTS[k] for k in texts.DELIVERY_TEXTS)
               if "你" in t]
            + voices_zh.check() + songs.check())


def check(speech):
    """Stops the build on any problem; with a speech synthesiser (`speech`) the prompts are timed too."""
    found = problems() + (prompt_timing.problems() if speech else [])
    if found:
        raise SystemExit("assetgen: " + "; ".join(found))
