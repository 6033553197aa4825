#pragma once
// The frame every baby challenge (family 582) plays in: background, back button, the swaying
// ready prompt that becomes the timer label, the start touch, the 0.1 s tick, the two endings
// with their result panel and play-again button, the pop, and the way back to the level
// select. The sixteen challenge classes add only their own objects and rules.
//
// Adding a challenge (see GameSence582_2 for a small one):
//   class GameSence582_N : public ChallengeScene<GameSence582_N> {   // ChallengeScene.h
//   public:
//       GameSence582_N() : ChallengeScene(N) {}     // N picks the ask sound
//       const char* className() const override { return "GameSence582_N"; }
//   private:
//       void addObjects() override;                 // creation, after the ready label
//       void tick() override;                       // every 0.1 s while playing
//       void playTouch(engine::Vec2 p) override;    // touches after the start, before the end
//   };
// Optional hooks: onStartTouch (extra start-touch steps), actionFinishCallback (end of a
// pop), playAgainHeight (where the play-again button sits). Values drawn at random "at
// creation" are drawn at the top of addObjects: the seed is set just before it and nothing in
// between draws. Helpers for the rules: pop, countdown, showTime, gameWin / gameFail,
// balloonImage; BalloonList keeps balloons in creation order. Open the class from its level
// in select/Game582GateSence.cpp; tests/baby/BabyHarness.h plays a challenge headless.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextStore.h"

/// One thing a challenge's rule is about, shown on the ready screen so that a child with the
/// sound off sees what counts: a balloon of a colour (1 to 7), a number or word, or a mark
/// (the tick or cross picture); `crossed` strikes it out, "not this one".
struct RuleItem {
    int colour = 0;
    std::string text;
    std::string mark;
    bool crossed = false;
};
using Rule = std::vector<RuleItem>;

class BabyChallenge : public engine::Layer {
public:
    bool init() override;

    /// Back to the level select on the page of this level: effects stop, click, no more
    /// ticks, fade-down.
    void keyback();
    void gameWin();
    void gameFail();
    /// The result panel with `picture` (the win or fail image) and the play-again button.
    void addGameFinshSprite(const char* picture);
    /// The six-frame pop animation centred at the layer point (x, y); it removes itself.
    void addBoomAnimation(float x, float y);
    /// Called (through an action) one frame after a pop, when the balloon has been hidden.
    virtual void actionFinishCallback() {}
    int range_random(int a, int b);

    bool isStarted() const { return started_; }
    bool isFinished() const { return finished_; }
    bool isWon() const { return won_; }
    /// The ready prompt, the timer label after the start touch.
    engine::Label* timerLabel() const { return readyLabel_; }
    engine::Sprite* backButton() const { return backButton_; }
    /// Null until the result panel is shown.
    engine::Sprite* playAgainButton() const { return playAgain_; }
    /// The rule's picture on the ready screen; null from the start touch on.
    const engine::Node* rulePicture() const { return rulePicture_; }
    /// What counts in this challenge, left to right.
    virtual Rule rule() const = 0;

    /// "game582_ballon" + colour + ".png" (colours 1 to 7).
    static std::string balloonImage(int colour);

protected:
    /// `challenge` is the challenge number 1 to 16 (its ask sound).
    explicit BabyChallenge(int challenge) : challenge_(challenge) {}

    /// Adds the challenge's objects (creation step between the ready label and the ask sound).
    virtual void addObjects() = 0;
    /// The challenge's tick rule; only called while started and not finished.
    virtual void tick() = 0;
    /// A touch that is neither the start touch nor on the back or play-again button, before
    /// the end. `p` is in the layer's coordinates.
    virtual void playTouch(engine::Vec2 p) = 0;
    /// Extra steps of the start touch, after the frame's.
    virtual void onStartTouch() {}

    static RuleItem ruleBalloon(int colour, bool crossed = false) { return {colour, "", "", crossed}; }
    static RuleItem ruleText(std::string text) { return {0, std::move(text), "", false}; }
    static RuleItem ruleTick() { return {0, "", "game582_rule_yes.png", false}; }
    static RuleItem ruleCross() { return {0, "", "game582_rule_no.png", false}; }
    /// Height in percent of the play-again button.
    virtual float playAgainHeight() const { return 30; }

    /// The level number in the class's static `id` and a fresh scene of the same class
    /// (ChallengeScene provides both).
    virtual int level() const = 0;
    virtual std::unique_ptr<engine::Scene> freshScene() const = 0;

    /// Pop animation at the balloon, then hide it and call actionFinishCallback, both on the
    /// next frame. The balloon stays in the tree.
    void pop(engine::Sprite* balloon);
    /// Hidden, or popped by a touch of this frame and hidden on the next: a second finger in
    /// the same frame must not pop (and count) it again.
    bool isPopped(const engine::Node* balloon) const;
    /// A large dark word of the play (the overlay cannot dim it) that would stand on the result
    /// or its play-again button: hidden when the result shows.
    void hideWhenFinished(engine::Node* word);
    /// `ticks` / 10 with "%10.1f" in the timer label, red (244, 39, 68) or black.
    void showTime(int ticks, bool red);

    enum class Verdict { Open, Win, Fail };
    void end(Verdict v);
    /// One tick of a countdown: lowers `remaining`. While time was left (the old value above
    /// 0) a verdict other than Open ends the game, and Open shows remaining / 10, red below
    /// `redBelow`. Once the time is up `atTimeUp` ends it.
    void countdown(int& remaining, int redBelow, Verdict whilePlaying, Verdict atTimeUp);

    /// The localized texts (the ready prompt, the colour words of later challenges).
    const engine::TextStore* texts_ = nullptr;

private:
    bool onTouchBegan(const engine::Touch& touch);
    void startTouch();
    void addRulePicture();
    void playAgain();

    int challenge_;
    engine::Sprite* backButton_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
    bool won_ = false;
    engine::Label* readyLabel_ = nullptr;
    engine::Sprite* playAgain_ = nullptr;
    engine::Node* rulePicture_ = nullptr;
    std::vector<engine::Node*> hiddenWhenFinished_;
    std::unordered_set<const engine::Node*> popping_;
};
