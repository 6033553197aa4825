/*
 * Builds the menu and routes its touches. The init method creates the pictures, then both consent
 * dialogs, and then lets a stored count decide whether the first dialog opens at once. From then
 * on each touch goes to one of three handlers, chosen by the two shown flags, so an open dialog
 * keeps the buttons beneath it from reacting. The title and the stars run by themselves, through
 * chained actions and a timer.
 */
#include "menu/MenuSence.h"

#include "app/GameUtil.h"
#include "app/Keys.h"
#include "app/Routes.h"
#include "app/SceneHelpers.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "menu/CommentSence.h"
#include "menu/DelAccountSence.h"

using namespace engine;

namespace {
constexpr const char* kStarTimer = "starTimer";
}

std::unique_ptr<Scene> MenuSence::createScene() { return sceneWith(create()); }

std::unique_ptr<MenuSence> MenuSence::create() { return scene::createLayer<MenuSence>(); }

bool MenuSence::init() {
    if (!Layer::init()) return false;
    scene::seedRandom();
    if (GameUtil::isSoundOpen) scene::restartMusic("bgmusic_menu.mp3");

    texts_ = &texts();
    // Read once here and handed to routes::families when the start button is touched; 1 when
    // nothing is stored.
    savedItemNo_ = settings().getInt(prefs::savedItemNo, 1);

    scene::addSprite(this, "menubg.png", 50, 50, 1, -1);
    exitBtn_ = scene::addSprite(this, "btn_exit.png", 94, 90, 1, 2);
    startBtn_ = addPulsingButton("btn_start1.png", 50, 22, 0.95f, 2);
    addTitleSprite();

    commentBtn_ = addPulsingButton("comment_showbtn.png", 95, 50, 0.3f, 0);
    delAccountBtn_ = addPulsingButton("del_account.png", 95, 40, 0.3f, 0);
    isFirstYszcShown_ = false;
    isSecondYszcShown_ = false;
    initYszcButtons();
    initFirstStartYszcAndYhxy();
    initSecondStartYszcAndYhxy();
    // Has to be the last consent step: it may set the first shown flag, which the resets above
    // would clear, and it shows a node that initFirstStartYszcAndYhxy creates.
    accordAppUseTimeShowYszc();

    TouchListener touches;
    touches.began = [this](const Touch& t) { return onTouchBegan(t); };
    scene::listen(this, std::move(touches), [] { director().end(); });

    schedule(kStarTimer, 0.25f, [this](float dt) { starTimer(dt); });
    return true;
}

Sprite* MenuSence::addPulsingButton(const char* file, float px, float py, float k, int z) {
    auto* s = scene::addSprite(this, file, px, py, k, z);
    scene::scaleBigToSmallRepeat(s);
    return s;
}

void MenuSence::addTitleSprite() {
    for (int i = 1; i <= 4; ++i) {
        // The four letters land at 23, 41, 59 and 77 percent of the width.
        auto* letter = scene::addSprite(this, scene::numbered("title_", i, ".png"), 5 + 18 * i,
                                        70, 0.55f, 3);
        // The tag tells titleMoveCallback which letter has just finished.
        letter->setTag(i);
        letter->setRotation(0);
        titleSprites_[i] = letter;
    }
    titleMove(1);
}

void MenuSence::titleMove(int i) {
    auto it = titleSprites_.find(i);
    if (it == titleSprites_.end()) return;
    // Half a second up to 1.2 times the size and half a second back; only then does the callback
    // start the next letter, so one letter moves at a time. After letter 4 the cycle returns to 1.
    auto swell = act::scaleBy(0.5f, 1.2f, 1.2f);
    it->second->run(act::sequence({swell, swell->reverse(),
                                   act::callback([this](Node* n) { titleMoveCallback(n); })}));
}

void MenuSence::titleMoveCallback(Node* letter) {
    const int t = letter->tag();
    titleMove(t < 4 ? t + 1 : 1);
}

void MenuSence::starTimer(float) {
    const int x = scene::range_random(10, 90);
    const int y = scene::range_random(20, 80);
    scene::runAnimOnce(this, "star_ani", 4, x, y, 0.95f, 0.2f);
}

void MenuSence::doDelayExit() {
    // The delay runs on a button whose dialog touchSecondYszc has just hidden, so it depends on
    // actions continuing in hidden nodes.
    secondExitBtn_->run(act::sequence(
        {act::delay(0.2f), act::callback([this](Node* n) { doDelayExitCallback(n); })}));
}

void MenuSence::doDelayExitCallback(Node*) { director().end(); }

bool MenuSence::onTouchBegan(const Touch& touch) {
    const Vec2 p = touch.location;
    if (isFirstYszcShown_)
        touchFirstYszc(p);
    else if (isSecondYszcShown_)
        touchSecondYszc(p);
    else
        touchMenuButtons(p);
    return true;
}

void MenuSence::touchMenuButtons(Vec2 p) {
    // The exit and start buttons are hit-tested whether visible or not.
    if (exitBtn_->sceneBoundingBox().contains(p)) {
        director().end();
    } else if (scene::hitVisible(yszcShowBtn1_, p) || scene::hitVisible(yszcShowBtn2_, p)) {
        scene::clickSound(GameUtil::isSoundOpen);
        // Reopens the first dialog at the user's wish; the stored count is not touched.
        showFirstStartYszcAndYhxy();
    } else if (scene::hitVisible(commentBtn_, p)) {
        scene::clickSound(GameUtil::isSoundOpen);
        director().replaceScene(CommentSence::createScene(), Transition::fade(1.0f));
    } else if (scene::hitVisible(delAccountBtn_, p)) {
        scene::clickSound(GameUtil::isSoundOpen);
        director().replaceScene(DelAccountSence::createScene(), Transition::fade(1.0f));
    } else if (startBtn_->sceneBoundingBox().contains(p)) {
        unschedule(kStarTimer);
        // Effects are stopped before the click sound starts, so that the click is not among them.
        audio().stopAllEffects();
        scene::clickSound(GameUtil::isSoundOpen);
        director().replaceScene(routes::families(savedItemNo_, true), Transition::fade(1.0f));
    }
}
