"""What else is true, for the quiz checks: every answer a child could rightly give to a kind of
question, in both languages, kept apart from the quiz tables so that a wrong card that is also
right shows as a disagreement between the two."""
import re

# Colour and shape words of both languages, by meaning.
COLOURS = {"red": ("Red", "红色"), "blue": ("Blue", "蓝色"), "green": ("Green", "绿色"), "yellow": ("Yellow", "黄色"),
           "orange": ("Orange", "橙色"), "pink": ("Pink", "粉色"), "purple": ("Purple", "紫色"),
           "white": ("White", "白色"), "black": ("Black", "黑色"), "brown": ("Brown", "棕色"),
           "gray": ("Gray", "Grey", "灰色")}
SHAPES = {"circle": ("Circle", "圆形"), "oval": ("Oval", "椭圆形"), "square": ("Square", "正方形"),
          "rectangle": ("Rectangle", "长方形"), "triangle": ("Triangle", "三角形"), "diamond": ("Diamond", "菱形"),
          "star": ("Star", "五角星"), "heart": ("Heart", "爱心")}

# The colours each thing really comes in (varieties, ripeness, the hour of the sky), by a
# pattern of the thing's name in either language.
COLOURS_OF = [
    (r"banana|香蕉", "yellow green brown black"), (r"grass|小草", "green yellow brown"),
    (r"sky|天空", "blue gray white orange pink purple red"), (r"snow|雪", "white"),
    (r"strawberr|草莓", "red green white"), (r"carrot|胡萝卜", "orange purple yellow white red"),
    (r"tomato|番茄|西红柿", "red green yellow orange pink purple black brown"), (r"lemon|柠檬", "yellow green"),
    (r"frog|青蛙", "green brown yellow red blue orange black gray"), (r"crow|乌鸦", "black gray"),
    (r"\borange\b|橙子|橘子", "orange yellow green"), (r"chocolate|巧克力", "brown white black"),
    (r"pumpkin|南瓜", "orange green white yellow"), (r"cloud|白云|云朵", "white gray"),
    (r"sea\b|大海", "blue green gray"), (r"elephant|大象", "gray brown"), (r"polar bear", "white yellow"),
    (r"milk|牛奶", "white brown pink"), (r"flamingo", "pink orange red white gray"),
    (r"fire truck|消防车", "red yellow white green"), (r"grape|葡萄", "purple green red black white yellow blue pink"),
    (r"eggplant|茄子", "purple green white black"), (r"国旗", "red yellow"), (r"西瓜瓤", "red yellow"),
    (r"树叶", "green yellow red"), (r"\bpig\b|小猪", "pink black white brown gray red"),
]
# The shapes each thing comes in.
SHAPES_OF = [
    (r"wheel|车轮", "circle oval"), (r"pizza|披萨", "triangle square rectangle"),
    (r"kite|风筝", "diamond triangle square rectangle"), (r"egg\b|鸡蛋", "oval circle"),
    (r"moon|月饼", "circle oval"), (r"dice|骰子", "square rectangle"), (r"coin", "circle oval"),
    (r"door|门", "rectangle square"), (r"国旗", "star"),
]

# Other questions: a pattern of the question and every answer that is right for it.
ALSO_RIGHT = [
    (r"chew with|咬东西", "Teeth Mouth 牙齿 嘴巴"),
    (r"Which one is a toy|哪个是玩具", "Ball Car Boat Drum Doll Kite 皮球 风筝"),
    (r"wear on your feet|wear on your foot", "Shoe Shoes Sock Socks"),
    (r"gives us wool|毛可以做毛衣", "Sheep Camel Rabbit 绵羊 骆驼 小白兔"),
    (r"has pedals", "Bike Car Boat"),
    (r"shines in the sky by day", "Sun Moon"),
    (r"baby duck", "Duckling Chick"),
    (r"opposite of \"tall\"", "Short Small"), (r"opposite of \"loud\"", "Quiet Soft"),
    (r"points does a star have", "4 5 6 8"),
    (r"4 equal sides|四条一样长的边", "Square Diamond 正方形 菱形"),
    (r"shape is round|没有角", "Circle Oval 圆形 椭圆形"),
    (r"carries a shell|硬硬的壳", "Turtle Snail 乌龟 蜗牛"), (r"very, very slow|很慢很慢", "Snail Turtle 蜗牛 乌龟"),
    (r"谁会“呱呱”叫", "青蛙 小鸭"), (r"小鸭怎么叫", "嘎嘎 呱呱"), (r"谁会“喔喔”叫", "公鸡 小鸡"),
    (r"过春节.*吃什么", "饺子 汤圆 年糕"),
]


def _words(table, names):
    return {w for n in names.split() for w in table[n]}


def colours_of(thing):
    """Every colour word that is right for `thing`, or None when the checks know nothing of it."""
    for pattern, colours in COLOURS_OF:
        if re.search(pattern, thing):
            return _words(COLOURS, colours)
    return None


def shapes_of(thing):
    for pattern, shapes in SHAPES_OF:
        if re.search(pattern, thing):
            return _words(SHAPES, shapes)
    return None


def also_right(question):
    """The answers that are right for `question` by ALSO_RIGHT (an empty set when none says)."""
    return {w for pattern, words in ALSO_RIGHT if re.search(pattern, question) for w in words.split()}
