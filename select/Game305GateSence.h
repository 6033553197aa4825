#pragma once
#include "select/LevelSelectScene.h"

/// Level select of the instrument family: one page of four instruments, no music.
class Game305GateSence : public LevelSelectScene<Game305GateSence> {
public:
    static std::unique_ptr<engine::Scene> createScene(int page) { return sceneAt(page); }
    Game305GateSence();
    const char* className() const override { return "Game305GateSence"; }

    /// The instrument a level opens; null while its play scene is not in the build.
    static SceneMaker levelScene(int level);

private:
    std::string iconImage(int level) const override;
    void iconTouched(int level) override;
};
