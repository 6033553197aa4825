"""The 300 quiz questions: counting, sums, shapes, colours, animals and opposites for young
children. Each has one right answer and three wrong ones; the right one's place (1 to 4) is
spread evenly over the four answer cards."""
import random

NUMBER_WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                "ten", "eleven", "twelve"]

ANIMAL_SOUNDS = [("dog", "Woof"), ("cat", "Meow"), ("cow", "Moo"), ("duck", "Quack"),
                 ("sheep", "Baa"), ("pig", "Oink"), ("horse", "Neigh"), ("lion", "Roar"),
                 ("owl", "Hoot"), ("frog", "Ribbit"), ("bee", "Buzz"), ("snake", "Hiss"),
                 ("mouse", "Squeak"), ("chick", "Cheep")]

ANIMAL_BABIES = [("dog", "Puppy"), ("cat", "Kitten"), ("cow", "Calf"), ("hen", "Chick"),
                 ("sheep", "Lamb"), ("horse", "Foal"), ("bear", "Cub"), ("pig", "Piglet"),
                 ("duck", "Duckling"), ("frog", "Tadpole"), ("goat", "Kid"), ("kangaroo", "Joey")]

LEGS = [("cat", 4), ("bird", 2), ("spider", 8), ("ant", 6), ("fish", 0), ("snake", 0),
        ("duck", 2), ("horse", 4), ("bee", 6), ("chicken", 2), ("dog", 4), ("crab", 10)]

COLOURS_OF = [("a banana", "Yellow"), ("grass", "Green"), ("the sky", "Blue"), ("snow", "White"),
              ("a strawberry", "Red"), ("a carrot", "Orange"), ("coal", "Black"),
              ("a tomato", "Red"), ("a lemon", "Yellow"), ("a frog", "Green"),
              ("an orange", "Orange"), ("chocolate", "Brown"), ("a pumpkin", "Orange"),
              ("a cloud", "White"), ("a cherry", "Red"), ("a leaf", "Green"), ("the sea", "Blue"),
              ("an elephant", "Grey"), ("a polar bear", "White"), ("a crow", "Black"),
              ("milk", "White"), ("a flamingo", "Pink"), ("a fire truck", "Red"),
              ("the sun", "Yellow"), ("a blueberry", "Blue"), ("a plum", "Purple")]
COLOUR_WORDS = ["Red", "Blue", "Green", "Yellow", "Orange", "Pink", "Purple", "White", "Black",
                "Brown", "Grey"]

MIXES = [("red and yellow", "Orange"), ("blue and yellow", "Green"), ("red and blue", "Purple"),
         ("red and white", "Pink"), ("black and white", "Grey")]

SHAPES = [("How many sides does a triangle have?", "3"), ("How many sides does a square have?", "4"),
          ("How many corners does a rectangle have?", "4"), ("How many sides does a pentagon have?", "5"),
          ("How many sides does a hexagon have?", "6"), ("How many corners does a circle have?", "0"),
          ("How many corners does a triangle have?", "3"), ("How many sides does an octagon have?", "8")]
SHAPE_NAMES = ["Circle", "Square", "Triangle", "Rectangle", "Star", "Heart", "Oval"]
SHAPE_OF = [("What shape is a wheel?", "Circle"), ("What shape is a slice of pizza?", "Triangle"),
            ("What shape is a door?", "Rectangle"), ("Which shape has 3 sides?", "Triangle"),
            ("Which shape has 4 equal sides?", "Square"), ("What shape is an egg?", "Oval"),
            ("Which shape is round?", "Circle"), ("What shape is a dice face?", "Square"),
            ("What shape is the full moon?", "Circle"), ("What shape is a book?", "Rectangle"),
            ("Which shape twinkles in the night sky?", "Star"), ("Which shape means love?", "Heart")]

COUNTS = [("How many fingers are on one hand?", 5), ("How many eyes do you have?", 2),
          ("How many days are in a week?", 7), ("How many wheels does a bike have?", 2),
          ("How many wheels does a tricycle have?", 3), ("How many wheels does a car have?", 4),
          ("How many months are in a year?", 12), ("How many noses do you have?", 1),
          ("How many ears do you have?", 2), ("How many toes are on one foot?", 5),
          ("How many legs do two dogs have?", 8), ("How many legs do two birds have?", 4),
          ("How many fingers are on two hands?", 10), ("How many wings does a bird have?", 2),
          ("How many colours does a rainbow have?", 7), ("How many hours are in a day?", 24)]

OPPOSITES = [("hot", "Cold"), ("big", "Small"), ("up", "Down"), ("day", "Night"), ("fast", "Slow"),
             ("happy", "Sad"), ("open", "Closed"), ("wet", "Dry"), ("full", "Empty"),
             ("tall", "Short"), ("light", "Dark"), ("old", "New"), ("left", "Right"), ("in", "Out"),
             ("on", "Off"), ("loud", "Quiet"), ("hard", "Soft"), ("yes", "No"), ("near", "Far"),
             ("push", "Pull")]

ANIMAL_FACTS = [("Which animal has a long trunk?", "Elephant"),
                ("Which animal has a very long neck?", "Giraffe"),
                ("Which animal gives us milk?", "Cow"), ("Which animal lays eggs?", "Hen"),
                ("Which animal has black and white stripes?", "Zebra"),
                ("Which animal is the king of the jungle?", "Lion"),
                ("Which animal makes honey?", "Bee"), ("Which animal carries a shell?", "Turtle"),
                ("Which animal loves bananas?", "Monkey"), ("Which animal is very, very slow?", "Snail"),
                ("Which animal has eight arms?", "Octopus"), ("Which animal spins a web?", "Spider"),
                ("Which bird cannot fly?", "Penguin"), ("Which animal has a pouch?", "Kangaroo"),
                ("Which animal hoots at night?", "Owl"), ("Which animal hops and has long ears?", "Rabbit"),
                ("Which animal lives in the sea?", "Fish"), ("Which animal gives us wool?", "Sheep"),
                ("Which animal has a long tail and squeaks?", "Mouse"),
                ("Which animal is the biggest in the sea?", "Whale"),
                ("Which animal has a hump on its back?", "Camel"),
                ("Which animal can change colour?", "Chameleon"),
                ("Which animal barks?", "Dog"), ("Which animal purrs?", "Cat")]
ANIMALS = ["Elephant", "Giraffe", "Cow", "Hen", "Zebra", "Lion", "Bee", "Turtle", "Monkey", "Snail",
           "Octopus", "Spider", "Penguin", "Kangaroo", "Owl", "Rabbit", "Fish", "Sheep", "Mouse",
           "Whale", "Camel", "Dog", "Cat", "Duck", "Pig", "Horse", "Frog", "Bear"]


def _questions():
    """(question, right answer, pool of wrong answers) for every question, in a fixed order."""
    qs = []
    numbers = [str(n) for n in range(0, 25)]
    for a in range(1, 10):
        for b in range(1, 10):
            if a + b <= 10:
                qs.append((f"What is {a} + {b}?", str(a + b), numbers[max(0, a + b - 4):a + b + 5]))
    for a in range(2, 10):
        for b in range(1, a):
            qs.append((f"What is {a} - {b}?", str(a - b), numbers[max(0, a - b - 4):a - b + 5]))
    for n in range(1, 20):
        qs.append((f"What number comes after {n}?", str(n + 1), numbers[max(0, n - 3):n + 5]))
    for n in range(2, 21):
        qs.append((f"What number comes before {n}?", str(n - 1), numbers[max(0, n - 5):n + 3]))
    for animal, sound in ANIMAL_SOUNDS:
        qs.append((f"What does a {animal} say?", sound, [s for _, s in ANIMAL_SOUNDS]))
        qs.append((f"Which animal says \"{sound.lower()}\"?", animal.capitalize(),
                   [a.capitalize() for a, _ in ANIMAL_SOUNDS]))
    for animal, baby in ANIMAL_BABIES:
        qs.append((f"What is a baby {animal} called?", baby, [b for _, b in ANIMAL_BABIES]))
    for animal, legs in LEGS:
        qs.append((f"How many legs does a {animal} have?", str(legs), ["0", "2", "4", "6", "8", "10"]))
    for thing, colour in COLOURS_OF:
        qs.append((f"What colour is {thing}?", colour, COLOUR_WORDS))
    for pair, colour in MIXES:
        qs.append((f"What do {pair} make?", colour, COLOUR_WORDS))
    for q, a in SHAPES:
        qs.append((q, a, [str(n) for n in range(0, 10)]))
    for q, a in SHAPE_OF:
        qs.append((q, a, SHAPE_NAMES))
    for q, n in COUNTS:
        qs.append((q, str(n), numbers[max(0, n - 4):n + 5]))
    for word, opposite in OPPOSITES:
        qs.append((f"What is the opposite of \"{word}\"?", opposite, [o for _, o in OPPOSITES]))
    for q, a in ANIMAL_FACTS:
        qs.append((q, a, ANIMALS))
    for n in range(1, 13):
        qs.append((f"Which number is \"{NUMBER_WORDS[n]}\"?", str(n), numbers[max(0, n - 4):n + 5]))
    r = random.Random(516)
    while len(qs) < 300:
        values = r.sample(range(1, 21), 4)
        which = "biggest" if len(qs) % 2 == 0 else "smallest"
        right = max(values) if which == "biggest" else min(values)
        shown = ", ".join(str(v) for v in values)
        q = f"Which is the {which}: {shown}?"
        if all(q != x[0] for x in qs):
            qs.append((q, str(right), [str(v) for v in values]))
    return qs[:300]


def build():
    """List of 300 dicts: ask, answers (A..D) and right (1..4)."""
    qs = _questions()
    assert len(qs) == 300 and len({q for q, _, _ in qs}) == 300, "quiz questions must be 300 and distinct"
    r = random.Random(300)
    order = list(range(300))
    r.shuffle(order)
    places = [1, 2, 3, 4] * 75
    r.shuffle(places)
    out = []
    for i, k in enumerate(order):
        question, right, pool = qs[k]
        wrong = sorted({p for p in pool if p != right})
        picks = r.sample(wrong, 3)
        place = places[i]
        answers = picks[:place - 1] + [right] + picks[place - 1:]
        out.append({"ask": question, "answers": answers, "right": place})
    return out
