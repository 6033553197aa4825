"""How the Chinese quiz is read aloud: pinyin with tone numbers for every question and answer,
from a table of readings rather than the speech synthesiser's guess (espeak-ng reads a character
with two readings by guess, 长 of 长大 as "chang").

A text is read word by word, longest first: WORDS gives the readings that depend on the word
(the characters in POLYPHONES have no reading of their own and are read only inside a word),
CHARS the reading of every other character. A syllable without a number is neutral (子 of 兔子).
Numbers of three digits or more are service numbers (110, 119, 120), read digit by digit as
Chinese say them, 1 as "yao1". reading() raises NoReading for a character the tables lack, so a
new question cannot be spoken by guess: its characters are added here first."""
import re


class NoReading(ValueError):
    pass


CHARS = dict(pair.split(":") for pair in """
七:qi1 三:san1 上:shang4 下:xia4 东:dong1 两:liang3 个:ge 中:zhong1 么:me 义:yi4 之:zhi1 乌:wu1 九:jiu3
书:shu1 了:le 二:er4 于:yu2 云:yun2 五:wu3 交:jiao1 亮:liang4 人:ren2 什:shen2 以:yi3 们:men 企:qi3
会:hui4 伞:san3 伤:shang1 住:zhu4 你:ni3 佩:pei4 做:zuo4 停:ting2 像:xiang4 儿:er2 元:yuan2 光:guang1
克:ke4 兔:tu4 入:ru4 全:quan2 八:ba1 公:gong1 六:liu4 共:gong4 关:guan1 具:ju4 写:xie3 冬:dong1
冷:leng3 几:ji3 出:chu1 划:hua2 到:dao4 刷:shua1 前:qian2 力:li4 动:dong4 勺:shao2 包:bao1 北:bei3
十:shi2 午:wu3 南:nan2 友:you3 反:fan3 受:shou4 变:bian4 口:kou3 叫:jiao4 可:ke3 右:you4 叶:ye4
叽:ji1 吃:chi1 后:hou4 听:ting1 吱:zhi1 吸:xi1 呱:gua1 呼:hu1 和:he2 咏:yong3 咩:mie1 咬:yao3 哞:mou1
哪:na3 哭:ku1 哼:heng1 喔:wo1 喝:he1 喵:miao1 嗡:weng1 嘎:ga1 嘴:zui3 四:si4 围:wei2 国:guo2 图:tu2
圆:yuan2 土:tu3 在:zai4 坏:huai4 坐:zuo4 块:kuai4 坛:tan2 声:sheng1 壳:ke2 夏:xia4 外:wai4 多:duo1
夜:ye4 大:da4 天:tian1 太:tai4 头:tou2 夹:jia1 奇:qi2 奶:nai3 子:zi 字:zi4 孟:meng4 季:ji4 学:xue2
安:an1 宝:bao3 宵:xiao1 家:jia1 宾:bin1 小:xiao3 少:shao3 居:ju1 山:shan1 峰:feng1 川:chuan1 左:zuo3
巧:qiao3 巴:ba1 巾:jin1 帆:fan1 带:dai4 帮:bang1 常:chang2 帽:mao4 年:nian2 庆:qing4 床:chuang2
座:zuo4 开:kai1 弯:wan1 形:xing2 彩:cai3 往:wang3 很:hen3 心:xin1 快:kuai4 怎:zen3 思:si1 惜:xi1
意:yi4 慢:man4 成:cheng2 我:wo3 手:shou3 才:cai2 打:da3 披:pi1 指:zhi3 捉:zhuo1 排:pai2 斑:ban1
新:xin1 方:fang1 旗:qi2 日:ri4 旧:jiu4 早:zao3 时:shi2 明:ming2 易:yi4 星:xing1 春:chun1 是:shi4
晓:xiao3 晚:wan3 晴:qing2 暖:nuan3 最:zui4 月:yue4 有:you3 朋:peng2 服:fu2 期:qi1 木:mu4 朵:duo3
机:ji1 李:li3 杜:du4 条:tiao2 来:lai2 杯:bei1 林:lin2 果:guo3 柠:ning2 柿:shi4 树:shu4 根:gen1
桃:tao2 梨:li2 棕:zong1 森:sen1 椭:tuo3 橙:cheng2 檬:meng2 正:zheng4 母:mu3 每:mei3 毛:mao2 水:shui3
汤:tang1 汪:wang1 汽:qi4 没:mei2 河:he2 浩:hao4 浮:fu2 海:hai3 消:xiao1 湿:shi1 火:huo3 灯:deng1
灰:hui1 点:dian3 热:re4 然:ran2 熊:xiong2 爬:pa2 爱:ai4 牙:ya2 牛:niu2 物:wu4 状:zhuang4 狗:gou3
猪:zhu1 猫:mao1 猴:hou2 王:wang2 玩:wan2 球:qiu2 瓜:gua1 瓤:rang2 甜:tian2 生:sheng1 用:yong4
甫:fu3 电:dian4 病:bing4 瘦:shou4 白:bai2 的:de 皆:jie1 皮:pi2 盘:pan2 目:mu4 看:kan4 眠:mian2
眼:yan3 睛:jing1 睡:shui4 知:zhi1 短:duan3 矮:ai3 硬:ying4 示:shi4 秋:qiu1 童:tong2 端:duan1 竹:zhu2
笑:xiao4 笔:bi3 第:di4 等:deng3 筝:zheng1 筷:kuai4 粉:fen3 粒:li4 粮:liang2 粽:zong4 糕:gao1 紫:zi3
红:hong2 纸:zhi3 纹:wen2 线:xian4 织:zhi1 给:gei3 绵:mian2 绿:lv4 网:wang3 羊:yang2 翅:chi4 老:lao3
耳:er3 联:lian2 肖:xiao4 胖:pang4 胡:hu2 脖:bo2 脚:jiao3 腿:tui3 膀:bang3 自:zi4 舟:zhou1 船:chuan2
色:se4 节:jie2 花:hua1 苗:miao2 苦:ku3 苹:ping2 茄:qie2 草:cao3 莓:mei2 菜:cai4 菱:ling2 萄:tao2
萝:luo2 萨:sa4 葡:pu2 蓝:lan2 蔬:shu1 蕉:jiao1 虎:hu3 虫:chong2 虹:hong2 蚁:yi3 蚂:ma3 蚪:dou3
蛋:dan4 蛙:wa1 蛛:zhu1 蜂:feng1 蜗:wo1 蜘:zhi1 蜜:mi4 蝌:ke1 蝴:hu2 蝶:die2 衣:yi1 表:biao3 袋:dai4
装:zhuang1 西:xi1 要:yao4 角:jiao3 让:rang4 词:ci2 话:hua4 该:gai1 说:shuo1 谁:shei2 豆:dou4
象:xiang4 贴:tie1 走:zou3 起:qi3 跑:pao3 路:lu4 跳:tiao4 蹬:deng1 身:shen1 车:che1 轨:gui3 轮:lun2
轻:qing1 辈:bei4 辛:xin1 边:bian1 过:guo4 近:jin4 远:yuan3 连:lian2 遇:yu4 采:cai3 里:li3 铁:tie3
门:men2 间:jian1 闻:wen2 防:fang2 阳:yang2 雀:que4 雨:yu3 雪:xue3 青:qing1 静:jing4 面:mian4
鞋:xie2 音:yin1 顿:dun4 领:ling3 颈:jing3 颜:yan2 风:feng1 飘:piao1 飞:fei1 食:shi2 餐:can1 饭:fan4
饺:jiao3 饼:bing3 香:xiang1 马:ma3 驼:tuo2 骆:luo4 骰:tou2 高:gao1 鱼:yu2 鲸:jing1 鳃:sai1 鸟:niao3
鸡:ji1 鸦:ya1 鸭:ya1 鸽:ge1 鹅:e2 鹉:wu3 鹦:ying1 鹰:ying1 鹿:lu4 麻:ma2 黄:huang2 黑:hei1 鼠:shu3
鼻:bi2 齿:chi3 龙:long2 龟:gui1 喜:xi3 潜:qian2 燕:yan4 田:tian2 艇:ting3 蛇:she2 零:ling2 鹊:que4
""".split())
# Common characters a new question may bring.
CHARS.update(pair.split(":") for pair in """
丫:ya1 兜:dou1 冻:dong4 去:qu4 双:shuang1 孔:kong3 完:wan2 屏:ping2 张:zhang1 把:ba3 抬:tai2 拍:pai1
挂:gua4 擦:ca1 样:yang4 案:an4 棵:ke1 橘:ju2 欢:huan1 沙:sha1 洗:xi3 滚:gun3 漠:mo4 番:fan1 糖:tang2 肚:du4
能:neng2 脸:lian3 荡:dang4 见:jian4 诗:shi1 迈:mai4 颗:ke1
吗:ma 呢:ne 吧:ba 这:zhe4 那:na4 她:ta1 他:ta1 它:ta1 妈:ma1 爸:ba4 爷:ye2 哥:ge1 姐:jie3 弟:di4 妹:mei4
猜:cai1 想:xiang3 找:zhao3 拿:na2 放:fang4 送:song4 买:mai3 卖:mai4 读:du2 画:hua4 唱:chang4 歌:ge1 舞:wu3
游:you2 泳:yong3 醒:xing3 穿:chuan1 戴:dai4 脱:tuo1 澡:zao3 梳:shu1 饿:e4 渴:ke3 累:lei4 疼:teng2 冰:bing1
雷:lei2 闪:shan3 晒:shai4 刮:gua1 吹:chui1 圈:quan1 半:ban4 千:qian1 百:bai3 万:wan4 米:mi3 斤:jin1 钱:qian2
秒:miao3 钟:zhong1 今:jin1 昨:zuo2 周:zhou1 岁:sui4 男:nan2 女:nv3 孩:hai2 师:shi1 医:yi1 警:jing3 察:cha2
农:nong2 民:min2 工:gong1 厨:chu2 司:si1 狮:shi1 狼:lang2 狐:hu2 狸:li 松:song1 猩:xing1 豹:bao4 蚯:qiu1
蚓:yin3 蝉:chan2 蜻:qing1 蜓:ting2 萤:ying2 螃:pang2 蟹:xie4 虾:xia1 贝:bei4 珍:zhen1 珠:zhu1 桥:qiao2
楼:lou2 房:fang2 屋:wu1 窗:chuang1 墙:qiang2 桌:zhuo1 椅:yi3 凳:deng4 柜:gui4 碗:wan3 锅:guo1 刀:dao1
叉:cha1 剪:jian3 尺:chi3 铅:qian1 橡:xiang4 本:ben3 金:jin1 银:yin2 铜:tong2 石:shi2 芽:ya2 肉:rou4 粥:zhou1
茶:cha2 汁:zhi1 酸:suan1 辣:la4 咸:xian2 臭:chou4 软:ruan3 尖:jian1 平:ping2 直:zhi2 美:mei3 丑:chou3
好:hao3 对:dui4 错:cuo4 真:zhen1 进:jin4 回:hui2 站:zhan4 躺:tang3 抱:bao4 亲:qin1 喊:han3 问:wen4
答:da2 讲:jiang3 故:gu4 事:shi4 句:ju4 雾:wu4 霜:shuang1 凉:liang2 旁:pang2 低:di1 深:shen1 浅:qian3
都:dou1 也:ye3 又:you4 再:zai4 非:fei1 就:jiu4 跟:gen1 同:tong2 被:bei4 从:cong2 向:xiang4 离:li2 因:yin1
所:suo3 如:ru2 但:dan4 件:jian4 匹:pi3 辆:liang4 架:jia4 艘:sou1 支:zhi1 片:pian4 瓶:ping2 盒:he2
箱:xiang1 次:ci4 遍:bian4 些:xie1 各:ge4 号:hao4
""".split())

# Characters whose reading depends on the word: read only inside one of WORDS.
POLYPHONES = set("一不长地得着只干重行种空背调觉落系数卜")

WORDS = dict(pair.split(":") for pair in """
一个:yi2_ge 一只:yi4_zhi1 一块:yi2_kuai4 一天:yi4_tian1 一年:yi4_nian2 一起:yi4_qi3 一共:yi2_gong4
一面:yi2_mian4 跳一跳:tiao4_yi_tiao4 第一:di4_yi1 六一:liu4_yi1 一月:yi1_yue4 “一”:yi1
不会:bu2_hui4 不是:bu2_shi4 不觉:bu4_jue2
长颈鹿:chang2_jing3_lu4 长大:zhang3_da4 长长:chang2_chang2 长在:zhang3_zai4 长着:zhang3_zhe
长辈:zhang3_bei4 长方形:chang2_fang1_xing2 最长:zui4_chang2 “长”:chang2 长耳朵:chang2_er3_duo
草地:cao3_di4 爬得:pa2_de 开得:kai1_de 背着:bei1_zhe 着火:zhao2_huo3 几只:ji3_zhi1 两只:liang3_zhi1
“干”:gan1 自行车:zi4_xing2_che1 哪种:na3_zhong3 几种:ji3_zhong3 天空:tian1_kong1
背什么:bei1_shen2_me 背上:bei4_shang 调在:tiao2_zai4 飘落:piao1_luo4 系什么:ji4_shen2_me
哪个数:na3_ge_shu4 萝卜:luo2_bo
什么:shen2_me 怎么:zen3_me 朋友:peng2_you 耳朵:er3_duo 眼睛:yan3_jing 衣服:yi1_fu 嘴巴:zui3_ba
东西:dong1_xi 月亮:yue4_liang 葡萄:pu2_tao 骆驼:luo4_tuo 风筝:feng1_zheng 晚上:wan3_shang
哪里:na3_li 下来:xia4_lai 意思:yi4_si 宝宝:bao3_bao 星星:xing1_xing 看家:kan1_jia1
一双:yi4_shuang1 拍一拍:pai1_yi_pai1 滚一滚:gun3_yi_gun3 不在:bu2_zai4 一棵:yi4_ke1 一样:yi2_yang4
擦干:ca1_gan1 个子:ge4_zi 长的:chang2_de 喜欢:xi3_huan 样子:yang4_zi 爱好:ai4_hao4 好奇:hao4_qi2 肚子:du4_zi
""".split())
WORDS = {word: pinyin.replace("_", " ") for word, pinyin in WORDS.items()}

# Readings of a text that is one polyphonic character alone (an answer).
ALONE = {"重": "zhong4", "长": "chang2", "干": "gan1", "少": "shao3"}

DIGITS = ["ling2", "yi1", "er4", "san1", "si4", "wu3", "liu4", "qi1", "ba1", "jiu3"]
PUNCTUATION = {"，": ",", "、": ",", "：": ",", ",": ",", ":": ",", "？": "?", "?": "?", "！": "!",
               "!": "!", "。": ".", ".": "."}
SILENT = set("“”《》\"' ")
OPERATORS = {"+": "jia1", "-": "jian3", "−": "jian3", "=": "deng3 yu2"}
_LONGEST = max(len(w) for w in WORDS)


def number(digits):
    """A number as Chinese say it: 12 is shi2 er4, 40 si4 shi2, 119 yao1 yao1 jiu3."""
    n = int(digits)
    if len(digits) >= 3:
        return " ".join("yao1" if d == "1" else DIGITS[int(d)] for d in digits)
    if n < 10:
        return DIGITS[n]
    tens, ones = divmod(n, 10)
    said = ([] if tens == 1 else [DIGITS[tens]]) + ["shi2"] + ([DIGITS[ones]] if ones else [])
    return " ".join(said)


def reading(text):
    """Pinyin with tone numbers for `text`; NoReading names a character the tables lack."""
    if text in ALONE:
        return ALONE[text]
    out, i = [], 0
    while i < len(text):
        for size in range(min(_LONGEST, len(text) - i), 0, -1):
            if text[i:i + size] in WORDS:
                out.append(WORDS[text[i:i + size]])
                i += size
                break
        else:
            ch = text[i]
            digits = re.match(r"[0-9]+", text[i:])
            if digits:
                out.append(number(digits.group()))
                i += len(digits.group())
                continue
            if ch in PUNCTUATION:
                out.append(PUNCTUATION[ch])
            elif ch in OPERATORS:
                out.append(OPERATORS[ch])
            elif ch in CHARS and ch not in POLYPHONES:
                out.append(CHARS[ch])
            elif ch not in SILENT:
                kind = "word with" if ch in POLYPHONES else "reading of"
                raise NoReading(f"{text!r}: quiz_pinyin.py has no {kind} {ch!r}")
            i += 1
    return re.sub(r" ([,?!.])", r"\1", " ".join(out)).strip()


def check():
    """Problems with the tables: a word whose pinyin has not one syllable per character."""
    problems = []
    for word, pinyin in list(WORDS.items()) + list(ALONE.items()):
        characters = re.findall(r"[\u4e00-\u9fff]", word)
        if len(characters) != len(pinyin.split()):
            problems.append(f"{word}: {len(characters)} characters but pinyin {pinyin!r}")
    for ch, pinyin in CHARS.items():
        if not re.fullmatch(r"[a-zv]+[1-4]?", pinyin):
            problems.append(f"{ch}: pinyin {pinyin!r}")
    return problems
