"""The asset generator's content checks: the pack's own content passes them, and each kind of
fault a reviewer of the quiz, texts, readings, songs and prompts found is caught."""
import os
import shutil
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "assetgen"))

from assetgen import content_checks, pack, prompt_timing, quiz_checks, songs, voices_zh, wording  # noqa: E402

HAS_SPEECH = shutil.which("espeak-ng") is not None


class PackContent(unittest.TestCase):
    def test_passes_every_check(self):
        self.assertEqual(content_checks.problems(), [])

    @unittest.skipUnless(HAS_SPEECH, "espeak-ng is not installed")
    def test_every_prompt_says_its_rule_in_time(self):
        self.assertEqual(prompt_timing.problems(), [])


class QuizChecks(unittest.TestCase):
    # (ask, right answer, wrong-answer pool, a piece of the problem expected; None: no problem)
    CASES = [
        # a wrong card that is right too
        ("What do you chew with?", "Teeth", ["Eyes", "Mouth", "Ears"], "offers Mouth"),
        ("Which one is a toy?", "Ball", ["Chair", "Car", "Bed"], "offers Car"),
        ("风筝常常是什么形状的？", "菱形", ["三角形", "圆形", "爱心"], "offers 三角形"),
        ("What color is a carrot?", "Orange", ["Purple", "Blue", "Black"], "offers Purple"),
        ("西红柿是什么颜色的？", "红色", ["黄色", "蓝色", "白色"], "offers 黄色"),
        ("小鸭怎么叫？", "嘎嘎", ["呱呱", "汪汪", "喵喵"], "offers 呱呱"),
        ("谁会“喔喔”叫？", "公鸡", ["小鸡", "小狗", "小猫"], "offers 小鸡"),
        ("What is a baby duck called?", "Duckling", ["Chick", "Puppy", "Lamb"], "offers Chick"),
        ("What color is a unicorn?", "White", ["Red", "Blue", "Green"], "know no colours"),
        # the answer in its question
        ("十二生肖一共有几个？", "12", ["9", "10", "13"], "names its answer 12"),
        ("五星红旗是什么颜色的？", "红色", ["黄色", "蓝色", "白色"], "gives away '红色'"),
        ("What color is an orange?", "Orange", ["Blue", "Red", "Black"], "gives away 'Orange'"),
        ("六一儿童节在几月？", "六月", ["一月", "三月", "五月"], "gives away '六月'"),
        ('Which number is "five"?', "5", ["4", "6", "7"], None),
        ("哪个形状没有角？", "圆形", ["正方形", "三角形", "五角星"], None),
        # several things counted
        ("How many legs do two dogs have?", "8", ["6", "7", "9"], "altogether"),
        ("两只手有几根手指？", "10", ["8", "9", "11"], "altogether"),
        ("两只手一共有几根手指？", "10", ["8", "9", "11"], None),
        # English only: articles and words a child knows
        ("How many legs does a ant have?", "6", ["2", "4", "8"], "'a' before 'ant'"),
        ("What does a cow say?", "Moo", ["Woof", "Bellow", "Baa"], "'Bellow' is not a word"),
    ]

    def test_each_kind_of_fault_is_caught(self):
        for ask, right, pool, expected in self.CASES:
            with self.subTest(ask):
                found = " ".join(quiz_checks.check([(ask, right, pool)], english=ask.isascii()))
                if expected is None:
                    self.assertEqual(found, "")
                else:
                    self.assertIn(expected, found)

    def test_a_question_asked_twice(self):
        found = quiz_checks.check([("What is 2 + 3?", "5", ["4", "6", "7"]), ("What is 3 + 2?", "5", ["3", "4", "6"])],
                                  english=True)
        self.assertEqual(len(found), 1)
        self.assertIn("repeats question 1", found[0])


class Wording(unittest.TestCase):
    def test_each_kind_of_fault_is_caught(self):
        cases = [
            (wording.english_problems, ["What colour is snow?"], "'color'"),
            (wording.english_problems, ["Hit the grey hamsters!"], "'gray'"),
            (wording.english_problems, ["When do the leaves fall in autumn?"], "'fall'"),
            (wording.english_problems, ["What do you wear on your foot?"], "feet"),
            (wording.english_problems, ["What color is Peppa Pig?"], "licensed"),
            (wording.english_problems, ["Type your comment here", "We got your message."], "2 names"),
            (wording.english_problems, ["Retry", "Play again"], "2 names"),
            (wording.chinese_problems, ["我们用什么走路？", "小脚"], "bound feet"),
            (wording.chinese_problems, ["小猪佩奇是什么颜色的？"], "licensed"),
            (wording.chinese_problems, ["中国人吃饭常用什么夹菜？"], "chopsticks"),
            (wording.chinese_problems, ["哪个不是十二生肖？"], "不在十二生肖里"),
            (wording.chinese_problems, ["最好"], "最高"),
            (wording.chinese_problems, ["再来", "再玩一次"], "2 names"),
        ]
        for find, texts, expected in cases:
            with self.subTest(texts[0]):
                self.assertIn(expected, " ".join(find(texts)))
        self.assertEqual(wording.english_problems(["What color is a crow?", "Play again", "Your message"]), [])
        self.assertEqual(wording.chinese_problems(["我们用什么走路？", "小脚丫", "最高"]), [])

    def test_parent_texts_speak_to_the_parent(self):
        child = "Welcome! Before you play, please read our Privacy Policy. Tap Agree to start playing."
        self.assertTrue(wording.parent_problems([child], english=True))
        self.assertFalse(wording.parent_problems(["Parents, please read our Privacy Policy."], english=True))
        self.assertTrue(wording.parent_problems(["我们会处理你的请求。"], english=False))
        self.assertFalse(wording.parent_problems(["我们会处理您的请求。"], english=False))


class Songs(unittest.TestCase):
    def test_a_note_too_many_shows_against_the_words(self):
        marys_lamb = [("Mary's Lamb", "3212333 2223555", "Ma-ry had a lit-tle lamb / lit-tle lamb, lit-tle lamb")]
        self.assertEqual(songs.check(marys_lamb),
                         ["Mary's Lamb: row 2 has 7 notes for the 6 syllables of 'lit-tle lamb, lit-tle lamb'"])
        self.assertEqual(songs.check(), [])


class Readings(unittest.TestCase):
    def test_a_word_read_another_way(self):
        found = voices_zh.check({"a.mp3": ("飞的时候点破它！", "fei1 de shi2 hou4 dian3 po4 ta1!")})
        self.assertEqual(found, ["a.mp3: 时候 is read 'shi2 hou', not 'shi2 hou4'"])
        self.assertEqual(voices_zh.check({"a.mp3": ("飞的时候点破它！", "fei1 de shi2 hou dian3 po4 ta1!")}), [])


@unittest.skipUnless(HAS_SPEECH, "espeak-ng is not installed")
class PromptTiming(unittest.TestCase):
    def test_a_rule_said_too_late_or_not_at_all(self):
        voice = pack.SPEECH[""][0]
        found = prompt_timing.problems({"": (voice, {
            "late.mp3": "Pop every red balloon and every blue balloon, but never a green one! Go.",
            "quick.mp3": "Pop all the balloons! Then the rest.",
            "none.mp3": "Pop all the balloons."})})
        self.assertEqual(len(found), 2, found)
        self.assertTrue(any(p.startswith("late.mp3: the rule") for p in found), found)
        self.assertTrue(any(p.startswith("none.mp3: ") for p in found), found)


if __name__ == "__main__":
    unittest.main()
