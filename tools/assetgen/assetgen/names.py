"""Every asset name the game loads, grouped by kind.

This list is the contract between the pack and the scenes: the generator must produce each
name, and the asset tests check the pack against it (it is copied into manifest.json).
"""


def numbered(prefix, first, last, suffix):
    """prefix + n + suffix for n = first .. last (the game's "%s%d%s" names)."""
    return [f"{prefix}{n}{suffix}" for n in range(first, last + 1)]


# The 33 single textures the loading scene queues, in its order.
PRELOADED_SINGLES = [
    "btn_exit.png", "btn_fallback.png", "btn_main.png", "btn_next.png", "btn_prev.png",
    "btn_retry.png", "btn_sound_close.png", "btn_sound_open.png", "btn_start.png",
    "btn_start1.png", "ball.png", "ball_selected.png", "game_gate.png", "game_time.png",
    "game_top.png", "gatebg.png", "menubg.png", "progess.png", "progessbg.png", "resultbg.png",
    "resultbg_fail.png", "resultbg_finish.png", "resultbg_success.png", "sunshine.png",
    "yszc_bg.png", "yszc_btn_cancel.png", "yszc_btn_ok.png", "yszc_showbtn1.png",
    "yszc_showbtn2.png", "yszc_blackbg.png", "yszc_btn_back.png", "yszc_btn_second_exit.png",
    "yszc_btn_second_ok.png",
]

PRELOADED = (
    PRELOADED_SINGLES
    + numbered("bigboom_", 1, 3, ".png")
    + [n for i in range(1, 5) for n in (f"fog_{i}.png", f"star_ani{i}.png")]
    + numbered("title_", 1, 4, ".png")
    + numbered("gate", 1, 4, ".png")
)

PRELOADED_EFFECTS = ["ef_btn.mp3", "ef_clock.mp3", "ef_gamebtn.mp3", "ef_wrong.mp3"]

IMAGES = sorted(set(
    PRELOADED
    # main menu, comment and account deletion
    + ["comment_showbtn.png", "del_account.png", "comment_bg.png", "btn_fallback4.png",
       "comment_title.png", "comment_editbox_bg.png", "comment_btn_commit.png",
       "comment_btn_cancel.png", "comment_dialog_bg.png", "comment_btn_back.png",
       "del_account_title.png", "del_account_btn_ok.png", "del_account_dialog_bg.png"]
    # level-select scenes
    + ["game582_gatebg.png", "btn_fallback2.png", "gamebaby_btn_prev.png",
       "gamebaby_btn_next.png", "ball_selected2.png", "game305_gatebg.png",
       "game516_gatebg.png", "game663_gatebg.png", "btn_fallback3.png", "game663_gateicon.png",
       "game663_gateicon_close.png", "btn_prev2.png", "btn_next2.png", "gate_more_left.png", "gate_more_right.png"]
    + numbered("game582_gate", 1, 16, ".png")
    + numbered("game305_gate", 1, 4, ".png")
    + numbered("game516_gate_btn", 1, 2, ".png")
    # instruments
    + ["game305_gamebg.png", "game305_gamebg2.png", "game305_gamebg3.png",
       "game305_gamebg4.png", "game305_muqin_bg_q.png", "game305_jita.png",
       "game305_jita_bg.png", "game305_jiazigu_gu.png", "game305_jiazigu_luo.png",
       "btn_fallback5.png"]
    + numbered("game305_pu", 1, 11, ".png")
    + numbered("game305_muqin_pu", 1, 11, ".png")
    + numbered("game305_", 1, 8, ".png")
    + numbered("game305_muqin_", 1, 8, ".png")
    # quiz
    + ["game516_gamebg.png", "game516_msg_tishi.png", "game516_gate.png", "game516_life.png",
       "game516_boom.png", "game516_life_jlg.png", "game516_life_add.png",
       "game516_life_nothing.png", "game516_life_rm.png", "game516_resultbg_finish.png",
       "game516_resultbg_success.png", "game516_resultbg_over.png",
       "game516_resultbg_fail.png", "game516_resultbtn_back.png", "game516_resultbtn_next.png"]
    + numbered("game516_answerbg_", 1, 4, ".png")
    + numbered("game516_line_", 1, 4, ".png")
    + numbered("game516_cutline_", 1, 4, ".png")
    + numbered("game516_splash_", 1, 7, ".png")
    + ["game516_speaker.png"]
    # baby mini-games
    + ["game582_gamebg.png", "game582_gamewin.png", "game582_gamefail.png",
       "game582_playagain.png"]
    + numbered("game582_death", 1, 6, ".png")
    + numbered("game582_ballon", 1, 7, ".png")
    + numbered("game582_rule", 1, 7, ".png") + ["game582_rule_yes.png", "game582_rule_no.png", "game582_rule_not.png"]
    # whack-a-hamster
    + ["game663_gamebg.png", "game663_target.png", "game663_hole.png", "game663_wrong.png",
       "game663_result_success.png", "game663_result_fail.png", "game663_main.png",
       "game663_retry.png", "game663_start.png"]
    + [f"game663_anim{k}_{f}.png" for k in range(1, 10) for f in range(1, 4)]
    + numbered("game663_goal", 1, 9, ".png")
    + numbered("game663_chuizi_anim", 1, 2, ".png")
    + numbered("game663_cool", 1, 4, ".png")
))

MUSIC = [
    "bgmusic_menu.mp3", "bgmusic_gate.mp3", "bgmusic_game582_gate.mp3",
    "bgmusic_game516_gate.mp3", "bgmusic_game516.mp3", "game663_bgmusic_gate.mp3",
    "game663_bgmusic_game.mp3",
]

NOTES = (
    numbered("game305_", 1, 8, ".mp3")
    + numbered("game305_muqin_", 1, 8, ".mp3")
    + numbered("game305_jita_", 1, 6, ".mp3")
    + numbered("game305_jiazigu_", 1, 8, ".mp3")
)

VOICES = numbered("game582_ask", 1, 16, ".mp3") + ["game663_ask.mp3"] + numbered(
    "game663_", 1, 9, ".mp3")

EFFECTS = sorted(set(
    PRELOADED_EFFECTS
    + ["ef_error.mp3", "game516_boon.mp3", "game516_di.mp3", "game516_game_fail.mp3",
       "game516_game_finish.mp3", "game516_game_over.mp3", "game516_game_success.mp3",
       "game516_right.mp3", "game516_wrong.mp3", "game582_bad.mp3", "game582_boon.mp3",
       "game582_gamefail.mp3", "game582_gamewin.mp3", "game582_start.mp3",
       "game663_game_fail.mp3", "game663_game_success.mp3", "game663_right.mp3"]
))

FONTS = ["fonts/huawenyuanti.ttf"]
BITMAP_FONTS = ["num.fnt", "game516_lednum.fnt"]
# "books.plist" is the dictionary the text helpers read; no scene shows it.
TEXT_FILES = ["strings.plist", "books.plist"]

QUIZ_QUESTIONS = 300
COLOUR_WORDS = 6

TEXT_KEYS = (
    ["loading", "yszc_yyxy_title", "yszc_yyxy_content", "yszc_yyxy_dianjichakan", "yszc_title",
     "yszc_yyxy_ji", "yhxy_title", "second_yszc_yhxy_title", "second_yszc_yyxy_content",
     "please_input", "del_acount_content", "game582_areYouReady"]
    # the thank-you dialogs' message, by what became of the request
    + [f"{dialog}_dialog_{state}" for dialog in ("comment", "del_account") for state in ("sending", "sent", "kept", "unset")]
    + numbered("game582_color", 1, COLOUR_WORDS, "")
    + [f"game516_{part}{n}" for n in range(1, QUIZ_QUESTIONS + 1)
       for part in ("ask_", "answerA_", "answerB_", "answerC_", "answerD_", "right_")]
)


def all_files():
    """Every file name the game loads, sorted."""
    return sorted(IMAGES + MUSIC + NOTES + VOICES + EFFECTS + FONTS + BITMAP_FONTS + TEXT_FILES)
