#pragma once
// The frame the four level-select scenes share: background, back button, one page of level
// icons, page buttons, swipes and the order in which a finished touch is answered. Each
// family's class describes itself with a Frame and adds what is its own (icon images,
// labels, locks, page marks, what an icon opens).
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/SceneHelpers.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "select/Page.h"

class LevelSelectLayer : public engine::Layer {
public:
    /// `createScene(level)` of a play scene.
    using SceneMaker = std::unique_ptr<engine::Scene> (*)(int level);

    bool init() override;
    /// Back to the family list at the stored family.
    void keyback();
    /// Previous page, the last page before page 1.
    int getPrevPageNo() const;
    /// Next page, page 1 after the last.
    int getNextPageNo() const;
    int pageCount() const { return pageCount_; }
    /// The level icons of the page, in the order they were added (the hit-test order).
    const std::vector<engine::Sprite*>& icons() const { return icons_; }

protected:
    /// How a family turns its pages.
    enum class Paging {
        None,     ///< no swipes and no page buttons
        Wrap,     ///< both page buttons always; turning past an end wraps round
        Bounded,  ///< a page button only toward a page that exists; past an end "ef_wrong.mp3"
    };
    struct PageButtons {
        const char* prev = nullptr;
        const char* next = nullptr;
        engine::Vec2 prevAt, nextAt;  ///< percent
    };
    struct Frame {
        const char* background;
        const char* backButton;
        engine::Transition backTransition;
        const char* music;  ///< null: stop any music and start none
        bool* changeMusic;  ///< the class's change-music flag; null when it has none
        const char* pageKey;  ///< setting written with the page at creation, or null
        int levelCount;
        int levelsPerPage;
        std::span<const engine::Vec2> grid;  ///< icon positions in percent, by place on the page
        float iconScale;
        int iconZ;
        bool iconSmooth;
        Paging paging;
        PageButtons buttons;
        /// The same class on another page, keeping the music playing.
        std::unique_ptr<engine::Scene> (*sceneOnPage)(int page);
        /// The package of the page that brings the family's files (Files::hasPackage).
        const char* package = nullptr;
    };

    LevelSelectLayer(Frame frame, int& curentPageNo);

    /// Lays out the current page: icons, page buttons, page marks.
    void initCurrentPageObj();
    /// Adds the icon of `level` at place `c` (1-based) on the page and appends it to the list.
    engine::Sprite* addSpriteIcon(int c, int level);

    virtual std::string iconImage(int level) const = 0;
    /// Labels and pulses that go with an icon placed at `at` percent.
    virtual void decorateIcon(engine::Sprite* icon, int level, engine::Vec2 at);
    virtual void addPageMarks() {}
    virtual void iconTouched(int level) = 0;

    /// Click, then the play scene `make(args...)` through split columns. A family whose play
    /// scenes are not in the build yet passes null: the touch then does nothing.
    template <class Make, class... Args>
    void openPlayScene(Make make, int level, Args... args) {
        if (!make) {
            engine::logInfo(std::string(className()) + ": level " + std::to_string(level) +
                            " has no play scene in this build");
            return;
        }
        scene::clickSound();
        engine::director().replaceScene(make(args...), engine::Transition::splitCols(1));
    }
    float width() const { return w_; }

private:
    void build();
    void startMusic();
    void addPageButtons(const Page& page);
    void touchEnded(engine::Vec2 p);
    void turnPage(bool forward);

    Frame frame_;
    int& page_;
    float w_ = 0;
    float touchStartX_ = 0;
    int pageCount_ = 1;
    engine::Sprite* backButton_ = nullptr;
    engine::Sprite* prevButton_ = nullptr;
    engine::Sprite* nextButton_ = nullptr;
    std::vector<engine::Sprite*> icons_;
};
