#pragma once
#include "select/LevelSelectScene.h"

/// Level select of whack-a-hamster: nine levels on one page, each open once the level before
/// it is passed; the next level to play pulses.
class Game663GateSence : public LevelSelectScene<Game663GateSence> {
public:
    static inline bool changeBgMusic = true;
    static std::unique_ptr<engine::Scene> createScene(int page, bool changeMusic) {
        changeBgMusic = changeMusic;
        return sceneAt(page);
    }
    Game663GateSence();
    const char* className() const override { return "Game663GateSence"; }

    /// Levels above the highest passed one + 1 are locked.
    bool isLocked(int level) const { return level > finish_ + 1; }
    /// The play scene a level opens; null while it is not in the build.
    static SceneMaker levelScene(int level);
    /// The highest passed level read at creation, in 0..9.
    int finish() const { return finish_; }

private:
    std::string iconImage(int level) const override;
    void decorateIcon(engine::Sprite* icon, int level, engine::Vec2 at) override;
    void iconTouched(int level) override;

    int finish_;
};
