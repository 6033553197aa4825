"""The Mandarin spoken prompts of zh-Hans/: each says its rule in the first two seconds, as its
first sentence (up to the first "!"), and the hamster scene's general prompt is over before the
level's own starts (at 1.4 s).

espeak-ng's Mandarin voice reads characters that have two readings by guess (地 in 地鼠 comes
out as the particle "de"), so each prompt is spoken from its pinyin with tone numbers, read by
the voice that takes Latin letters as pinyin; the characters say what is meant and are checked
against the pinyin, one syllable a character."""
import re

LANGUAGE = "zh-Hans"
ESPEAK = ["-v", "cmn-latn-pinyin", "-s", "150", "-p", "55"]

ASK = {
    1: ("把气球都点破！", "ba3 qi4 qiu2 dou1 dian3 po4!"),
    2: ("变红了再点它！", "bian4 hong2 le zai4 dian3 ta1!"),
    3: ("每个点三下！", "mei3 ge dian3 san1 xia4!"),
    4: ("每个点五下！别点六下。", "mei3 ge dian3 wu3 xia4! bie2 dian3 liu4 xia4."),
    5: ("变绿了就点破！", "bian4 lv4 le jiu4 dian3 po4!"),
    6: ("让颜色都一样！点它变色。", "rang4 yan2 se4 dou1 yi2 yang4! dian3 ta1 bian4 se4."),
    7: ("到五秒就点它！", "dao4 wu3 miao3 jiu4 dian3 ta1!"),
    8: ("别碰红、绿、粉！点破别的。", "bie2 peng4 hong2 lv4 fen3! dian3 po4 bie2 de."),
    9: ("颜色对了就点！要和字一样。", "yan2 se4 dui4 le jiu4 dian3! yao4 he2 zi4 yi2 yang4."),
    10: ("两个一样就点！", "liang3 ge yi2 yang4 jiu4 dian3!"),
    11: ("飞的时候点破它！再点另一个。", "fei1 de shi2 hou dian3 po4 ta1! zai4 dian3 ling4 yi2 ge."),
    12: ("先点最小的数！从小到大。", "xian1 dian3 zui4 xiao3 de shu4! cong2 xiao3 dao4 da4."),
    13: ("先点最大的数！从大到小。", "xian1 dian3 zui4 da4 de shu4! cong2 da4 dao4 xiao3."),
    14: ("点字说的颜色！", "dian3 zi4 shuo1 de yan2 se4!"),
    15: ("对点绿，错点红！", "dui4 dian3 lv4 cuo4 dian3 hong2!"),
    16: ("点它三十下！让它爆开。", "dian3 ta1 san1 shi2 xia4! rang4 ta1 bao4 kai1."),
}

# Hamster kinds 1 to 9 (img_hamster.HAMSTER_KINDS): their colour and number, in characters and pinyin.
HAMSTER_COLOURS = {1: ("棕", "zong1"), 2: ("白", "bai2"), 3: ("灰", "hui1"), 4: ("金", "jin1"), 5: ("黑", "hei1"),
                   6: ("橙", "cheng2"), 7: ("粉", "fen3"), 8: ("蓝", "lan2"), 9: ("绿", "lv4")}
NUMBERS = {1: ("一", "yi1"), 2: ("二", "er4"), 3: ("三", "san1"), 4: ("四", "si4"), 5: ("五", "wu3"),
           6: ("六", "liu4"), 7: ("七", "qi1"), 8: ("八", "ba1"), 9: ("九", "jiu3")}

PROMPTS = {f"game582_ask{n}.mp3": texts for n, texts in ASK.items()}
PROMPTS["game663_ask.mp3"] = ("打地鼠！", "da3 di4 shu3!")
for _k, (_colour, _colour_py) in HAMSTER_COLOURS.items():
    _num, _num_py = NUMBERS[_k]
    PROMPTS[f"game663_{_k}.mp3"] = (f"打{_colour}色的地鼠！{_num}号，第{_num}关。",
                                    f"da3 {_colour_py} se4 de di4 shu3! {_num_py} hao4, di4 {_num_py} guan1.")

# What espeak-ng speaks, by file name.
SPOKEN = {name: pinyin for name, (_, pinyin) in PROMPTS.items()}


# Words read one way only, whatever the voice would guess: 候 of 时候 is neutral, 一 before a
# fourth tone rises, 地 of 地鼠 is di4.
WORD_READINGS = {"时候": "shi2 hou", "地鼠": "di4 shu3", "一样": "yi2 yang4", "一个": "yi2 ge", "颜色": "yan2 se4"}


def check(prompts=None):
    """Problems with the table: a prompt whose pinyin has not one syllable per character, or
    reads a word of WORD_READINGS another way."""
    problems = []
    for name, (hanzi, pinyin) in (prompts or PROMPTS).items():
        characters = re.findall(r"[\u4e00-\u9fff]", hanzi)
        syllables = re.findall(r"[a-zü]+[1-5]?", pinyin)
        if len(characters) != len(syllables):
            problems.append(f"{name}: {len(characters)} characters but {len(syllables)} syllables")
            continue
        text = "".join(characters)
        for word, reading in WORD_READINGS.items():
            for at in (m.start() for m in re.finditer(word, text)):
                said = " ".join(syllables[at:at + len(word)])
                if said != reading:
                    problems.append(f"{name}: {word} is read {reading!r}, not {said!r}")
    return problems
