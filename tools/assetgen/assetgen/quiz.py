"""The 300 quiz questions: counting, sums, shapes, colors, animals and opposites for young
children, in US English (the voice is en-us). Each has one right answer and three wrong ones;
the right one's place (1 to 4) is spread evenly over the four answer cards."""
from .quizdeal import but, deal, fill_with_comparisons, near

NUMBER_WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                "ten", "eleven", "twelve"]

# Wrong answers are drawn from a pool; where a pool member could also be right for one
# question (a snail carries a shell too, real tomatoes come yellow), that question names it as
# an exception.
ANIMAL_SOUNDS = [("dog", "Woof"), ("cat", "Meow"), ("cow", "Moo"), ("duck", "Quack"),
                 ("sheep", "Baa"), ("pig", "Oink"), ("horse", "Neigh"), ("lion", "Roar"),
                 ("owl", "Hoot"), ("frog", "Ribbit"), ("bee", "Buzz"), ("mouse", "Squeak"),
                 ("chick", "Cheep")]

# (animal, its baby, other babies' names that fit it too: a baby duck is a chick as well)
ANIMAL_BABIES = [("dog", "Puppy", []), ("cat", "Kitten", []), ("chicken", "Chick", []), ("sheep", "Lamb", []),
                 ("bear", "Cub", []), ("pig", "Piglet", []), ("duck", "Duckling", ["Chick"]), ("frog", "Tadpole", [])]

LEGS = [("cat", 4), ("bird", 2), ("spider", 8), ("ant", 6), ("fish", 0), ("snake", 0),
        ("duck", 2), ("horse", 4), ("bee", 6), ("chicken", 2), ("dog", 4)]

COLOUR_WORDS = ["Red", "Blue", "Green", "Yellow", "Orange", "Pink", "Purple", "White", "Black",
                "Brown", "Gray"]
# (thing, its color, the other colors it really comes in)
COLOURS_OF = [("a banana", "Yellow", ["Green", "Brown", "Black"]), ("grass", "Green", ["Yellow", "Brown"]),
              ("the sky on a sunny day", "Blue", ["Gray", "White", "Orange", "Pink", "Purple", "Red"]),
              ("snow", "White", []), ("a strawberry", "Red", ["Green", "White"]),
              ("a carrot", "Orange", ["Purple", "Yellow", "White", "Red"]),
              ("a tomato", "Red", ["Green", "Yellow", "Orange", "Pink", "Purple", "Black", "Brown"]),
              ("a lemon", "Yellow", ["Green"]),
              ("a frog", "Green", ["Brown", "Yellow", "Red", "Blue", "Orange", "Black", "Gray"]),
              ("a crow", "Black", ["Gray"]), ("chocolate", "Brown", ["White", "Black"]),
              ("a pumpkin", "Orange", ["Green", "White", "Yellow"]), ("a cloud on a sunny day", "White", ["Gray"]),
              ("the sea", "Blue", ["Green", "Gray"]), ("an elephant", "Gray", ["Brown"]),
              ("a polar bear", "White", ["Yellow"]), ("milk", "White", ["Brown", "Pink"]),
              ("a flamingo", "Pink", ["Orange", "Red", "White", "Gray"]),
              ("a fire truck", "Red", ["Yellow", "White", "Green"]),
              ("a grape", "Purple", ["Green", "Red", "Black", "White", "Yellow", "Blue", "Pink"])]

MIXES = [("red and yellow", "Orange"), ("blue and yellow", "Green"), ("red and blue", "Purple"),
         ("red and white", "Pink"), ("black and white", "Gray")]

# (question, answer, numbers that are right too: stars are drawn with 4, 6 or 8 points as well)
SIDES = [("How many sides does a triangle have?", 3, []), ("How many sides does a square have?", 4, []),
         ("How many corners does a rectangle have?", 4, []), ("How many points does a star have?", 5, [4, 6, 8]),
         ("How many sides do two triangles have altogether?", 6, []), ("How many corners does a circle have?", 0, []),
         ("How many corners does a triangle have?", 3, []), ("How many corners does a square have?", 4, [])]
# "Rectangle" is left out of the answers: it is too wide for an answer card.
SHAPE_NAMES = ["Circle", "Square", "Triangle", "Star", "Heart", "Oval", "Diamond"]
SHAPE_OF = [("What shape is a wheel?", "Circle", ["Oval"]), ("What shape is a slice of pizza?", "Triangle", ["Square"]),
            ("What shape is a kite?", "Diamond", ["Triangle", "Square"]), ("Which shape has 3 sides?", "Triangle", []),
            ("Which shape has 4 equal sides?", "Square", ["Diamond"]), ("What shape is an egg?", "Oval", ["Circle"]),
            ("Which shape is round?", "Circle", ["Oval"]), ("What shape is each side of a dice?", "Square", []),
            ("What shape is the full moon?", "Circle", ["Oval"]), ("What shape is a coin?", "Circle", ["Oval"]),
            ("Which shape twinkles in the night sky?", "Star", []), ("Which shape means love?", "Heart", [])]

COUNTS = [("How many fingers are on one hand?", 5), ("How many eyes do you have?", 2),
          ("How many days are in a week?", 7), ("How many wheels does a bike have?", 2),
          ("How many wheels does a tricycle have?", 3), ("How many wheels does a car have?", 4),
          ("How many months are in a year?", 12), ("How many noses do you have?", 1),
          ("How many ears do you have?", 2), ("How many toes are on one foot?", 5),
          ("How many legs do two dogs have altogether?", 8), ("How many legs do two birds have altogether?", 4),
          ("How many fingers are on two hands altogether?", 10), ("How many wings does a bird have?", 2),
          ("How many colors does a rainbow have?", 7)]

OPPOSITES = [("hot", "Cold"), ("big", "Small"), ("up", "Down"), ("day", "Night"), ("fast", "Slow"),
             ("happy", "Sad"), ("open", "Closed"), ("wet", "Dry"), ("full", "Empty"),
             ("tall", "Short"), ("light", "Dark"), ("old", "New"), ("left", "Right"), ("in", "Out"),
             ("on", "Off"), ("loud", "Quiet"), ("hard", "Soft"), ("yes", "No"), ("near", "Far"),
             ("push", "Pull")]
# Other opposites of the same word among the answers: "small" is the opposite of "tall" too.
ALSO_OPPOSITE = {"tall": ["Small"], "loud": ["Soft"]}

MAMMALS = ["Dog", "Cat", "Cow", "Pig", "Horse", "Sheep", "Lion", "Bear", "Monkey", "Giraffe", "Zebra",
           "Elephant", "Camel", "Rabbit", "Mouse", "Kangaroo"]
ANIMALS = MAMMALS + ["Hen", "Duck", "Owl", "Penguin", "Frog", "Turtle", "Snail", "Spider", "Bee", "Fish",
                     "Whale", "Octopus"]
FLYING_BIRDS = ["Owl", "Duck", "Eagle", "Parrot", "Robin", "Swan", "Pigeon"]
ANIMAL_FACTS = [("Which animal has a long trunk?", "Elephant", ANIMALS, []),
                ("Which animal has a very long neck?", "Giraffe", ANIMALS, ["Camel"]),
                ("Which animal gives us milk?", "Cow", ANIMALS, ["Sheep", "Camel", "Horse", "Whale", "Kangaroo", "Dog",
                                                                 "Cat", "Pig", "Lion", "Bear", "Monkey", "Giraffe",
                                                                 "Zebra", "Elephant", "Rabbit", "Mouse"]),
                ("Which animal lays eggs?", "Hen", MAMMALS, []),
                ("Which animal has black and white stripes?", "Zebra", ANIMALS, []),
                ("Which animal is the king of the jungle?", "Lion", ANIMALS, []),
                ("Which animal makes honey?", "Bee", ANIMALS, []),
                ("Which animal carries a shell on its back?", "Turtle", ANIMALS, ["Snail"]),
                ("Which animal loves bananas?", "Monkey", ANIMALS, []),
                ("Which animal is very, very slow?", "Snail", ANIMALS, ["Turtle"]),
                ("Which animal has eight arms?", "Octopus", ANIMALS, ["Spider"]),
                ("Which animal spins a web?", "Spider", ANIMALS, []),
                ("Which bird cannot fly?", "Penguin", FLYING_BIRDS, []),
                ("Which animal has a pouch?", "Kangaroo", ANIMALS, []),
                ("Which animal hops and has long ears?", "Rabbit", ANIMALS, ["Kangaroo", "Frog"]),
                ("Which animal has fins and scales?", "Fish", ANIMALS, ["Whale", "Turtle"]),
                ("Which animal gives us wool?", "Sheep", ANIMALS, ["Camel", "Rabbit"]),
                ("Which animal is the biggest in the sea?", "Whale", ANIMALS, []),
                ("Which animal has a hump on its back?", "Camel", ANIMALS, []),
                ("Which animal purrs?", "Cat", ANIMALS, ["Lion"])]

# Everyday things: (question, right answer, the pool the wrong answers come from).
BODY = ["Eyes", "Ears", "Nose", "Mouth", "Teeth", "Hands", "Feet"]
THINGS = ["Apple", "Car", "Shoe", "Chair", "Hat", "Ball", "Spoon", "Bed", "Cup", "Boat", "Drum", "Sock"]
SEASONS = ["Summer", "Winter", "Spring", "Fall"]
VEHICLES = ["Car", "Bus", "Train", "Boat", "Plane", "Bike"]
EVERYDAY = [("What do you see with?", "Eyes", BODY), ("What do you hear with?", "Ears", BODY),
            ("What do you smell with?", "Nose", BODY), ("What do you chew with?", "Teeth", but(BODY, "Mouth")),
            ("What do you walk on?", "Feet", BODY), ("What do you clap?", "Hands", BODY),
            ("Which one is a fruit?", "Apple", THINGS), ("Which one is a toy?", "Ball", but(THINGS, "Drum", "Car", "Boat")),
            ("What do you sleep in?", "Bed", THINGS), ("What do you sit on?", "Chair", but(THINGS, "Bed")),
            ("What do you drink from?", "Cup", THINGS), ("What do you eat soup with?", "Spoon", THINGS),
            ("What do you wear on your head?", "Hat", THINGS), ("What do you wear on your feet?", "Shoes", but(THINGS, "Shoe", "Sock")),
            ("When is it cold and snowy?", "Winter", SEASONS), ("When is it hot and sunny?", "Summer", SEASONS),
            ("When do leaves turn red and yellow?", "Fall", SEASONS), ("When do new flowers grow?", "Spring", SEASONS),
            ("What shines in the sky at night?", "Moon", ["Sun", "Rain", "Snow", "Car", "Ball"]),
            ("What shines in the sky by day?", "Sun", ["Rain", "Snow", "Car", "Ball"]),  # the moon is out by day too
            ("What falls from a gray cloud?", "Rain", ["Sun", "Moon", "Car", "Ball"]),
            ("What flies in the sky?", "Plane", VEHICLES), ("What sails on the sea?", "Boat", VEHICLES),
            ("What runs on rails?", "Train", VEHICLES), ("Which one has pedals?", "Bike", but(VEHICLES, "Car", "Boat")),
            ("What takes many children to school?", "Bus", but(VEHICLES, "Car", "Train"))]

SEQUENCES = [(2, 4, 6), (1, 3, 5), (5, 10, 15), (10, 20, 30), (3, 4, 5), (9, 8, 7), (2, 3, 4), (6, 5, 4)]


def a_an(word):
    """The word with "a" or "an" before it, as it sounds."""
    return ("an " if word[0].lower() in "aeiou" else "a ") + word



def questions():
    """(question, right answer, wrong answers to draw from) for every question, in a fixed order."""
    qs = []
    for a in range(1, 10):
        for b in range(a, 10):  # 3 + 2 would ask what 2 + 3 asks
            if a + b <= 10:
                qs.append((f"What is {a} + {b}?", str(a + b), near(a + b, 4, 4)))
    for a in range(2, 10):
        for b in range(1, a):
            qs.append((f"What is {a} - {b}?", str(a - b), near(a - b, 4, 4)))
    for n in range(1, 20):
        qs.append((f"What number comes after {n}?", str(n + 1), near(n + 1, 4, 3, skip=(n,))))
    for n in range(2, 21):
        qs.append((f"What number comes before {n}?", str(n - 1), near(n - 1, 3, 4, skip=(n,))))
    sounds = [s for _, s in ANIMAL_SOUNDS]
    animals = [a.capitalize() for a, _ in ANIMAL_SOUNDS]
    for animal, sound in ANIMAL_SOUNDS:
        qs.append((f"What does {a_an(animal)} say?", sound, but(sounds, sound)))
        qs.append((f"Which animal says \"{sound.lower()}\"?", animal.capitalize(), but(animals, animal.capitalize())))
    for animal, baby, also in ANIMAL_BABIES:
        qs.append((f"What is a baby {animal} called?", baby, but([b for _, b, _ in ANIMAL_BABIES], baby, *also)))
    for animal, legs in LEGS:
        qs.append((f"How many legs does {a_an(animal)} have?", str(legs), but(["0", "2", "4", "6", "8"], str(legs))))
    for thing, colour, also in COLOURS_OF:
        qs.append((f"What color is {thing}?", colour, but(COLOUR_WORDS, colour, *also)))
    for pair, colour in MIXES:
        qs.append((f"What do {pair} make?", colour, but(COLOUR_WORDS, colour)))
    for q, n, also in SIDES:
        qs.append((q, str(n), near(n, 3, 3, skip=also)))
    for q, a, also in SHAPE_OF:
        qs.append((q, a, but(SHAPE_NAMES, a, *also)))
    for q, n in COUNTS:
        qs.append((q, str(n), near(n, 4, 4)))
    opposites = [o for _, o in OPPOSITES]
    for word, opposite in OPPOSITES:
        qs.append((f"What is the opposite of \"{word}\"?", opposite,
                   but(opposites, opposite, *ALSO_OPPOSITE.get(word, []))))
    for q, a, pool, also in ANIMAL_FACTS:
        qs.append((q, a, but(pool, a, *also)))
    for n in range(1, 11):
        qs.append((f"Which number is \"{NUMBER_WORDS[n]}\"?", str(n), near(n, 4, 4)))
    for q, a, pool in EVERYDAY:
        qs.append((q, a, but(pool, a)))
    for a, b, c in SEQUENCES:
        d = c + (c - b)
        qs.append((f"What comes next: {a}, {b}, {c}, ...?", str(d), near(d, 3, 3, skip=(c,))))
    return fill_with_comparisons(qs, 516, _comparison)


def _comparison(biggest, values):
    return f"Which is the {'biggest' if biggest else 'smallest'}: {', '.join(str(v) for v in values)}?"


def build():
    """List of 300 dicts: ask, answers (A..D) and right (1..4)."""
    return deal(questions(), 300)
