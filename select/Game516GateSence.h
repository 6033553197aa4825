#pragma once
#include "select/LevelSelectScene.h"

/// Level select of the quiz: a new-game button and a continue button.
class Game516GateSence : public LevelSelectScene<Game516GateSence> {
public:
    static inline bool isChaneBgMusic = true;
    static std::unique_ptr<engine::Scene> createScene(int page, bool changeMusic) {
        isChaneBgMusic = changeMusic;
        return sceneAt(page);
    }
    Game516GateSence();
    const char* className() const override { return "Game516GateSence"; }

    /// How a quiz button starts the quiz: `GameSence516::createScene(level, isNew)`.
    struct QuizStart {
        int level;
        bool isNew;
        bool operator==(const QuizStart&) const = default;
    };
    /// Icon 1 starts a new run; icon 2 continues after the stored level `finish` (a new run
    /// when nothing is stored), never beyond the last level.
    static QuizStart startOf(int icon, int finish);
    /// `GameSence516::createScene(id, isNew)`.
    using QuizScene = std::unique_ptr<engine::Scene> (*)(int id, bool isNew);
    static QuizScene quizScene();
    /// The stored progress read at creation, in 0..300.
    int finish() const { return finish_; }

private:
    std::string iconImage(int level) const override;
    void decorateIcon(engine::Sprite* icon, int level, engine::Vec2 at) override;
    void iconTouched(int level) override;

    int finish_;
};
