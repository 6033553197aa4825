#pragma once
#include "select/LevelSelectScene.h"

/// Level select of the baby family: sixteen challenges on two pages of eight, page marks,
/// and page turns that wrap round and keep the music playing.
class Game582GateSence : public LevelSelectScene<Game582GateSence> {
public:
    static inline bool isChaneBgMusic = true;
    static std::unique_ptr<engine::Scene> createScene(int page, bool changeMusic) {
        isChaneBgMusic = changeMusic;
        return sceneAt(page);
    }
    Game582GateSence();
    const char* className() const override { return "Game582GateSence"; }

    /// One mark per page, the current page's selected.
    void addPageIcon(int current, int count);
    /// The challenge a level opens (null outside 1 to 16).
    static SceneMaker levelScene(int level);

private:
    std::string iconImage(int level) const override;
    void decorateIcon(engine::Sprite* icon, int level, engine::Vec2 at) override;
    void addPageMarks() override { addPageIcon(curentPageNo, pageCount()); }
    void iconTouched(int level) override;
};
