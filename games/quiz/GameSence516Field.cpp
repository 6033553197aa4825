// The playing field of a quiz level: answer panels and texts, the wires to the bomb, cutting
// them, and the explosion.
#include <string>
#include <vector>

#include "app/SceneHelpers.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "games/quiz/GameSence516.h"
#include "games/quiz/QuizQuestions.h"

using namespace engine;

namespace {

// Answer n = 1 ... 4 (A ... D): its panel, and the wire from the bomb towards it.
struct AnswerSlot {
    Vec2 panel;  ///< percent; the text sits 2 percent to the right of it
    Vec2 line;   ///< percent
    float lineRotation;
    char letter;
};
constexpr AnswerSlot kSlots[] = {{{25, 75}, {40, 66}, 40, 'A'},
                                 {{75, 75}, {63, 66}, 145, 'B'},
                                 {{25, 25}, {36, 35}, 145, 'C'},
                                 {{75, 25}, {63, 35}, 30, 'D'}};
constexpr int kAnswers = 4;

// n counts from 1 and is not checked; anything outside 1 to 4 reads past the table.
const AnswerSlot& slot(int n) { return kSlots[n - 1]; }

}  // namespace

void GameSence516::addAnswerBgAndLabel() {
    for (int n = 1; n <= kAnswers; ++n) {
        const AnswerSlot& s = slot(n);
        auto* panel = scene::addSprite(this, scene::numbered("game516_answerbg_", n, ".png"),
                                       s.panel.x, s.panel.y, 0.8f, 2);
        panel->setSmooth(true);
        panel->setTag(n);
        answerBgs_[n] = panel;

        // The text key joins letter and question: answer B of question 12 is "game516_answerB_12".
        const std::string key = std::string("game516_answer") + s.letter + "_";
        auto* text = addLabel(texts_->get(scene::numbered(key, questionId_, "")), 50, s.panel.x + 2,
                              s.panel.y, 0.5f, colors::black, 2);
        text->setTag(n);
        answerLabels_[n] = text;
    }
}

// Wires lie at z 1, below the panels and the bomb at 2; the explosion comes at 3, over them all.
void GameSence516::addLine() {
    for (int n = 1; n <= kAnswers; ++n) {
        const AnswerSlot& s = slot(n);
        auto* line = scene::addSprite(this, scene::numbered("game516_line_", n, ".png"), s.line.x,
                                      s.line.y, 1, 1);
        line->setSmooth(true);
        line->setTag(n);
        line->setRotation(s.lineRotation);
        scene::scaleBigToSmallRepeat(line);
        lines_[n] = line;
        lineStates_[n] = 0;
    }
}

bool GameSence516::isAnswerRight(int n) const { return n == quiz::rightAnswerOf(questionId_); }

void GameSence516::changeLineToCutState(int n) {
    if (lineStates_[n] == 1) return;
    Sprite* line = lines_[n];
    line->setTexture(scene::numbered("game516_cutline_", n, ".png"));
    line->stopAllActions();
    lineStates_[n] = 1;
}

// Three cut wires win. The right answer's wire is never marked as cut, because touching it loses
// the level at once, so the three are the wrong ones.
bool GameSence516::isGamwWin() const {
    int cut = 0;
    for (const auto& [n, state] : lineStates_) cut += state == 1;
    return cut > 2;
}

// One touch acts on one wire at most: where the boxes of rotated wires overlap, the lowest number
// takes it.
void GameSence516::touchLine(Vec2 p) {
    if (!isStarted_ || isOver_) return;
    for (const auto& [n, line] : lines_) {
        if (!line->sceneBoundingBox().contains(p)) continue;
        speech_->stop();  // never over the cut's sound
        // Touching a wire that is already cut costs nothing but the sound.
        if (lineStates_[n] == 1) {
            audio().playEffect("game516_wrong.mp3");
        } else if (isAnswerRight(n)) {
            loseLevel();
        } else {
            audio().playEffect("game516_right.mp3");
            changeLineToCutState(n);
            if (isGamwWin()) {
                // Set before the sign starts to rise, so that neither the countdown nor another
                // touch can decide the level again.
                isOver_ = true;
                showLifeChangeAnim(true);
            }
        }
        return;
    }
}

void GameSence516::loseLevel() {
    // Needed for the time-out, which does not pass through touchLine and may come while the
    // question is being spoken.
    speech_->stop();
    isOver_ = true;
    boon();
    showLifeChangeAnim(false);
}

// The nodes are hidden, not removed, so the pointers in the maps stay usable. A hidden speaker
// button is also skipped by the touch handler.
void GameSence516::hiddenAll() {
    for (auto& [n, line] : lines_) line->setVisible(false);
    for (auto& [n, panel] : answerBgs_) panel->setVisible(false);
    for (auto& [n, text] : answerLabels_) text->setVisible(false);
    bomb_->setVisible(false);
    timeLabel_->setVisible(false);
    speakerBtn_->setVisible(false);
}

// Seven frames of 0.25 s make 1.75 s. The call returns at once, so in loseLevel the life sign
// starts together with the explosion.
void GameSence516::boon() {
    audio().playEffect("game516_boon.mp3");
    hiddenAll();
    auto* splash =
        scene::addSprite(this, scene::numbered("game516_splash_", 1, ".png"), 50, 50, 1, 3);
    splash->setSmooth(true);
    std::vector<std::string> frames;
    for (int n = 1; n <= 7; ++n) frames.push_back(scene::numbered("game516_splash_", n, ".png"));
    splash->run(act::sequence({act::animate(Animation::fromFiles(frames, 0.25f, false)),
                               act::callback([this](Node* node) { boonCallback(node); })}));
}

// The splash arrives as the argument, so no member has to remember it.
void GameSence516::boonCallback(Node* splash) { splash->removeFromParent(); }
