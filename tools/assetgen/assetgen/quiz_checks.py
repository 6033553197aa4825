"""Checks of the English quiz content: "a" and "an" agree with the word after them, no
question is asked twice (in the same or nearly the same words), and every answer is a number
or a word a five-year-old knows."""
import re

# Words a five-year-old knows that may stand as an answer: the animals, colours, shapes, sounds
# and everyday words of picture books and the first school year.
CHILD_WORDS = set("""
dog cat cow pig horse sheep lion bear monkey giraffe zebra elephant camel rabbit mouse kangaroo
hen duck owl penguin frog turtle snail spider bee fish whale octopus eagle parrot robin swan
pigeon chick puppy kitten lamb cub piglet duckling tadpole
woof meow moo quack baa oink neigh roar hoot ribbit buzz squeak cheep
red blue green yellow orange pink purple white black brown grey
circle square triangle star heart oval diamond
cold small down night slow sad closed dry empty short dark new right out off quiet soft no far pull
apple banana grape carrot car bus train boat plane bike shoe hat sock coat glove chair bed table
spoon cup ball doll kite drum eyes ears nose mouth hands feet teeth
summer winter spring autumn morning sun moon rain snow
""".split())

# Words whose first letter does not give their first sound.
AN_BEFORE = {"hour", "honest"}
A_BEFORE = {"one", "once", "unicorn", "uniform", "useful", "ukulele", "european"}
STOP_WORDS = {"what", "which", "is", "the", "a", "an", "does", "do", "how", "many", "of", "are", "in", "on",
              "have", "has", "you", "your", "its", "it", "one"}


def article_problems(text):
    problems = []
    for article, word in re.findall(r"\b(a|an|A|An)\s+\"?([A-Za-z]+)", text):
        w = word.lower()
        vowel_sound = (w[0] in "aeiou" or w in AN_BEFORE) and w not in A_BEFORE
        if (article.lower() == "an") != vowel_sound:
            problems.append(f"{article!r} before {word!r} in {text!r}")
    return problems


def gist(question):
    """The content words of a question, so that rewordings and swapped sums compare equal."""
    words = re.findall(r"[a-z0-9]+|[+-]", question.lower())
    if "+" in words:  # 2 + 3 asks what 3 + 2 asks
        words = sorted(words)
    return tuple(w[:-1] if w.endswith("s") and len(w) > 3 else w for w in words if w not in STOP_WORDS)


def is_child_word(answer):
    return answer.isdigit() or answer.lower() in CHILD_WORDS


def check(questions):
    """Problems with `questions` (dicts with ask, answers, right); empty when all is well."""
    problems, seen = [], {}
    for n, q in enumerate(questions, start=1):
        for text in [q["ask"]] + q["answers"]:
            problems += [f"question {n}: {p}" for p in article_problems(text)]
        key = (gist(q["ask"]), q["answers"][q["right"] - 1])
        if key in seen:
            problems.append(f"question {n} {q['ask']!r} repeats question {seen[key]}")
        seen.setdefault(key, n)
        for a in q["answers"]:
            if not is_child_word(a):
                problems.append(f"question {n}: answer {a!r} is not a word a five-year-old knows")
    return problems
