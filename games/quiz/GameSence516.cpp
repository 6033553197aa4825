/*
 * Sets up one quiz level and drives it by a one-second countdown and by touches. The statics id
 * and isNew bring the request into init, while the question order and the lives are read from the
 * settings, where they last from level to level. init either shows the tip and waits for a touch
 * on it or goes straight to startGame, which builds the field. isStarted_ and isOver_ then decide
 * whether the countdown, the speaker and the wires react; when the time runs out, loseLevel ends
 * the level just as cutting the right answer's wire does.
 */
#include "games/quiz/GameSence516.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameUtil.h"
#include "app/InRange.h"
#include "app/Keys.h"
#include "app/Routes.h"
#include "app/SceneHelpers.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "games/quiz/QuizQuestions.h"
#include "games/quiz/QuizRun.h"

using namespace engine;

namespace {
constexpr const char* kCountdown = "countdownStep";
}

int GameSence516::id = 1;
bool GameSence516::isNew = true;

std::unique_ptr<Scene> GameSence516::createScene(int level, bool startsNew) {
    id = level;
    isNew = startsNew;
    return sceneWith(create());
}

std::unique_ptr<GameSence516> GameSence516::create() { return scene::createLayer<GameSence516>(); }

bool GameSence516::init() {
    if (!Layer::init()) return false;
    scene::seedRandom();
    if (GameUtil::isSoundOpen) scene::restartMusic("bgmusic_game516.mp3");

    winSize_ = director().windowSize();
    texts_ = &texts();
    isOver_ = false;
    isStarted_ = false;
    id = inRange(id, 1, quiz::kLastLevel, "GameSence516: level");
    secondsLeft_ = quiz::calBelowTime(id);
    best_ = quiz::storedBest();
    // Level 1 opened with isNew false keeps the stored order and lives instead of starting afresh.
    const bool newRun = id == 1 && isNew;
    if (newRun) {
        // Stored together: a kill between them would mix two runs.
        settings().batch([this] {
            quiz::startNewRun();
            initAllGateQuestionId();
        });
    }
    // Question and lives are read after the batch above, so a new run sees the values it has just
    // stored.
    questionId_ = getThisGateQuestionId();
    lives_ = quiz::storedLives();
    // About one level in five is a bonus level.
    isBonus_ = std::rand() % 5 == 0;

    // Has to exist before startGame, which speaks the question through it.
    speech_ = std::make_unique<quiz::QuizSpeech>(this);
    scene::addSprite(this, "game516_gamebg.png", 50, 50, 1, -1);
    backBtn_ = scene::addSprite(this, "btn_fallback.png", 93, 90, 1, 5);
    // With the tip up, startGame waits until the tip is touched. The countdown is scheduled below
    // all the same, but does nothing until isStarted_ is set.
    if (newRun && best_ == 0) {
        tipSprite_ = scene::addSprite(this, "game516_msg_tishi.png", 50, 50, 0.8f, 3);
        tipSprite_->setSmooth(true);
    } else {
        startGame();
    }

    TouchListener touches;
    touches.began = [this](const Touch& t) { return onTouchBegan(t); };
    scene::listen(this, std::move(touches), [this] { keyback(); });
    schedule(kCountdown, 1.0f, [this](float dt) { countdownStep(dt); });
    return true;
}

void GameSence516::initAllGateQuestionId() {
    settings().setString(prefs::qidStringGame516, quiz::newQuestionOrder());
}

int GameSence516::getThisGateQuestionId() {
    std::vector<std::string> order;
    quiz::split(settings().getString(prefs::qidStringGame516, ""), ",", order);
    // The order needs at least as many entries as the level number: level 12 with 11 entries gets
    // a new order, with 12 it keeps the old one.
    if (order.size() < static_cast<size_t>(id)) {
        logWarning("GameSence516: the stored question order has " + std::to_string(order.size()) +
                   " entries, too few for level " + std::to_string(id) + "; drawing a new order");
        initAllGateQuestionId();
        // Emptied first, so that nothing of the short order can remain in front of the new one.
        order.clear();
        quiz::split(settings().getString(prefs::qidStringGame516, ""), ",", order);
    }
    return quiz::questionOf(order, id);
}

Label* GameSence516::addLabel(const std::string& text, float size, float px, float py, float k,
                              Color3B color, int z) {
    // Coloured before it gets its text, so the text is drawn once.
    auto* label = add(Label::createWithSystemFont("", "Arial", size), z);
    label->setTextColor(color);
    scene::place(label, px, py, k);
    label->setString(text);
    return label;
}

// Runs once per scene, from init or from the touch that closes the tip. It needs questionId_,
// lives_, secondsLeft_ and speech_ to be set.
void GameSence516::startGame() {
    scene::addSprite(this, "game516_gate.png", 8, 93, 0.35f)->setSmooth(true);
    addLabel(std::to_string(id), 32, 9.2f, 93.2f, 0.5f, colors::white);
    scene::addSprite(this, "game516_life.png", 8, 86, 0.35f)->setSmooth(true);
    lifeLabel_ = addLabel("", 32, 9.2f, 86.2f, 0.5f, colors::white);
    updateLifeLabel();

    bomb_ = scene::addSprite(this, "game516_boom.png", 50, 50, 0.7f, 2);
    bomb_->setSmooth(true);
    timeLabel_ = add(Label::createWithBMFont("game516_lednum.fnt", ""), 2);
    scene::place(timeLabel_, 50, 44, 0.4f);
    updateTimeLabel();

    addAnswerBgAndLabel();
    addLine();

    // Boxed before it gets its text, like addLabel colours first.
    auto* question = addLabel("", 56, 50, 5, 0.5f, colors::white);
    question->setDimensions(1300, 200);
    question->setAlignment(HAlign::Left, VAlign::Top);
    question->setString(texts_->get(scene::numbered("game516_ask_", questionId_, "")));
    // Beside the question, for a child who cannot read it.
    speakerBtn_ = scene::addSprite(this, "game516_speaker.png", 4.6f, 9, 1, 2);
    speakerBtn_->setSmooth(true);
    speech_->sayQuestion(questionId_);

    if (isBonus_) {
        auto* sign = scene::addSprite(this, "game516_life_jlg.png", 25, 46, 0.7f);
        sign->setSmooth(true);
        sign->run(act::sequence({act::blink(3.0f, 10), act::removeSelf()}));
    }
    // Set last: from here the countdown and the wires use the labels, bomb and lines built above.
    isStarted_ = true;
}

void GameSence516::updateTimeLabel() { timeLabel_->setString(std::to_string(secondsLeft_)); }

void GameSence516::updateLifeLabel() { lifeLabel_->setString(std::to_string(lives_)); }

// The new value is shown before it is tested, so going from 1 to 0 displays 0 and then loses the
// level, without a beep.
void GameSence516::countdownStep(float) {
    if (!isStarted_ || isOver_) return;
    --secondsLeft_;
    updateTimeLabel();
    if (secondsLeft_ > 0)
        audio().playEffect("game516_di.mp3");
    else
        loseLevel();
}

// The back button comes first and so works in every state, also under the tip and after the end.
// The other buttons are null until they exist, and a touch that meets none of them goes to the
// wires.
bool GameSence516::onTouchBegan(const Touch& touch) {
    const Vec2 p = touch.location;
    if (backBtn_->sceneBoundingBox().contains(p)) {
        keyback();
    } else if (tipSprite_ && tipSprite_->sceneBoundingBox().contains(p)) {
        scene::clickSound();
        tipSprite_->removeFromParent();
        // Cleared so that a later touch neither reaches the removed sprite nor starts the game a
        // second time.
        tipSprite_ = nullptr;
        startGame();
    } else if (resultBtn_ && resultBtn_->sceneBoundingBox().contains(p)) {
        touchResultButton();
    } else if (speakerBtn_ && speakerBtn_->isVisible() && speakerBtn_->sceneBoundingBox().contains(p)) {
        touchSpeaker();
    } else {
        touchLine(p);
    }
    return true;
}

void GameSence516::keyback() {
    speech_->stop();  // the child is leaving: no more of the question
    scene::clickSound();
    leave();
}

void GameSence516::touchSpeaker() {
    if (!isStarted_ || isOver_) return;
    std::vector<std::string> answers;
    // The map runs in key order, so the texts arrive as answers 1 to 4, matching the wires.
    for (const auto& [n, text] : answerLabels_) answers.push_back(text->string());
    speech_->sayAll(questionId_, answers);
}

void GameSence516::leave() {
    // Stopped before the one-second transition, so that no time-out can set off the bomb while the
    // level is being left.
    unschedule(kCountdown);
    director().replaceScene(routes::quizSelect(1, true), Transition::fadeDown(1.0f));
}
