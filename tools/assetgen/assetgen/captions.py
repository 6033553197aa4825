"""Captions drawn into pictures, by language. A picture that draws one of a language's captions
gets a copy in that language's folder of the pack, drawn with the caption translated; the game
finds it first when it plays in that language."""

# Set while a language's copies are painted (in the painting process); None for English.
language = None
# The captions the painting in progress drew, so the pack knows which pictures to copy.
drawn = set()

ZH_HANS = {
    "1. Twinkle Twinkle": "1. 小星星", "2. Mary's Lamb": "2. 玛丽有只小羊羔", "3. Ode to Joy": "3. 欢乐颂",
    "4. Brother John": "4. 两只老虎", "5. Row Your Boat": "5. 划小船", "6. Hot Cross Buns": "6. 热十字面包",
    "7. London Bridge": "7. 伦敦桥", "8. Jingle Bells": "8. 铃儿响叮当", "9. Old MacDonald": "9. 王老先生有块地",
    "10. Up and Down": "10. 上上下下", "11. Rain Rain": "11. 小雨沙沙",
    "300 questions!": "300道题！", "Agree": "同意", "All done!": "全部完成！", "BOOM!": "砰！", "Back": "返回",
    "Balloon Games": "气球游戏", "Balloons": "气球", "Best": "最高", "Blue?": "蓝色？", "Bonus": "奖励",
    "Cancel": "取消", "Champion!": "冠军！", "Choose a game": "选一个游戏", "Continue": "继续", "Cool!": "真酷！",
    "Cut the wires of": "剪断错误答案", "the wrong answers.": "连着的线，", "Keep the right one!": "留下正确的！",
    "Delete": "删除", "Delete account": "删除账号", "Drums": "架子鼓", "Exit": "退出",
    "Game over": "游戏结束", "Goal": "目标", "Great!": "真棒！", "Guitar": "吉他", "Hamsters": "打地鼠",
    "How to play": "怎么玩", "Level": "关卡", "Lives": "生命", "Menu": "菜单", "Message": "留言", "Music": "音乐",
    "New game": "新游戏", "Next": "下一关", "OK": "好的", "Oops": "哎呀", "Oops!": "哎呀！",
    "Oops! Try again": "哎呀！再试一次", "Piano": "钢琴", "Play again": "再玩一次", "Privacy": "隐私",
    "Quiz": "答题", "Red": "红色", "Send": "发送", "Start": "开始",
    "Super!": "超棒！", "Tap to start": "点一下开始", "Terms": "协议", "Thank you!": "谢谢您！",
    "Time": "时间", "Try again": "再试一次", "Try again!": "再试一次！", "Well done!": "做得好！",
    "Xylophone": "木琴", "Yay!": "耶！", "You answered all": "你答完了全部", "You did it!": "你成功了！",
    "You win!": "你赢了！", "Your message": "您的留言",
}

TABLES = {"zh-Hans": ZH_HANS}


def caption(text):
    """The text a picture shows: translated while a language's copy is painted."""
    drawn.add(text)
    return TABLES[language].get(text, text) if language else text
