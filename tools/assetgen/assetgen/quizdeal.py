"""What the quiz of every language shares: wrong-answer pools, numbers near the right one, the
"which is the biggest/smallest" fill-ins that make up 300 questions, and dealing each question's
answers onto the four cards with the right one's place spread evenly."""
import random


def but(pool, *excluded):
    return [p for p in pool if p not in excluded]


def near(n, below, above, skip=()):
    """Numbers around n (never below 0), without n itself and `skip`."""
    return [str(v) for v in range(max(0, n - below), n + above + 1) if v != n and v not in skip]


def fill_with_comparisons(qs, seed, ask):
    """Adds comparison questions until there are 300; ask(biggest, values) words one."""
    r = random.Random(seed)
    while len(qs) < 300:
        values = r.sample(range(1, 21), 4)
        biggest = len(qs) % 2 == 0
        right = max(values) if biggest else min(values)
        q = ask(biggest, values)
        if all(q != x[0] for x in qs):
            qs.append((q, str(right), [str(v) for v in values if v != right]))
    return qs


def deal(qs, seed):
    """List of 300 dicts: ask, answers (A..D) and right (1..4)."""
    assert len(qs) == 300 and len({q for q, _, _ in qs}) == 300, "quiz questions must be 300 and distinct"
    r = random.Random(seed)
    order = list(range(300))
    r.shuffle(order)
    places = [1, 2, 3, 4] * 75
    r.shuffle(places)
    out = []
    for i, k in enumerate(order):
        question, right, wrong = qs[k]
        assert right not in wrong and len(set(wrong)) >= 3, question
        picks = r.sample(sorted(set(wrong)), 3)
        place = places[i]
        answers = picks[:place - 1] + [right] + picks[place - 1:]
        out.append({"ask": question, "answers": answers, "right": place})
    return out
