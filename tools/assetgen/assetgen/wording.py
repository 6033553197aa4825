"""Checks of the wording of every text a language shows or speaks: one variety of English (US,
as the en-us voice speaks), no word that reads wrongly to a parent or names a licensed
character, one term for each thing, and the texts for grown-ups addressed to them."""
import re

# British spellings and words, with the US ones the game uses.
BRITISH = {r"\bcolour": "color", r"\bgrey": "gray", r"\bautumn": "fall",
           r"\bfavourite": "favorite", r"\bcentre": "center", r"\bmetre": "meter", r"\bneighbour": "neighbor",
           r"\bbehaviour": "behavior", r"\bflavour": "flavor", r"\bmum(my)?\b": "mom", r"\bnappy": "diaper",
           r"\bjumper": "sweater", r"\blorry": "truck", r"\bbiscuit": "cookie", r"\baeroplane": "airplane",
           r"\btyre": "tire", r"\bpyjamas": "pajamas", r"\bmaths\b": "math", r"\bpractise": "practice",
           r"\b(reali|organi|recogni|apologi)s(e|ed|ing)\b": "-ize"}
ENGLISH_PHRASES = {r"\bon your foot\b": "one wears shoes on one's feet"}
# Licensed cartoon characters: a plain animal stands for one.
LICENSED = r"Peppa|Mickey|Minnie|Elsa|Paw Patrol|SpongeBob|Pikachu|佩奇|乔治|汪汪队|喜羊羊|灰太狼|熊大|熊二|光头强|" \
           r"米老鼠|米奇|奥特曼|海绵宝宝|小马宝莉|艾莎|超级飞侠"
CHINESE_PHRASES = {r"小脚(?!丫)": "小脚 reads as bound feet to adults: 脚 or 小脚丫",
                   r"中国人吃饭": "everyone here eats with chopsticks: say how, not who",
                   r"不是十二生肖": "say 不在十二生肖里", r"^最好$": "a record is 最高 or 最佳"}
# Words for one thing, of which the game uses one.
TERMS = {"en": [("comment", "feedback", "message"), ("retry", "play again")],
         "zh": [("意见", "留言", "反馈"), ("再来", "再玩一次")]}


def english_problems(texts):
    problems = []
    for text in texts:
        for pattern, us in BRITISH.items():
            if re.search(pattern, text, re.IGNORECASE):
                problems.append(f"{text!r} is British English: the game says {us!r}")
        for pattern, why in ENGLISH_PHRASES.items():
            if re.search(pattern, text):
                problems.append(f"{text!r}: {why}")
    return problems + _licensed(texts) + _terms(texts, "en")


def chinese_problems(texts):
    problems = []
    for text in texts:
        for pattern, why in CHINESE_PHRASES.items():
            if re.search(pattern, text):
                problems.append(f"{text!r}: {why}")
    return problems + _licensed(texts) + _terms(texts, "zh")


def parent_problems(texts, english):
    """Texts a grown-up reads (consent, deletion) speak to the grown-up: in English they name the
    parent or the child, in Chinese they say 您, never 你."""
    problems = []
    for text in texts:
        if english and not re.search(r"\b(parents?|grown-ups?|your child)\b", text, re.IGNORECASE):
            problems.append(f"{text!r} is for parents but does not speak to them")
        if not english and ("你" in text or "您" not in text):
            problems.append(f"{text!r} is for parents: say 您, not 你")
    return problems


def _licensed(texts):
    return [f"{t!r} names a licensed character" for t in texts if re.search(LICENSED, t)]


def _terms(texts, language):
    problems = []
    for group in TERMS[language]:
        used = sorted({term for term in group for t in texts
                       if re.search(rf"\b{term}" if language == "en" else term, t, re.IGNORECASE)})
        if len(used) > 1:
            problems.append(f"one thing has {len(used)} names: {', '.join(used)}")
    return problems
