#pragma once
// The bomb-wire quiz: one level of a run of 300. The child cuts the three wires of the wrong
// answers before the countdown ends; the right answer's wire or a time-out sets the bomb off.
// GameSence516.cpp builds the level and runs its countdown, GameSence516Field.cpp the answers,
// wires and bomb, GameSence516Result.cpp the life change and the result screen.
#include <map>
#include <memory>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextStore.h"
#include "games/quiz/QuizSpeech.h"

class GameSence516 : public engine::Layer {
public:
    /// The level, 1 ... 300.
    static int id;
    /// The level starts a new run (level 1) or was reached with the result's next button.
    static bool isNew;

    static std::unique_ptr<engine::Scene> createScene(int id, bool isNew);
    static std::unique_ptr<GameSence516> create();
    bool init() override;
    const char* className() const override { return "GameSence516"; }

    // --- the level ---------------------------------------------------------------------------
    /// Draws and stores a new question order.
    void initAllGateQuestionId();
    /// The question of this level from the stored order. An order that has no entry for this
    /// level (lost or cut short) is replaced by a new one first.
    int getThisGateQuestionId();
    /// Heads-up display, bomb, countdown, answers, wires, question and bonus sign; the
    /// countdown runs from here on.
    void startGame();
    void updateTimeLabel();
    void updateLifeLabel();
    /// Click, then page 1 of the quiz level select; the level is neither won nor lost.
    void keyback();

    // --- answers, wires and bomb -------------------------------------------------------------
    void addAnswerBgAndLabel();
    /// The four rotated, pulsing wires, all intact.
    void addLine();
    bool isAnswerRight(int n) const;
    /// Shows wire n cut and stops its pulse (nothing if it is cut already).
    void changeLineToCutState(int n);
    /// More than two wires cut.
    bool isGamwWin() const;
    /// Hides the wires, panels, answer texts, bomb and countdown.
    void hiddenAll();
    /// The explosion: its sound, the field hidden, the seven splash frames.
    void boon();
    void boonCallback(engine::Node* splash);

    // --- end of the level --------------------------------------------------------------------
    /// The rising +1 / 0 / −1 sign; the result follows when it has faded.
    void showLifeChangeAnim(bool won);
    void showLifeChangeAnimCallback(engine::Node* sign);
    /// Finish, success, over or fail: sound, panel, numbers, saved values and the button.
    void showResult(bool won);

private:
    bool onTouchBegan(const engine::Touch& touch);
    void countdownStep(float dt);
    void touchLine(engine::Vec2 p);
    /// The right wire cut or the time out: the bomb goes off and a life is lost.
    void loseLevel();
    void touchResultButton();
    /// The question again, then each wire's colour and answer.
    void touchSpeaker();
    /// Stops the countdown and opens page 1 of the quiz level select.
    void leave();
    engine::Label* addLabel(const std::string& text, float size, float px, float py, float k,
                            engine::Color3B color, int z = 0);
    void addResultNumber(int value, float px, float py, engine::Color3B color);

    engine::Size winSize_;
    engine::TextStore* texts_ = nullptr;
    engine::Sprite* backBtn_ = nullptr;
    bool isOver_ = false;     ///< the level is decided
    bool isStarted_ = false;  ///< the field is up and the countdown runs
    int secondsLeft_ = 0;
    engine::Label* timeLabel_ = nullptr;
    int questionId_ = 1;
    int best_ = 0;
    int lives_ = 0;
    engine::Label* lifeLabel_ = nullptr;
    engine::Sprite* tipSprite_ = nullptr;
    engine::Sprite* bomb_ = nullptr;
    std::map<int, engine::Sprite*> answerBgs_;
    std::map<int, engine::Label*> answerLabels_;
    std::map<int, engine::Sprite*> lines_;
    std::map<int, int> lineStates_;  ///< 0 intact, 1 cut
    engine::Sprite* resultBtn_ = nullptr;
    bool isBonus_ = false;  ///< winning this level adds a life
    std::unique_ptr<quiz::QuizSpeech> speech_;
    engine::Sprite* speakerBtn_ = nullptr;
};
