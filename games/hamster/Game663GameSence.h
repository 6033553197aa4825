#pragma once
// Whack-a-hamster: hamsters of several kinds pop out of nine holes; the child hits only the
// level's kind until the target score is reached. A decoy hit fails the level at once.
#include <deque>
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "games/hamster/Game663Tables.h"

class Game663GameSence : public engine::Layer {
public:
    /// The level being played, 1..9.
    static int id;
    static std::unique_ptr<engine::Scene> createScene(int id);
    static std::unique_ptr<Game663GameSence> create();
    bool init() override;
    const char* className() const override { return "Game663GameSence"; }

    void addHoles();
    /// Fresh play state and the level's row of the table.
    void initData(int level);
    /// One hamster of `kind` pops out of `hole` (1..9), ducks and hides.
    void playCangShuAnim(int hole, int kind);
    /// The hammer blow at (x, y).
    void playChuiZiAnim(float x, float y);
    /// A reward rises from (x, y), then flies to (toX, toY).
    void addPointAnimam(float x, float y, float toX, float toY);
    /// A wrong mark rises from (x, y), then flies to (toX, toY).
    void removePointAnimam(float x, float y, float toX, float toY);
    /// Shows "hits / target".
    void updateScore(int hits, int target);
    /// The panel with main and retry, and next after a success below the last level.
    void addResultSprites(bool success);
    /// The level after this one, never beyond the last.
    int getNextId() const;
    /// Back to the level select on this level's page.
    void keyback();

    // What the play state looks like (read by tests and tools).
    /// The hamsters on the board, newest first.
    const std::deque<engine::Sprite*>& hamsters() const { return hamsters_; }
    int hits() const { return hits_; }
    bool isGameOver() const { return gameOver_; }
    bool isSuccess() const { return success_; }
    const engine::Label* scoreLabel() const { return scoreLabel_; }

private:
    bool onTouchBegan(const engine::Touch& touch);
    void judge(engine::Sprite* hamster);
    void onTick(float dt);
    void spawn();
    void removeHiddenHamsters();
    void flyToScore(const std::string& file, float x, float y, float toX, float toY);
    void openLevel(int level);

    engine::Size winSize_;
    engine::Sprite* backBtn_ = nullptr;
    engine::Label* scoreLabel_ = nullptr;
    std::deque<engine::Sprite*> hamsters_;
    int tick_ = 0;
    int lastHole_ = 1;
    int finish_ = 0;  ///< highest passed level, read at creation
    int level_ = 1;
    int hits_ = 0;
    game663::LevelRow row_{};
    bool gameOver_ = false;
    bool success_ = false;
    int countdown_ = 5;  ///< ticks from the end to the result panel
    engine::Sprite* mainBtn_ = nullptr;
    engine::Sprite* retryBtn_ = nullptr;
    engine::Sprite* nextBtn_ = nullptr;
};
