"""Checks of the quiz content of both languages, on every question with the pool its wrong
answers are drawn from: no wrong answer that is also right (quiz_facts), no question that gives
its answer away (the answer's word, character or number in the question), several things counted
"altogether", no question asked twice; in English, "a" and "an" agree with the word after them and
every answer is a number or a word a five-year-old knows."""
import re

from . import quiz_facts

# Words a five-year-old knows that may stand as an answer: the animals, colors, shapes, sounds
# and everyday words of picture books and the first school year.
CHILD_WORDS = set("""
dog cat cow pig horse sheep lion bear monkey giraffe zebra elephant camel rabbit mouse kangaroo
hen duck owl penguin frog turtle snail spider bee fish whale octopus eagle parrot robin swan
pigeon chick puppy kitten lamb cub piglet duckling tadpole
woof meow moo quack baa oink neigh roar hoot ribbit buzz squeak cheep
red blue green yellow orange pink purple white black brown gray
circle square triangle star heart oval diamond
cold small down night slow sad closed dry empty short dark new right out off quiet soft no far pull
apple banana grape carrot car bus train boat plane bike shoe shoes hat sock coat glove chair bed table
spoon cup ball doll kite drum eyes ears nose mouth hands feet teeth
summer winter spring fall morning sun moon rain snow
""".split())

# Words whose first letter does not give their first sound.
AN_BEFORE = {"hour", "honest"}
A_BEFORE = {"one", "once", "unicorn", "uniform", "useful", "ukulele", "european"}
STOP_WORDS = {"what", "which", "is", "the", "a", "an", "does", "do", "how", "many", "of", "are", "in", "on",
              "have", "has", "you", "your", "its", "it", "one"}

NUMBER_WORDS = {w: n for n, w in enumerate("zero one two three four five six seven eight nine ten eleven "
                                           "twelve".split())}
CHINESE_DIGITS = {c: n for n, c in enumerate("零一二三四五六七八九")} | {"两": 2}
# The questions whose task is to read a number's word: the word stands in them on purpose.
READ_THE_NUMBER = re.compile(r'^Which number is "\w+"\?$|^“.”是几？$')


def article_problems(text):
    problems = []
    for article, word in re.findall(r"\b(a|an|A|An)\s+\"?([A-Za-z]+)", text):
        w = word.lower()
        vowel_sound = (w[0] in "aeiou" or w in AN_BEFORE) and w not in A_BEFORE
        if (article.lower() == "an") != vowel_sound:
            problems.append(f"{article!r} before {word!r} in {text!r}")
    return problems


def _stem(word):
    return word[:-1] if word.endswith("s") and len(word) > 3 else word


def gist(question):
    """The content words of a question, so that rewordings and swapped sums compare equal."""
    words = re.findall(r"[a-z0-9]+|[+-]|[\u4e00-\u9fff]", question.lower())
    if "+" in words:  # 2 + 3 asks what 3 + 2 asks
        words = sorted(words)
    return tuple(_stem(w) for w in words if w not in STOP_WORDS)


def is_child_word(answer):
    return answer.isdigit() or answer.lower() in CHILD_WORDS


def _chinese_numbers(text):
    """The numbers a Chinese text names in characters: 十二 is 12, 三十 30, 六一 6 and 1."""
    found = set()
    for run in re.findall(r"[零一二两三四五六七八九十]+", text):
        if "十" in run:
            tens, _, ones = run.partition("十")
            found.add(CHINESE_DIGITS.get(tens[-1:], 1) * 10 + CHINESE_DIGITS.get(ones[:1], 0))
        else:
            found.update(CHINESE_DIGITS[c] for c in run)
    return found


def _named_numbers(text):
    return _chinese_numbers(text) | {NUMBER_WORDS[w] for w in re.findall(r"[a-z]+", text.lower()) if w in NUMBER_WORDS}


def _tokens(text):
    """Words (English, stemmed) and characters (Chinese) of a text."""
    return {_stem(w) for w in re.findall(r"[a-z]+", text.lower())} | set(re.findall(r"[\u4e00-\u9fff]", text))


def giveaway_problems(ask, right, pool):
    """The answer named in its question: a number the question says in words (十二生肖 for 12),
    or a word or character of the answer that the question has and no wrong answer shares (红旗
    for 红色; 色 of 颜色 is in every colour, so it tells nothing)."""
    if READ_THE_NUMBER.match(ask):
        return []
    if right.isdigit():
        return [f"{ask!r} names its answer {right}"] if int(right) in _named_numbers(ask) else []
    wrong = [_tokens(p) for p in pool]
    shared = sorted(t for t in _tokens(right) & _tokens(ask) if not any(t in w for w in wrong))
    return [f"{ask!r} gives away {right!r} ({'、'.join(shared)})"] if shared else []


def altogether_problems(ask):
    """A count of several things says that it counts them all ("two dogs" have 8 legs
    altogether; 两只手一共有10根手指)."""
    several = re.search(r"\b(two|three|four|five)\b", ask) or re.search(r"[两二三四五六七八九十][个只条根张块]", ask)
    counts = ask.startswith("How many") or "几" in ask
    if counts and several and "altogether" not in ask and "一共" not in ask:
        return [f"{ask!r} counts several things without saying altogether"]
    return []


def also_right_problems(ask, right, pool):
    """Wrong answers that are right too: a colour or shape the thing really comes in, a part
    that does the same job, a sound another animal makes (quiz_facts)."""
    problems = []
    colour = re.match(r"^What colou?r is (.+)\?$|^(.+)是什么颜色的？$", ask)
    shape = re.match(r"^What shape is (.+)\?$|^(.+)是什么形状的？$", ask)
    true = quiz_facts.also_right(ask)
    for match, facts, kind in ((colour, quiz_facts.colours_of, "colour"), (shape, quiz_facts.shapes_of, "shape")):
        if match:
            known = facts(match.group(1) or match.group(2))
            if known is None:
                problems.append(f"{ask!r}: the checks know no {kind}s of it; add them to quiz_facts")
            elif right not in known:
                problems.append(f"{ask!r}: {right!r} is not a {kind} it comes in")
            else:
                true |= known
    also = sorted(p for p in pool if p in true and p != right)
    if also:
        problems.append(f"{ask!r} offers {', '.join(also)}, right as well as {right!r}")
    return problems


def check(questions, english):
    """Problems with `questions` ((ask, right, pool) in the quiz's order), in English or not;
    empty when all is well."""
    problems, seen = [], {}
    for n, (ask, right, pool) in enumerate(questions, start=1):
        found = giveaway_problems(ask, right, pool) + altogether_problems(ask) + also_right_problems(ask, right, pool)
        key = (gist(ask), right)
        if key in seen:
            found.append(f"{ask!r} repeats question {seen[key]}")
        seen.setdefault(key, n)
        if english:
            for text in [ask, right] + list(pool):
                found += article_problems(text)
            found += [f"answer {a!r} is not a word a five-year-old knows" for a in [right] + list(pool)
                      if not is_child_word(a)]
        problems += [f"question {n}: {p}" for p in found]
    return problems
