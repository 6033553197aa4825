// The end of a quiz level: the life-change sign, then the result screen and where its button
// leads.
#include <algorithm>
#include <string>

#include "app/SceneHelpers.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Runtime.h"
#include "games/quiz/GameSence516.h"
#include "games/quiz/QuizRun.h"

using namespace engine;

namespace {

// The sign's tag says what its end does to the lives.
enum LifeChange { kLifeUp = 0, kLifeDown = 1, kLifeSame = 2 };

// The result button's tag.
enum ResultButton { kBack = 0, kNext = 1 };

// What showResult plays and shows for one outcome. The table below is indexed with the enum's
// value, so its rows must follow the order of quiz::Outcome.
struct ResultLook {
    const char* sound;
    const char* panel;
    const char* button;
    int buttonTag;
};
// By quiz::Outcome: finish, success, over, fail.
constexpr ResultLook kLooks[] = {
    {"game516_game_finish.mp3", "game516_resultbg_finish.png", "game516_resultbtn_back.png", kBack},
    {"game516_game_success.mp3", "game516_resultbg_success.png", "game516_resultbtn_next.png",
     kNext},
    {"game516_game_over.mp3", "game516_resultbg_over.png", "game516_resultbtn_back.png", kBack},
    {"game516_game_fail.mp3", "game516_resultbg_fail.png", "game516_resultbtn_next.png", kNext},
};

}  // namespace

// Only picks and moves the sign; lives_ changes in the callback once it has faded. A loss always
// costs a life, while isBonus_ matters only for a win.
void GameSence516::showLifeChangeAnim(bool won) {
    const char* file = "game516_life_rm.png";
    int change = kLifeDown;
    if (won) {
        file = isBonus_ ? "game516_life_add.png" : "game516_life_nothing.png";
        change = isBonus_ ? kLifeUp : kLifeSame;
    }
    auto* sign = scene::addSprite(this, file, 50, 50, 1, 3);
    sign->setSmooth(true);
    sign->setTag(change);
    // The rise is 50 units on a window 480 high and scales with the height: at 960 it is 960 / 480
    // × 50 = 100.
    const Vec2 up = sign->position() + Vec2(0, winSize_.height / 480 * 50);
    sign->run(act::sequence({act::moveTo(1.0f, up), act::fadeOut(0.5f),
                             act::callback([this](Node* n) { showLifeChangeAnimCallback(n); })}));
}

// Adjusts lives_ before showResult, which both judges and stores the new number. Losing with 1
// life left gives 0 and the outcome Over, losing with 2 leaves 1 and gives Fail; on level 300 the
// outcome is Finish either way.
void GameSence516::showLifeChangeAnimCallback(Node* sign) {
    switch (sign->tag()) {
        case kLifeUp:
            ++lives_;
            updateLifeLabel();
            showResult(true);
            break;
        case kLifeDown:
            lives_ = std::max(lives_ - 1, 0);
            updateLifeLabel();
            showResult(false);
            break;
        default:
            showResult(true);
            break;
    }
}

void GameSence516::showResult(bool won) {
    const quiz::Outcome outcome = quiz::outcomeOf(id, won, lives_);
    // The returned best already includes this level, so the Over panel below can show a new record
    // at once. lives_ itself is not reset when the run ends, only its stored value is.
    best_ = quiz::saveResult(outcome, id, lives_, best_);

    const ResultLook& look = kLooks[static_cast<int>(outcome)];
    audio().playEffect(look.sound);
    auto* panel = scene::addSprite(this, look.panel, 50, 50, 1, 3);
    panel->setSmooth(true);
    panel->setTag(look.buttonTag);
    // Setting this pointer is what makes onTouchBegan start to react to the button; its tag later
    // tells touchResultButton where to go.
    resultBtn_ = scene::addSprite(this, look.button, 50, 10, 1, 3);
    resultBtn_->setSmooth(true);
    resultBtn_->setTag(look.buttonTag);

    // Lives are shown while the run goes on, the level reached and the best result when the lives
    // are used up. Finish gets no numbers.
    if (outcome == quiz::Outcome::Success || outcome == quiz::Outcome::Fail) {
        addResultNumber(lives_, 56, 43, colors::white);
    } else if (outcome == quiz::Outcome::Over) {
        addResultNumber(id, 63, 46, colors::red);
        addResultNumber(best_, 63, 33, colors::red);
    }
}

void GameSence516::addResultNumber(int value, float px, float py, Color3B color) {
    auto* number = add(Label::createWithBMFont("num.fnt", std::to_string(value)), 4);
    // Anchored at the left edge, so a number with more digits grows to the right and keeps its
    // start beside the panel's caption.
    number->setAnchor({0, 0.5f});
    number->setTextColor(color);
    scene::place(number, px, py, 1);
}

void GameSence516::touchResultButton() {
    scene::clickSound();
    if (resultBtn_->tag() == kBack) {
        leave();
        return;
    }
    // Fail carries the next button too, so a lost level is passed and not repeated. Level 300
    // always gets the back button, so the limit only keeps id in range.
    id = std::min(id + 1, quiz::kLastLevel);
    isNew = true;
    director().replaceScene(createScene(id, true), Transition::flipY(1.0f));
}
