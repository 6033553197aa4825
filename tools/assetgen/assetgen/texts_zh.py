"""The Simplified Chinese texts of zh-Hans/strings.plist: every key of the English file, with
quiz questions of their own for Chinese children (quiz_zh)."""
from . import quiz_zh, texts

# Colour word n names the colour of balloon image n, as in the English file.
COLOUR_WORDS = {1: "红色", 2: "蓝色", 3: "黄色", 4: "白色", 5: "绿色", 6: "粉色"}

UI_TEXTS = {
    "loading": "加载中…",
    "yszc_yyxy_title": "隐私政策和用户协议",
    # the dialogs and the deletion text are for parents (您); the links use the documents' names
    "yszc_yyxy_content": ("欢迎使用！在孩子开始玩之前，请您先阅读我们的《隐私政策》和《用户协议》。"
                          "本游戏不收集任何个人信息，也没有广告。点击“同意”即表示您接受以上内容。"),
    # the four short words share one line of the dialog
    "yszc_yyxy_dianjichakan": "点击查看",
    "yszc_title": "隐私政策",
    "yszc_yyxy_ji": "和",
    "yhxy_title": "用户协议",
    "second_yszc_yhxy_title": "温馨提示",
    "second_yszc_yyxy_content": "您同意《隐私政策》和《用户协议》后，孩子才能开始玩。点击“同意”继续，点击“退出”关闭游戏。",
    "please_input": "请在这里写下您的留言",
    "del_acount_content": ("请家长阅读：点击“删除”，即请我们删除这个游戏的账号，以及服务器上为它保存的数据。"
                           "删除后无法恢复。我们会在15个工作日内处理您的请求。本机上的游戏进度不受影响，"
                           "卸载游戏后即被删除。"),
    "game582_areYouReady": "准备好了吗？点一下开始！",
}

# The thank-you dialogs' message (texts.DELIVERY_TEXTS).
UI_TEXTS.update({
    "comment_dialog_sending": "正在发送您的留言…",
    "comment_dialog_sent": "我们收到您的留言了。",
    "comment_dialog_kept": "留言已保存在本设备上，联网后会自动发送。",
    "comment_dialog_unset": "这个版本还没有设置发送地址，留言先保存在本设备上。",
    "del_account_dialog_sending": "正在发送您的请求…",
    "del_account_dialog_sent": "我们收到您的请求了，会尽快删除这个账号。",
    "del_account_dialog_kept": "请求已保存在本设备上，联网后会自动发送。",
    "del_account_dialog_unset": "这个版本还没有设置发送地址，请求先保存在本设备上。",
})


def strings():
    return texts.strings_of(UI_TEXTS, COLOUR_WORDS, quiz_zh.build())
