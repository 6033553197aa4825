/*
 * Runs one challenge through three states, ready, playing and finished, kept in started_ and
 * finished_. init() builds the screen and starts the update timer, but tick() is held back until
 * the first touch off the back button. From then on the subclass gets ticks and touches, and ends
 * the game through gameWin(), gameFail() or a verdict given to countdown(). Setting finished_
 * stops both ticks and play touches, and leaves the back and play-again buttons. Playing again
 * opens a new scene, so no state here is ever reset.
 */
#include "games/baby/BabyChallenge.h"

#include <cstdio>

#include "app/GameUtil.h"
#include "app/Routes.h"
#include "app/SceneHelpers.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {
constexpr Color3B kReadyColour{28, 18, 0};
constexpr Color3B kRed{244, 39, 68};
constexpr const char* kFont = "fonts/huawenyuanti.ttf";
constexpr const char* kUpdate = "update";
// The rule's row: between the ready prompt and the top edge, a picture every 72 design px.
constexpr float kRuleY = 85;
constexpr float kRuleStep = 72;
}  // namespace

bool BabyChallenge::init() {
    if (!Layer::init()) return false;
    scene::seedRandom();
    scene::stopMusicIfPlaying();  // the challenges play no music
    texts_ = &texts();

    scene::addSprite(this, "game582_gamebg.png", 50, 50, 1, -1);
    // Above everything, the result panel included, so back always works.
    backButton_ = scene::addSprite(this, "btn_fallback4.png", 93, 90, 1, 3);

    readyLabel_ = add(Label::createWithTTF(texts_->get("game582_areYouReady"), kFont, 64));
    scene::place(readyLabel_, 50, 70, 0.5f);
    readyLabel_->setTextColor(kReadyColour);
    auto sway = act::moveBy(2, {-50, 0});
    // The move and its reverse cancel out, so the label is back at its start every 4 seconds and
    // does not drift.
    readyLabel_->run(act::repeatForever(act::sequence({sway, sway->reverse()})));

    addObjects();
    addRulePicture();
    audio().playEffect(scene::numbered("game582_ask", challenge_, ".mp3"));

    TouchListener touches;
    touches.began = [this](const Touch& t) { return onTouchBegan(t); };
    scene::listen(this, std::move(touches), [this] { keyback(); });
    schedule(kUpdate, 0.1f, [this](float) {
        if (started_ && !finished_) tick();
    });
    return true;
}

// The order of the tests matters: back works in every state, and the start touch is used up before
// any play rule sees it. playAgain_ is null until the result panel exists, so it is checked before
// use.
bool BabyChallenge::onTouchBegan(const Touch& touch) {
    const Vec2 p = toNodeSpace(touch.location);
    if (backButton_->boundingBox().contains(p)) {
        keyback();
    } else if (!started_) {
        startTouch();  // never a play touch, wherever it lands
    } else if (playAgain_ && playAgain_->boundingBox().contains(p)) {
        playAgain();
    } else if (!finished_) {
        playTouch(p);
    }
    return true;
}

void BabyChallenge::startTouch() {
    started_ = true;
    audio().stopAllEffects();
    audio().playEffect("game582_start.mp3");
    // The sway must stop before the label is placed, or it would go on moving the timer. The label
    // stays empty until showTime() first writes to it.
    readyLabel_->stopAllActions();
    readyLabel_->setPosition(scene::pct(4, 90));
    readyLabel_->setString("");
    if (rulePicture_) rulePicture_->removeFromParent();
    rulePicture_ = nullptr;
    onStartTouch();
}

void BabyChallenge::addRulePicture() {
    const Rule items = rule();
    if (items.empty()) return;
    rulePicture_ = add(Node::create());
    scene::place(rulePicture_, 50, kRuleY);
    // Centres the row on the parent node: three items stand at -72, 0 and 72, a single one at 0.
    // The early return for an empty rule keeps size() - 1 from wrapping.
    float x = -kRuleStep * float(items.size() - 1) / 2;
    for (const RuleItem& item : items) {
        Node* shown = nullptr;
        // A colour wins over a mark, and a mark over text, when an item sets more than one.
        if (item.colour > 0) {
            shown = rulePicture_->add(Sprite::create(scene::numbered("game582_rule", item.colour, ".png")));
        } else if (!item.mark.empty()) {
            shown = rulePicture_->add(Sprite::create(item.mark));
        } else {
            auto* label = rulePicture_->add(Label::createWithTTF(item.text, kFont, 64));
            label->setScale(0.7f);
            label->setTextColor(kReadyColour);
            shown = label;
        }
        shown->setPosition(x, 0);
        // Added after the item at the same point, so the strike lies over it.
        if (item.crossed) rulePicture_->add(Sprite::create("game582_rule_not.png"))->setPosition(x, 0);
        x += kRuleStep;
    }
}

void BabyChallenge::playAgain() {
    if (GameUtil::isEffectOpen) {
        audio().stopAllEffects();
        scene::clickSound();
    }
    director().replaceScene(freshScene(), Transition::fadeTR(1));
}

void BabyChallenge::keyback() {
    audio().stopAllEffects();
    scene::clickSound();
    unschedule(kUpdate);  // no ending during the transition
    // Eight levels to a page: level 8 gives 7 / 8 + 1 = 1, level 9 gives 8 / 8 + 1 = 2.
    director().replaceScene(routes::babySelect((level() - 1) / 8 + 1, true),
                            Transition::fadeDown(1));
}

void BabyChallenge::gameWin() {
    finished_ = true;
    won_ = true;
    audio().playEffect("game582_gamewin.mp3");
    addGameFinshSprite("game582_gamewin.png");
}

void BabyChallenge::gameFail() {
    finished_ = true;
    audio().playEffect("game582_gamefail.mp3");
    addGameFinshSprite("game582_gamefail.png");
}

void BabyChallenge::addGameFinshSprite(const char* picture) {
    scene::addSprite(this, "resultbg.png", 50, 50, 1);
    scene::addSprite(this, picture, 50, 62, 0.6f)->setSmooth(true);
    // Setting this pointer is what makes onTouchBegan() start answering the button.
    playAgain_ = scene::addSprite(this, "game582_playagain.png", 50, playAgainHeight(), 0.8f);
    playAgain_->setSmooth(true);
    for (Node* word : hiddenWhenFinished_) word->setVisible(false);
}

// Only the pointer is kept, so the word must stay alive until the result panel is shown.
void BabyChallenge::hideWhenFinished(Node* word) { hiddenWhenFinished_.push_back(word); }

void BabyChallenge::addBoomAnimation(float x, float y) {
    auto* boom = add(Sprite::create("game582_death1.png"));
    boom->setPosition(x, y);
    scene::designScale(boom, 1);
    std::vector<std::string> frames;
    for (int i = 1; i <= 6; ++i) frames.push_back(scene::numbered("game582_death", i, ".png"));
    // Six frames of 0.1 s, so the sprite removes itself after about 0.6 s.
    auto anim = Animation::fromFiles(frames, 0.1f, true);
    boom->run(act::sequence({act::animate(anim), act::removeSelf()}));
}

void BabyChallenge::pop(Sprite* balloon) {
    // Recorded at once because the hide action runs later. Entries are never taken out, so a
    // balloon made visible again still counts as popped.
    popping_.insert(balloon);
    addBoomAnimation(balloon->position().x, balloon->position().y);
    balloon->run(act::sequence({act::hide(), act::callback([this] { actionFinishCallback(); })}));
}

bool BabyChallenge::isPopped(const Node* balloon) const {
    return !balloon->isVisible() || popping_.count(balloon) != 0;
}

int BabyChallenge::range_random(int a, int b) { return scene::range_random(a, b); }

std::string BabyChallenge::balloonImage(int colour) {
    return scene::numbered("game582_ballon", colour, ".png");
}

void BabyChallenge::showTime(int ticks, bool red) {
    char text[32];
    std::snprintf(text, sizeof text, "%10.1f", double(ticks) / 10);
    readyLabel_->setString(text);
    readyLabel_->setTextColor(red ? kRed : colors::black);
}

void BabyChallenge::end(Verdict v) {
    // Verdict::Open matches neither test and leaves the game running.
    if (v == Verdict::Win) gameWin();
    if (v == Verdict::Fail) gameFail();
}

void BabyChallenge::countdown(int& remaining, int redBelow, Verdict whilePlaying,
                              Verdict atTimeUp) {
    // Decides on the value before the decrement: at 1 the label still shows 0.0, and the next
    // tick, finding 0, ends the game with atTimeUp. On that tick whilePlaying is ignored, even if
    // it is a win.
    const int old = remaining--;
    if (old <= 0)
        end(atTimeUp);
    else if (whilePlaying != Verdict::Open)
        end(whilePlaying);
    else
        showTime(remaining, remaining < redBelow);
}
