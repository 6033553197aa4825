"""The localized texts of strings.plist (English)."""
import plistlib

from . import quiz

# Colour word n names the colour of balloon image n (widgets.BALLOON_COLOURS).
COLOUR_WORDS = {1: "Red", 2: "Blue", 3: "Yellow", 4: "White", 5: "Green", 6: "Pink"}

UI_TEXTS = {
    "loading": "Loading...",
    # first consent dialog; the four short words share one line, so they stay short
    "yszc_yyxy_title": "Privacy and Terms",
    # the dialogs and the deletion text are for parents; "Privacy" and "Terms" are the links
    "yszc_yyxy_content": ("Welcome! Parents, before your child plays, please read our Privacy "
                          "Policy and Terms of Use. The game collects no personal information and "
                          "shows no ads. Tap Agree to accept them."),
    "yszc_yyxy_dianjichakan": "Read the",
    "yszc_title": "Privacy",
    "yszc_yyxy_ji": "and",
    "yhxy_title": "Terms",
    "second_yszc_yhxy_title": "Are you sure?",
    "second_yszc_yyxy_content": ("Your child can play once you agree to our Privacy Policy and "
                                 "Terms of Use. Tap Exit to close the game."),
    "please_input": "Type your message here",
    "del_acount_content": ("For parents: tap Delete to ask us to delete this game's account and the "
                           "data our server keeps for it. This cannot be undone. We handle requests "
                           "within 15 working days. The progress saved on this device stays until "
                           "you remove the game."),
    "game582_areYouReady": "Are you ready? Tap to start!",
}

# The thank-you dialogs' message, for the parent: what became of the comment or the request.
DELIVERY_TEXTS = {
    "comment_dialog_sending": "Sending your message...",
    "comment_dialog_sent": "We got your message.",
    "comment_dialog_kept": "Your message is saved and will be sent when the device is online.",
    "comment_dialog_unset": "Sending is not set up in this build. Your message is kept on this device.",
    "del_account_dialog_sending": "Sending your request...",
    "del_account_dialog_sent": "We got your request. We will delete the account soon.",
    "del_account_dialog_kept": "Your request is saved and will be sent when the device is online.",
    "del_account_dialog_unset": "Sending is not set up in this build. Your request is kept on this device.",
}
UI_TEXTS.update(DELIVERY_TEXTS)


def strings_of(ui_texts, colour_words, questions):
    """Every text key of one language: its screen texts, colour words and quiz questions."""
    data = dict(ui_texts)
    for n, word in colour_words.items():
        data[f"game582_color{n}"] = word
    for n, q in enumerate(questions, start=1):
        data[f"game516_ask_{n}"] = q["ask"]
        for letter, answer in zip("ABCD", q["answers"]):
            data[f"game516_answer{letter}_{n}"] = answer
        data[f"game516_right_{n}"] = str(q["right"])
    return data


def strings():
    return strings_of(UI_TEXTS, COLOUR_WORDS, quiz.build())


def plist_bytes(data):
    """The property list: {"metadata": {"format": 1}, "data": {key: text}}."""
    return plistlib.dumps({"metadata": {"format": 1}, "data": data}, fmt=plistlib.FMT_XML,
                          sort_keys=True)


# Widest answer text (size 50 labels at scale 0.5): the text is centred 20 px right of the card's
# middle, between the letter badge (ends at x 50 of the 220 px card) and the border (starts at
# 210), with 10 design px (12.5 card px at the card's scale 0.8) kept clear on each side.
# Pillow measures a pixel or two wider than the game draws; the fit test judges the drawn text.
ANSWER_ROOM = 2 * (min(130 - 50, 210 - 130) - 12.5) * 0.8 * 2 + 2


def check_content(speech=None):
    """Fails the build when a question, text, reading, song or prompt is wrong for a young child
    or a parent (content_checks); the prompts are timed where espeak-ng is installed."""
    from . import content_checks, pack
    content_checks.check(pack.espeak() is not None if speech is None else speech)


def check_layout(ui=None, colour_words=None, questions=None):
    """Fails the build when a text would not fit where the scenes place it (the English texts
    unless a language's are given)."""
    ui = ui or UI_TEXTS
    colour_words = colour_words or COLOUR_WORDS
    questions = questions or quiz.build()
    problems = []
    # Consent prompt row: four labels of size 38 at scale 0.5, centred at 34, 45, 53, 61 % of 800.
    row = [(34, "yszc_yyxy_dianjichakan"), (45, "yszc_title"), (53, "yszc_yyxy_ji"), (61, "yhxy_title")]
    spans = [(x * 8 - _width(ui[k], 38) / 4, x * 8 + _width(ui[k], 38) / 4, k) for x, k in row]
    for (_, right, a), (left, _, b) in zip(spans, spans[1:]):
        if left - right < 4:
            problems.append(f"{a} and {b} overlap on the consent dialog")
    # Quiz: answers (size 50 at 0.5) fit their card beside the letter; questions stay on one line.
    for n, q in enumerate(questions, start=1):
        for a in q["answers"]:
            if _ink_width(a, 50) > ANSWER_ROOM:
                problems.append(f"answer {a!r} of question {n} is too wide for its card")
        if _width(q["ask"], 56) > 1300:
            problems.append(f"question {n} {q['ask']!r} does not fit on one line")
    # Colour word (size 100 at 0.5, centred at 40 %) beside the progress "(10/10)" at 60 %.
    progress = _width("(10/10)", 100, "round") / 4
    for n, word in colour_words.items():
        if _width(word, 100, "round") / 4 + progress > 160 - 4:
            problems.append(f"colour word {word!r} runs into the progress label")
    # Dialog texts wrap inside their label boxes: (key, box width, font size, most lines).
    for key, box, size, most in (("yszc_yyxy_content", 690, 38, 5), ("second_yszc_yyxy_content", 710, 38, 3),
                                 ("del_acount_content", 1200, 54, 6)):
        if _wrapped_lines(ui[key], box, size) > most:
            problems.append(f"{key} needs more than {most} lines in its box")
    # The thank-you dialogs' message: size 30 in a 460 x 120 box of the panel.
    for key in DELIVERY_TEXTS:
        if _wrapped_lines(ui[key], 460, 30) > 3:
            problems.append(f"{key} needs more than 3 lines in the thank-you dialog")
    if _width(ui["game582_areYouReady"], 64, "round") / 2 > 700:
        problems.append("the ready prompt is wider than the screen")
    if problems:
        raise SystemExit("assetgen: " + "; ".join(problems))


def _is_cjk(text):
    return any(ord(c) >= 0x2E80 for c in text)


def _font_kind(text, kind):
    # The game draws a text its font cannot show wholly in the CJK font.
    return "cjk" if _is_cjk(text) else kind


def _width(text, size, kind="arial"):
    from .draw import text_width
    return text_width(text, size, _font_kind(text, kind))


def _ink_width(text, size, kind="arial"):
    """Width of the drawn letters, without the space before the first and after the last."""
    from .draw import font
    left, _, right, _ = font(_font_kind(text, kind), size).getbbox(text)
    return right - left


def _wrapped_lines(text, box, size):
    """Lines the game needs for `text` in a box `box` wide: it breaks at spaces, and between
    any two characters of a text without them (Chinese)."""
    words, glue = (list(text), "") if _is_cjk(text) else (text.split(), " ")
    lines, line = 0, ""
    for word in words:
        trial = f"{line}{glue}{word}" if line else word
        if line and _width(trial, size) > box:
            lines, line = lines + 1, word
        else:
            line = trial
    return lines + (1 if line else 0)
