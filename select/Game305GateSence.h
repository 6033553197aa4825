#pragma once
#include "select/LevelSelectLayer.h"

/// Level select of the instrument family: one page of four instruments, no music.
class Game305GateSence : public LevelSelectLayer {
public:
    static int curentPageNo;
    static std::unique_ptr<engine::Scene> createScene(int page);
    static std::unique_ptr<Game305GateSence> create();
    Game305GateSence();
    const char* className() const override { return "Game305GateSence"; }

    /// The instrument a level opens; null while its play scene is not in the build.
    static SceneMaker levelScene(int level);

private:
    std::string iconImage(int level) const override;
    void iconTouched(int level) override;
};
