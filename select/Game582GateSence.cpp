#include "select/Game582GateSence.h"

#include "app/Keys.h"
#include "engine/Label.h"
#include "games/baby/GameSence582.h"
#include "games/baby/GameSence582_2.h"
#include "games/baby/GameSence582_3.h"
#include "games/baby/GameSence582_4.h"
#include "games/baby/GameSence582_5.h"
#include "games/baby/GameSence582_6.h"
#include "games/baby/GameSence582_7.h"
#include "games/baby/GameSence582_8.h"
#include "games/baby/GameSence582_9.h"
#include "games/baby/GameSence582_10.h"
#include "games/baby/GameSence582_11.h"
#include "games/baby/GameSence582_12.h"
#include "games/baby/GameSence582_13.h"
#include "games/baby/GameSence582_14.h"
#include "games/baby/GameSence582_15.h"
#include "games/baby/GameSence582_16.h"

using namespace engine;

namespace {

constexpr Vec2 kGrid[] = {{13, 60}, {38, 60}, {63, 60}, {88, 60},
                          {13, 30}, {38, 30}, {63, 30}, {88, 30}};

// Level n opens kLevelScenes[n - 1] (levels 1-8 are challenges 9-16, levels 9-16 are 1-8).
constexpr LevelSelectLayer::SceneMaker kLevelScenes[16] = {
    &GameSence582_9::createScene,   // 1
    &GameSence582_10::createScene,  // 2
    &GameSence582_11::createScene,  // 3
    &GameSence582_12::createScene,  // 4
    &GameSence582_13::createScene,  // 5
    &GameSence582_14::createScene,  // 6
    &GameSence582_15::createScene,  // 7
    &GameSence582_16::createScene,  // 8
    &GameSence582::createScene,     // 9
    &GameSence582_2::createScene,   // 10
    &GameSence582_3::createScene,   // 11
    &GameSence582_4::createScene,   // 12
    &GameSence582_5::createScene,   // 13
    &GameSence582_6::createScene,   // 14
    &GameSence582_7::createScene,   // 15
    &GameSence582_8::createScene,   // 16
};

}  // namespace

Game582GateSence::Game582GateSence()
    : LevelSelectScene(
          {.background = "game582_gatebg.png",
           .backButton = "btn_fallback2.png",
           .backTransition = Transition::flipX(1),
           .music = "bgmusic_game582_gate.mp3",
           .changeMusic = &isChaneBgMusic,
           .pageKey = prefs::pageNoGame582,
           .levelCount = 16,
           .levelsPerPage = 8,
           .grid = kGrid,
           .iconScale = 0.8f,
           .iconZ = 0,
           .iconSmooth = true,
           .paging = Paging::Wrap,
           .buttons = {"gamebaby_btn_prev.png", "gamebaby_btn_next.png", {7, 10}, {93, 10}},
           .sceneOnPage = [](int page) { return createScene(page, false); }},
          curentPageNo) {}

std::string Game582GateSence::iconImage(int level) const {
    return scene::numbered("game582_gate", level, ".png");
}

void Game582GateSence::decorateIcon(Sprite*, int level, Vec2 at) {
    auto* label = add(Label::createWithSystemFont(std::to_string(level), "Arial", 40));
    label->setTextColor(colors::white);
    scene::place(label, at.x, at.y - 10, 0.5f);
}

void Game582GateSence::addPageIcon(int current, int count) {
    for (int i = 1; i <= count; ++i) {
        const char* mark = i == current ? "ball_selected2.png" : "ball.png";
        scene::addSprite(this, mark, 47 + 6.0f * float(i - 1), 10, 0.5f);
    }
}

LevelSelectLayer::SceneMaker Game582GateSence::levelScene(int level) {
    return level >= 1 && level <= 16 ? kLevelScenes[level - 1] : nullptr;
}

void Game582GateSence::iconTouched(int level) { openPlayScene(levelScene(level), level, level); }
