"""The Simplified Chinese texts of zh-Hans/strings.plist: every key of the English file, with
quiz questions of their own for Chinese children (quiz_zh)."""
from . import quiz_zh, texts

# Colour word n names the colour of balloon image n, as in the English file.
COLOUR_WORDS = {1: "红色", 2: "蓝色", 3: "黄色", 4: "白色", 5: "绿色", 6: "粉色"}

UI_TEXTS = {
    "loading": "加载中…",
    "yszc_yyxy_title": "隐私政策和用户协议",
    "yszc_yyxy_content": ("欢迎来玩！开始之前，请家长读一读我们的《隐私政策》和《用户协议》。"
                          "我们不收集孩子的个人信息。点击同意，就可以开始玩啦。"),
    # the four short words share one line of the dialog
    "yszc_yyxy_dianjichakan": "点击查看",
    "yszc_title": "隐私政策",
    "yszc_yyxy_ji": "和",
    "yhxy_title": "用户协议",
    "second_yszc_yhxy_title": "温馨提示",
    "second_yszc_yyxy_content": "同意《隐私政策》和《用户协议》后才能玩哦。点击退出会关闭应用。",
    "please_input": "请在这里写下你的意见",
    "del_acount_content": ("点击删除，请我们删除这个应用的账号和它的全部数据。删除后不能恢复。"
                           "我们会在15个工作日内处理你的请求。"),
    "game582_areYouReady": "准备好了吗？点一下开始！",
}


def strings():
    return texts.strings_of(UI_TEXTS, COLOUR_WORDS, quiz_zh.build())
