/*
 * Runs one level of the hamster game from two inputs, a 0.1 s tick and touches. The static id
 * brings the chosen level into init, which loads that level's table row before the tick starts.
 * The tick plays the prompt, pops hamsters into hamsters_ and sweeps out the hidden ones; a touch
 * looks through the same list and passes the hamster it hits to judge. Judge changes the score or
 * sets gameOver_, after which the tick stops popping and counts down to the result panel.
 */
#include "games/hamster/Game663GameSence.h"

#include <algorithm>
#include <cstdio>

#include "app/GameUtil.h"
#include "app/InRange.h"
#include "app/Keys.h"
#include "app/Routes.h"
#include "app/SceneHelpers.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"

using namespace engine;
using namespace game663;

namespace {

constexpr const char* kTick = "tick";
// Ticks between two sweeps of hidden hamsters; at 0.1 s a tick that is 5 s.
constexpr int kCleanEvery = 50;
constexpr int kMarkZ = 1;  ///< the flying reward and wrong marks
constexpr int kLevelsPerPage = 9;

Sprite* addSmoothSprite(Node* parent, const std::string& file, float px, float py, float k) {
    auto* s = scene::addSprite(parent, file, px, py, k);
    s->setSmooth(true);
    return s;
}

// File name of one picture: kind 2, frame 3 gives "game663_anim2_3.png".
std::string hamsterFrame(int kind, int frame) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%d%s%d%s", "game663_anim", kind, "_", frame, ".png");
    return buf;
}

Animation hamsterFrames(int kind, std::initializer_list<int> frames, float delay) {
    std::vector<std::string> files;
    for (int f : frames) files.push_back(hamsterFrame(kind, f));
    return Animation::fromFiles(files, delay, false);
}

}  // namespace

int Game663GameSence::id = 1;

// The level is stored before create() because init takes no argument and reads it from id.
std::unique_ptr<Scene> Game663GameSence::createScene(int level) {
    id = level;
    return sceneWith(create());
}

std::unique_ptr<Game663GameSence> Game663GameSence::create() {
    return scene::createLayer<Game663GameSence>();
}

bool Game663GameSence::init() {
    if (!Layer::init()) return false;
    scene::seedRandom();
    if (GameUtil::isSoundOpen) scene::restartMusic("game663_bgmusic_game.mp3");

    // Every level indexes the table, so a level from outside is brought into range first.
    id = inRange(id, 1, kLevelCount, "Game663GameSence: level");
    winSize_ = director().windowSize();
    // 0 is a valid value here and means that no level is passed yet. Judge compares against this
    // copy, so it has to be read before play starts.
    finish_ = inRange(settings().getInt(prefs::finishGateIdGame663, 0), 0, kLevelCount,
                      "Game663GameSence: stored \"finishGateId_game663\"");

    scene::addSprite(this, "game663_gamebg.png", 50, 50, 1, -1);
    backBtn_ = scene::addSprite(this, "btn_fallback3.png", 93, 90, 1);
    auto* target = addSmoothSprite(this, "game663_target.png", 10, 93, 0.65f);
    target->setAnchor({1, 0.5f});

    scoreLabel_ = add(Label::createWithSystemFont("0/0", "Arial", 50));
    scoreLabel_->setAnchor({0, 0.5f});
    scene::place(scoreLabel_, 12, 92.5f, 0.5f);
    scoreLabel_->setTextColor(colors::black);
    // The target kind, picture and number, from the first frame: the prompt only says it.
    addSmoothSprite(this, scene::numbered("game663_goal", id, ".png"), 26, 92.5f, 0.6f);

    addHoles();
    // Must come after scoreLabel_ is built, since initData writes "0 / target" into it.
    initData(id);

    audio().playEffect("game663_ask.mp3");
    TouchListener touches;
    touches.began = [this](const Touch& t) { return onTouchBegan(t); };
    scene::listen(this, std::move(touches), [this] { keyback(); });
    schedule(kTick, 0.1f, [this](float dt) { onTick(dt); });
    return true;
}

void Game663GameSence::addHoles() {
    for (const Hole& h : kHoles) addSmoothSprite(this, "game663_hole.png", h.x, h.holeY, 0.85f);
}

// The level must already be within 1..9: it indexes the table unchecked. Level 3 reads kLevels[2],
// so it asks for 20 hits, pops every 10 ticks and draws kinds 2 to 3.
void Game663GameSence::initData(int level) {
    level_ = level;
    hits_ = 0;
    tick_ = 0;
    gameOver_ = false;
    success_ = false;
    countdown_ = 5;
    // Null means "not on screen"; the touch handler skips null buttons until the result panel
    // creates them.
    mainBtn_ = retryBtn_ = nextBtn_ = nullptr;
    lastHole_ = 1;
    row_ = kLevels[size_t(level - 1)];
    updateScore(0, row_.targetHits);
}

void Game663GameSence::updateScore(int hits, int target) {
    char text[32];
    std::snprintf(text, sizeof text, "%d%s%d", hits, " / ", target);
    scoreLabel_->setString(text);
}

void Game663GameSence::onTick(float) {
    ++tick_;
    if (gameOver_) {
        // True on a single tick: from 5 the count reaches 0 on the fifth tick after the end, about
        // 0.5 s, and then runs on below zero, so the panel is built once.
        if (--countdown_ == 0) addResultSprites(success_);
        return;
    }
    if (tick_ == kVoiceTick) audio().playEffect(scene::numbered("game663_", level_, ".mp3"));
    // Pops fall on multiples of the interval, not at a fixed distance from the prompt. With the
    // first pop allowed from tick 64, level 1 (interval 12) starts on tick 72 and level 9
    // (interval 4) on tick 64 itself.
    if (tick_ >= kTargetNamedTick && tick_ % row_.spawnInterval == 0) spawn();
    if (tick_ % kCleanEvery == 0) removeHiddenHamsters();
}

// The row's kind range must contain the level number, as each row of the table does; otherwise no
// target would come up and the level could not be won.
void Game663GameSence::spawn() {
    const int hole = scene::getNoRepeatRandonNum(lastHole_, 1, kHoleCount);
    lastHole_ = hole;
    const int kind = scene::range_random(row_.minKind, row_.maxKind);
    playCangShuAnim(hole, kind);
}

// Takes the node off the scene and its pointer out of the list in one step. Hamsters end their
// animation by hiding, not by removing themselves, because hamsters_ holds raw pointers that would
// otherwise dangle.
void Game663GameSence::removeHiddenHamsters() {
    std::erase_if(hamsters_, [](Sprite* h) {
        if (h->isVisible()) return false;
        h->removeFromParent();
        return true;
    });
}

void Game663GameSence::playCangShuAnim(int hole, int kind) {
    const Hole& h = kHoles[size_t(hole - 1)];
    auto* hamster = addSmoothSprite(this, hamsterFrame(kind, 1), h.x, h.hamsterY, 0.85f);
    // The tag carries the kind to judge, which compares it with the level number.
    hamster->setTag(kind);
    hamster->run(act::sequence({act::animate(hamsterFrames(kind, {1, 2, 3}, row_.frameDelay)),
                                act::delay(row_.stayTime),
                                act::animate(hamsterFrames(kind, {3, 2, 1}, row_.frameDelay)),
                                act::hide()}));
    // Added at the front, so a touch where two hamsters overlap finds the newer one first.
    hamsters_.push_front(hamster);
}

// The hammer removes itself after its two frames, so no member keeps a pointer to it.
void Game663GameSence::playChuiZiAnim(float x, float y) {
    auto hammer = Sprite::create("game663_chuizi_anim1.png");
    hammer->setPosition(x, y);
    scene::designScale(hammer.get(), 0.85f);
    hammer->setSmooth(true);
    auto blow = Animation::fromFiles({"game663_chuizi_anim1.png", "game663_chuizi_anim2.png"},
                                     0.1f, false);
    add(std::move(hammer))->run(act::sequence({act::animate(blow), act::removeSelf()}));
}

void Game663GameSence::addPointAnimam(float x, float y, float toX, float toY) {
    flyToScore(scene::numbered("game663_cool", scene::range_random(1, 4), ".png"), x, y, toX, toY);
}

void Game663GameSence::removePointAnimam(float x, float y, float toX, float toY) {
    flyToScore("game663_wrong.png", x, y, toX, toY);
}

// The mark rises 50 units in 1 s and reaches the score 0.5 s later. That 1.5 s outlasts the
// roughly 0.5 s before the result panel, hence the raised z.
void Game663GameSence::flyToScore(const std::string& file, float x, float y, float toX,
                                  float toY) {
    auto mark = Sprite::create(file);
    mark->setAnchor({0.5f, 0});
    mark->setPosition(x, y);
    scene::designScale(mark.get(), 0.75f);
    mark->setSmooth(true);
    // Over the result panel, which comes while the last mark is still on its way.
    add(std::move(mark), kMarkZ)
        ->run(act::sequence({act::moveTo(1.0f, {x, y + 50}), act::moveTo(0.5f, {toX, toY}),
                             act::removeSelf()}));
}

void Game663GameSence::addResultSprites(bool success) {
    addSmoothSprite(this, success ? "game663_result_success.png" : "game663_result_fail.png", 50,
                    50, 1);
    mainBtn_ = addSmoothSprite(this, "game663_main.png", 35, 30, 1);
    retryBtn_ = addSmoothSprite(this, "game663_retry.png", 50, 30, 1);
    // After a failure or on the last level nextBtn_ stays null, and the touch handler passes over
    // it.
    if (success && level_ < kLevelCount)
        nextBtn_ = addSmoothSprite(this, "game663_start.png", 65, 30, 1);
}

int Game663GameSence::getNextId() const { return std::min(id + 1, kLevelCount); }

void Game663GameSence::keyback() {
    scene::clickSound();
    // Nine levels share a page: level 9 gives (9 - 1) / 9 + 1 = page 1, and a level 10 would give
    // page 2.
    director().replaceScene(routes::hamsterSelect((id - 1) / kLevelsPerPage + 1, true),
                            Transition::fadeDown(1));
}

void Game663GameSence::openLevel(int level) {
    if (GameUtil::isSoundOpen) {
        audio().stopAllEffects();
        scene::clickSound();
    }
    // createScene overwrites the static id while this scene still exists; judge therefore works
    // with level_, this scene's own copy.
    director().replaceScene(createScene(level), Transition::rotoZoom(1));
}

bool Game663GameSence::onTouchBegan(const Touch& touch) {
    const Vec2 p = touch.location;
    auto hit = [p](const Node* button) { return button && scene::hitVisible(button, p); };
    // Buttons are tested before hamsters, so a touch on a button does not also strike a hamster
    // behind it.
    if (hit(backBtn_) || hit(mainBtn_)) {
        keyback();
    } else if (hit(retryBtn_)) {
        openLevel(id);
    } else if (hit(nextBtn_)) {
        openLevel(getNextId());
    } else {
        // Judging goes on after the end, as long as a hamster is still up.
        auto it = std::find_if(hamsters_.begin(), hamsters_.end(),
                               [&](const Sprite* h) { return scene::hitVisible(h, p); });
        if (it != hamsters_.end()) judge(*it);
    }
    return true;
}

void Game663GameSence::judge(Sprite* hamster) {
    const Vec2 at = hamster->position();
    const Vec2 score = scoreLabel_->position();
    playChuiZiAnim(at.x, at.y);
    hamster->run(act::sequence({act::delay(0.06f), act::hide()}));
    if (hamster->tag() == level_) {
        ++hits_;
        addPointAnimam(at.x, at.y, score.x, score.y);
        updateScore(hits_, row_.targetHits);
        // hits_ grows by one at a time, so equality holds for one hit per level; on level 1 that
        // is the tenth. Later hits take the other branch and do not store the win again.
        if (hits_ == row_.targetHits) {
            gameOver_ = success_ = true;
            // The stored progress only rises: with 5 stored, winning level 3 writes nothing and
            // winning level 6 writes 6.
            if (finish_ < level_) settings().setInt(prefs::finishGateIdGame663, level_);
            audio().playEffect("game663_game_success.mp3");
        } else {
            audio().playEffect("game663_right.mp3");
        }
    } else {
        removePointAnimam(at.x, at.y, score.x, score.y);
        audio().playEffect("game663_game_fail.mp3");
        gameOver_ = true;
        success_ = false;
    }
}
