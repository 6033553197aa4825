"""The eleven songs of the piano's and xylophone's sheet pages: a title, the melody as key
numbers (1 = C4 ... 8 = C5) in two rows, and the words sung to each row, a syllable a note, so
that a note too many or too few shows against the words."""

# (title, melody rows, words of each row with syllables split by "-")
SONGS = [
    ("Twinkle Twinkle", "1155665 4433221", "Twin-kle twin-kle lit-tle star / how I won-der what you are"),
    ("Mary's Lamb", "3212333 222355", "Ma-ry had a lit-tle lamb / lit-tle lamb, lit-tle lamb"),
    ("Ode to Joy", "33455432 1123322", "Joy-ful, joy-ful, we a-dore thee / God of glo-ry, Lord of love"),
    ("Brother John", "12311231 345345", "Are you sleep-ing, are you sleep-ing / Bro-ther John, Bro-ther John"),
    ("Row Your Boat", "11123 32345", "Row, row, row your boat / gent-ly down the stream"),
    ("Hot Cross Buns", "321321 11112222321", "Hot cross buns, hot cross buns / one a pen-ny, two a pen-ny, hot cross buns"),
    ("London Bridge", "5654345 234345", "Lon-don Bridge is fall-ing down / fall-ing down, fall-ing down"),
    ("Jingle Bells", "333333 35123", "Jin-gle bells, jin-gle bells / jin-gle all the way"),
    ("Old MacDonald", "5552332 77665", "Old Mac-Don-ald had a farm / E-I-E-I-O"),
    ("Up and Down", "12345678 87654321", "do re mi fa so la ti do / do ti la so fa mi re do"),
    ("Rain Rain", "53553 5536553", "Rain, rain, go a-way / come a-gain an-oth-er day"),
]


def syllables(words):
    return len([s for s in words.replace(",", " ").replace("-", " ").split() if s])


def check(songs=SONGS):
    """Problems with the sheets: a row with another number of notes than syllables, a note that
    is not a key."""
    problems = []
    for title, melody, words in songs:
        rows, sung = melody.split(" "), words.split(" / ")
        if len(rows) != len(sung):
            problems.append(f"{title}: {len(rows)} rows of notes but {len(sung)} of words")
        for n, (notes, line) in enumerate(zip(rows, sung), start=1):
            if syllables(line) != len(notes):
                problems.append(f"{title}: row {n} has {len(notes)} notes for the {syllables(line)} "
                                f"syllables of {line!r}")
            if any(ch not in "12345678" for ch in notes):
                problems.append(f"{title}: row {n} has a note that is not one of the keys 1 to 8")
    return problems
