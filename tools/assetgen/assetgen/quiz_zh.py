"""300 quiz questions for Chinese children (Simplified Chinese), written for them rather than
translated: numbers and sums, animals and their calls, colours, shapes, opposites, festivals
and food, the Chinese zodiac, first characters, safety numbers, poems learnt by heart and
everyday life. Each has one right answer and three wrong ones drawn from a pool; the right
one's place (1 to 4) is spread evenly over the four cards. Answers stay at four characters or
fewer, so they fit on a card."""
import random

NUMERALS = "零一二三四五六七八九十"


def _but(pool, *excluded):
    return [p for p in pool if p not in excluded]


def _near(n, below, above, skip=()):
    return [str(v) for v in range(max(0, n - below), n + above + 1) if v != n and v not in skip]


# (animal, its call); the calls children say for them
CALLS = [("小狗", "汪汪"), ("小猫", "喵喵"), ("小牛", "哞哞"), ("小鸭", "嘎嘎"), ("小羊", "咩咩"),
         ("公鸡", "喔喔"), ("青蛙", "呱呱"), ("小鸡", "叽叽"), ("老鼠", "吱吱"), ("蜜蜂", "嗡嗡"),
         ("小猪", "哼哼")]

COLOURS = ["红色", "蓝色", "黄色", "绿色", "白色", "黑色", "橙色", "紫色", "粉色", "棕色", "灰色"]
# (thing, its colour, colours it may also be, which are never offered as wrong answers)
COLOUR_OF = [("香蕉", "黄色", ["绿色"]), ("小草", "绿色", ["黄色"]), ("晴天的天空", "蓝色", []),
             ("雪", "白色", []), ("草莓", "红色", []), ("胡萝卜", "橙色", []), ("乌鸦", "黑色", []),
             ("西红柿", "红色", ["绿色"]), ("柠檬", "黄色", ["绿色"]), ("橙子", "橙色", ["黄色"]),
             ("巧克力", "棕色", ["黑色", "白色"]), ("南瓜", "橙色", ["绿色", "黄色"]), ("白云", "白色", ["灰色"]),
             ("大象", "灰色", []), ("牛奶", "白色", []), ("茄子", "紫色", []), ("葡萄", "紫色", ["绿色", "红色", "黑色"]),
             ("消防车", "红色", []), ("五星红旗", "红色", []), ("西瓜瓤", "红色", ["黄色"]), ("春天的树叶", "绿色", []),
             ("小猪佩奇", "粉色", [])]
MIXES = [("红色和黄色", "橙色"), ("蓝色和黄色", "绿色"), ("红色和蓝色", "紫色"), ("红色和白色", "粉色"),
         ("黑色和白色", "灰色")]

SHAPES = ["圆形", "正方形", "三角形", "长方形", "椭圆形", "五角星", "爱心", "菱形"]
SHAPE_OF = [("车轮是什么形状的？", "圆形", ["椭圆形"]), ("一块披萨是什么形状的？", "三角形", []),
            ("门是什么形状的？", "长方形", ["正方形"]), ("鸡蛋是什么形状的？", "椭圆形", ["圆形"]),
            ("月饼大多是什么形状的？", "圆形", ["椭圆形"]), ("风筝常常是什么形状的？", "菱形", []),
            ("骰子的每一面是什么形状的？", "正方形", ["长方形"]), ("国旗上的星星是什么形状的？", "五角星", []),
            ("哪个形状有三条边？", "三角形", []), ("哪个形状没有角？", "圆形", ["椭圆形"]),
            ("哪个形状表示“我爱你”？", "爱心", [])]
SIDES = [("三角形有几条边？", 3), ("正方形有几条边？", 4), ("长方形有几个角？", 4), ("圆形有几个角？", 0),
         ("五角星有几个角？", 5), ("两个三角形一共有几条边？", 6)]

COUNTS = [("一只手有几根手指？", 5), ("你有几只眼睛？", 2), ("一个星期有几天？", 7), ("自行车有几个轮子？", 2),
          ("三轮车有几个轮子？", 3), ("小汽车有几个轮子？", 4), ("一年有几个月？", 12), ("一年有几个季节？", 4),
          ("你有几个鼻子？", 1), ("两只手有几根手指？", 10), ("小鸟有几只翅膀？", 2), ("彩虹有几种颜色？", 7),
          ("小狗有几条腿？", 4), ("蜘蛛有几条腿？", 8), ("蚂蚁有几条腿？", 6), ("小鱼有几条腿？", 0),
          ("小鸡有几条腿？", 2), ("十二生肖一共有几个？", 12), ("一天吃几顿饭？", 3)]

OPPOSITES = [("大", "小"), ("多", "少"), ("高", "矮"), ("长", "短"), ("快", "慢"), ("冷", "热"), ("上", "下"),
             ("左", "右"), ("开", "关"), ("黑", "白"), ("胖", "瘦"), ("前", "后"), ("哭", "笑"), ("里", "外"),
             ("早", "晚"), ("远", "近"), ("新", "旧"), ("干", "湿"), ("轻", "重"), ("甜", "苦")]

ANIMALS = ["大象", "长颈鹿", "蜜蜂", "母鸡", "斑马", "老虎", "乌龟", "猴子", "蜗牛", "蜘蛛", "企鹅", "袋鼠",
           "大熊猫", "小白兔", "小鱼", "绵羊", "鲸鱼", "骆驼", "小狗", "小猫", "鹦鹉", "猫头鹰", "青蛙", "蝴蝶",
           "小猪", "奶牛"]
BIRDS_THAT_FLY = ["麻雀", "燕子", "鸽子", "老鹰", "鹦鹉", "喜鹊"]
# (question, right answer, pool of wrong answers, animals that would also be right)
ANIMAL_FACTS = [("谁的鼻子长长的？", "大象", ANIMALS, []), ("谁的脖子最长？", "长颈鹿", ANIMALS, []),
                ("谁会采蜜？", "蜜蜂", ANIMALS, ["蝴蝶"]), ("谁会下蛋？", "母鸡", ANIMALS, ["乌龟", "企鹅", "鹦鹉", "猫头鹰", "小鱼", "青蛙", "蜗牛", "蜘蛛", "蝴蝶", "蜜蜂"]),
                ("谁身上有黑白条纹？", "斑马", ANIMALS, []), ("谁是森林之王？", "老虎", ANIMALS, []),
                ("谁背着硬硬的壳？", "乌龟", ANIMALS, ["蜗牛"]), ("谁最爱吃香蕉？", "猴子", ANIMALS, []),
                ("谁爬得很慢很慢？", "蜗牛", ANIMALS, ["乌龟"]), ("谁会织网？", "蜘蛛", ANIMALS, []),
                ("哪种鸟不会飞？", "企鹅", BIRDS_THAT_FLY, []), ("谁有装宝宝的口袋？", "袋鼠", ANIMALS, []),
                ("谁最爱吃竹子？", "大熊猫", ANIMALS, []), ("谁长着长耳朵，爱吃萝卜？", "小白兔", ANIMALS, []),
                ("谁住在水里，用鳃呼吸？", "小鱼", ANIMALS, ["鲸鱼", "青蛙"]), ("谁的毛可以做毛衣？", "绵羊", ANIMALS, []),
                ("海里最大的动物是谁？", "鲸鱼", ANIMALS, []), ("谁的背上有驼峰？", "骆驼", ANIMALS, []),
                ("谁会帮人看家？", "小狗", ANIMALS, []), ("谁会捉老鼠？", "小猫", ANIMALS, ["猫头鹰"]),
                ("谁会学人说话？", "鹦鹉", ANIMALS, []), ("小蝌蚪长大了变成谁？", "青蛙", ANIMALS, []),
                ("毛毛虫长大了变成谁？", "蝴蝶", ANIMALS, []), ("谁给我们牛奶？", "奶牛", ANIMALS, ["绵羊", "骆驼"]),
                ("中国的国宝是谁？", "大熊猫", ANIMALS, [])]

ZODIAC = ["老鼠", "牛", "老虎", "兔子", "龙", "蛇", "马", "羊", "猴子", "鸡", "狗", "猪"]
FOODS = ["饺子", "月饼", "粽子", "汤圆", "面条", "蛋糕"]
FESTIVALS = [("过春节，北方人爱吃什么？", "饺子", FOODS), ("中秋节吃什么？", "月饼", FOODS),
             ("端午节吃什么？", "粽子", FOODS), ("元宵节吃什么？", "汤圆", FOODS),
             ("过春节，门上贴什么？", "春联", ["月饼", "风筝", "雨伞", "粽子"]),
             ("端午节划什么船？", "龙舟", ["帆船", "轮船", "小纸船", "潜水艇"]),
             ("中秋节晚上大家一起看什么？", "月亮", ["太阳", "彩虹", "白云", "雪花"]),
             ("过年时长辈给小朋友什么？", "红包", ["粽子", "月饼", "书包", "雨伞"]),
             ("元宵节晚上看什么？", "花灯", ["彩虹", "太阳", "龙舟", "雪人"]),
             ("六一儿童节在几月？", "六月", ["一月", "三月", "五月", "九月", "十月"]),
             ("国庆节在几月？", "十月", ["一月", "三月", "六月", "八月", "十二月"]),
             ("十二生肖里排第一的是谁？", "老鼠", _but(ZODIAC, "老鼠")),
             ("哪个不是十二生肖？", "小猫", ["老鼠", "牛", "老虎", "兔子", "龙", "马", "羊", "猴子"]),
             ("十二生肖里会飞的是谁？", "龙", ["牛", "马", "羊", "狗", "猪"])]

POEMS = [("《静夜思》是谁写的？", "李白", ["杜甫", "白居易", "孟浩然", "骆宾王"]),
         ("《咏鹅》是谁写的？", "骆宾王", ["李白", "杜甫", "白居易", "孟浩然"]),
         ("“床前明月光”说的是什么？", "月亮", ["太阳", "星星", "白云", "小河"]),
         ("“白毛浮绿水”说的是什么动物？", "鹅", ["鸭", "鸡", "鱼", "狗"]),
         ("“春眠不觉晓”说的是什么季节？", "春天", ["夏天", "秋天", "冬天"]),
         ("“谁知盘中餐，粒粒皆辛苦”让我们爱惜什么？", "粮食", ["玩具", "衣服", "图书", "花草"])]

CHARACTERS = [("哪个字是“太阳”的意思？", "日", ["月", "山", "水", "木"]),
              ("哪个字是“月亮”的意思？", "月", ["日", "山", "火", "目"]),
              ("哪个字像三座连在一起的山峰？", "山", ["水", "田", "川", "土"]),
              ("哪个字像跳动的火苗？", "火", ["人", "大", "水", "木"]),
              ("哪个字像一个人在走路？", "人", ["入", "八", "大", "个"]),
              ("“人”字有几笔？", "2", ["1", "3", "4", "5"]),
              ("“口”字有几笔？", "3", ["1", "2", "4", "5"]),
              ("“大”字有几笔？", "3", ["1", "2", "4", "5"]),
              ("“木”字有几笔？", "4", ["2", "3", "5", "6"])]

SAFETY = [("着火了，打什么电话？", "119", ["110", "120", "114", "122"]),
          ("有人受伤生病了，打什么电话？", "120", ["110", "119", "114", "122"]),
          ("遇到坏人，打什么电话？", "110", ["119", "120", "114", "122"]),
          ("红灯亮了，该怎么做？", "停下来", ["快快跑", "跳一跳", "往前走"]),
          ("过马路要走哪里？", "斑马线", ["马路中间", "花坛", "草地"]),
          ("坐小汽车要系什么？", "安全带", ["红领巾", "鞋带", "围巾"])]

BODY = ["眼睛", "耳朵", "鼻子", "嘴巴", "小手", "小脚", "牙齿"]
THINGS = ["筷子", "勺子", "雨伞", "小床", "牙刷", "毛巾", "书包", "皮球", "杯子", "帽子"]
SEASONS = ["春天", "夏天", "秋天", "冬天"]
VEHICLES = ["飞机", "轮船", "火车", "自行车", "公交车", "小汽车"]
EVERYDAY = [("我们用什么看东西？", "眼睛", BODY), ("我们用什么听声音？", "耳朵", BODY),
            ("我们用什么闻花香？", "鼻子", BODY), ("我们用什么走路？", "小脚", BODY),
            ("我们用什么咬东西？", "牙齿", _but(BODY, "嘴巴")),
            ("中国人吃饭常用什么夹菜？", "筷子", THINGS), ("喝汤用什么？", "勺子", _but(THINGS, "杯子")),
            ("下雨了出门带什么？", "雨伞", _but(THINGS, "帽子")), ("晚上我们睡在哪里？", "小床", THINGS),
            ("我们用什么刷牙？", "牙刷", THINGS), ("上学时背什么？", "书包", THINGS), ("喝水用什么？", "杯子", _but(THINGS, "勺子")),
            ("哪个季节最热？", "夏天", SEASONS), ("哪个季节最冷？", "冬天", SEASONS),
("哪个季节花儿开得最多？", "春天", SEASONS),
            ("哪个季节树叶变黄飘落？", "秋天", SEASONS),
            ("晚上天上亮亮的是什么？", "月亮", ["太阳", "彩虹", "小鸟", "风筝"]),
            ("白天天上暖暖的是什么？", "太阳", ["月亮", "星星", "雪花", "雨点"]),
            ("谁在天上飞？", "飞机", VEHICLES), ("谁在水上走？", "轮船", VEHICLES),
            ("谁在铁轨上跑？", "火车", VEHICLES), ("谁要用脚蹬才会走？", "自行车", VEHICLES)]

FRUITS = [("哪个是水果？", "苹果", ["白菜", "土豆", "茄子", "黄瓜", "萝卜"]),
          ("哪个是蔬菜？", "白菜", ["苹果", "香蕉", "葡萄", "西瓜", "桃子"]),
          ("哪种水果外面绿、里面红？", "西瓜", ["香蕉", "苹果", "葡萄", "梨"]),
          ("哪种水果弯弯的、黄黄的？", "香蕉", ["西瓜", "苹果", "葡萄", "草莓"]),
          ("哪种蔬菜长在土里，兔子最爱吃？", "萝卜", ["白菜", "黄瓜", "茄子", "西红柿"])]

SEQUENCES = [(2, 4, 6), (1, 3, 5), (5, 10, 15), (10, 20, 30), (3, 4, 5), (9, 8, 7), (2, 3, 4), (6, 5, 4)]


def _questions():
    qs = []
    for a in range(1, 10):
        for b in range(a, 10):
            if a + b <= 10:
                qs.append((f"{a} + {b} 等于几？", str(a + b), _near(a + b, 4, 4)))
    for a in range(2, 9):
        for b in range(1, a):
            qs.append((f"{a} - {b} 等于几？", str(a - b), _near(a - b, 4, 4)))
    for n in range(1, 20):
        qs.append((f"{n} 后面是几？", str(n + 1), _near(n + 1, 4, 3, skip=(n,))))
    for n in range(2, 20):
        qs.append((f"{n} 前面是几？", str(n - 1), _near(n - 1, 3, 4, skip=(n,))))
    calls = [c for _, c in CALLS]
    animals = [a for a, _ in CALLS]
    for animal, call in CALLS:
        qs.append((f"{animal}怎么叫？", call, _but(calls, call)))
        qs.append((f"谁会“{call}”叫？", animal, _but(animals, animal)))
    for thing, colour, also in COLOUR_OF:
        qs.append((f"{thing}是什么颜色的？", colour, _but(COLOURS, colour, *also)))
    for pair, colour in MIXES:
        qs.append((f"{pair}调在一起，变成什么颜色？", colour, _but(COLOURS, colour)))
    for q, a, also in SHAPE_OF:
        qs.append((q, a, _but(SHAPES, a, *also)))
    for q, n in SIDES + COUNTS:
        qs.append((q, str(n), _near(n, 3, 3)))
    opposites = [o for _, o in OPPOSITES]
    for word, opposite in OPPOSITES:
        qs.append((f"“{word}”的反义词是什么？", opposite, _but(opposites, opposite)))
    for q, a, pool, also in ANIMAL_FACTS:
        qs.append((q, a, _but(pool, a, *also)))
    for table in (FESTIVALS, POEMS, CHARACTERS, SAFETY, EVERYDAY, FRUITS):
        for q, a, pool in table:
            qs.append((q, a, _but(pool, a)))
    for n in range(1, 11):
        qs.append((f"“{NUMERALS[n]}”是几？", str(n), _near(n, 3, 3)))
    for a, b, c in SEQUENCES:
        d = c + (c - b)
        qs.append((f"{a}、{b}、{c}，下一个是几？", str(d), _near(d, 3, 3, skip=(c,))))
    r = random.Random(582)
    while len(qs) < 300:
        values = r.sample(range(1, 21), 4)
        which = "最大" if len(qs) % 2 == 0 else "最小"
        right = max(values) if which == "最大" else min(values)
        q = f"哪个数{which}：{'、'.join(str(v) for v in values)}？"
        if all(q != x[0] for x in qs):
            qs.append((q, str(right), [str(v) for v in values if v != right]))
    return qs


def build():
    """List of 300 dicts: ask, answers (A..D) and right (1..4)."""
    qs = _questions()
    assert len(qs) == 300, f"{len(qs)} Chinese quiz questions, not 300"
    assert len({q for q, _, _ in qs}) == 300, "Chinese quiz questions repeat"
    r = random.Random(301)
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
