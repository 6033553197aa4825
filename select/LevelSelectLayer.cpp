/*
 * Runs a level-select scene from a Frame: it puts up one page of icons and answers touches on it.
 * init calls build at once when the family's package is there or none is named, else hands it to
 * the package wait as a callback. build settles the music and the page number, then adds the
 * sprites and the touch listener. Touches lead to turnPage, iconTouched or keyback. A page turn
 * replaces the whole scene instead of laying out this one again.
 */
#include "select/LevelSelectLayer.h"

#include "app/GameUtil.h"
#include "app/InRange.h"
#include "app/Keys.h"
#include "app/Routes.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "select/PackageWait.h"

using namespace engine;

namespace {

// Width of the page-number window handed to the pagination model; no scene shows it.
constexpr int kScopeSize = 10;

// Null counts as a miss: a page button that was not made stays null.
bool hit(const Sprite* node, Vec2 p) { return node && node->sceneBoundingBox().contains(p); }

}  // namespace

// page_ refers to the caller's variable, so the range check in build changes that too. The
// variable must outlive the layer, and so must the array behind the frame's grid.
LevelSelectLayer::LevelSelectLayer(Frame frame, int& curentPageNo)
    : frame_(frame), page_(curentPageNo) {}

bool LevelSelectLayer::init() {
    if (!Layer::init()) return false;
    scene::seedRandom();
    if (frame_.package && !files().hasPackage(frame_.package))
        scene::waitForPackage(this, frame_.package, [this] { keyback(); }, [this] { build(); });
    else
        build();
    return true;
}

void LevelSelectLayer::build() {
    startMusic();
    // Set before the icons are added, since a decorateIcon override may read width().
    w_ = director().windowSize().width;
    // Callers pass pages of this scene, but stored pages are outside input.
    const int pages = Page(1, frame_.levelCount, frame_.levelsPerPage, kScopeSize).getPageCount();
    // A stored page 5 of a two-page scene becomes 2, and 2 is what gets stored.
    page_ = inRange(page_, 1, pages, std::string(className()) + ": page");
    if (frame_.pageKey) settings().setInt(frame_.pageKey, page_);

    scene::addSprite(this, frame_.background, 50, 50, 1, -1);
    backButton_ = scene::addSprite(this, frame_.backButton, 93, 90);
    initCurrentPageObj();

    TouchListener touches;
    touches.began = [this](const Touch& t) {
        touchStartX_ = t.location.x;
        return true;
    };
    touches.ended = [this](const Touch& t) { touchEnded(t.location); };
    scene::listen(this, std::move(touches), [this] { keyback(); });
}

void LevelSelectLayer::startMusic() {
    if (!frame_.music) {
        scene::stopMusicIfPlaying();
        return;
    }
    if (GameUtil::isSoundOpen && *frame_.changeMusic) scene::restartMusic(frame_.music);
}

void LevelSelectLayer::initCurrentPageObj() {
    const Page page(page_, frame_.levelCount, frame_.levelsPerPage, kScopeSize);
    // Must precede addPageMarks, whose override may read pageCount().
    pageCount_ = page.getPageCount();
    // Page 2 of 16 levels in eights starts after record 8, so c = 1 to 8 gives levels 9 to 16.
    for (int c = 1; c <= page.getPageRecordCount(); ++c) addSpriteIcon(c, page.getPageRecordNo() + c);
    addPageButtons(page);
    addPageMarks();
}

Sprite* LevelSelectLayer::addSpriteIcon(int c, int level) {
    const Vec2 at = frame_.grid[size_t(c - 1)];
    Sprite* icon = scene::addSprite(this, iconImage(level), at.x, at.y, frame_.iconScale, frame_.iconZ);
    if (frame_.iconSmooth) icon->setSmooth(true);
    icon->setTag(level);
    icons_.push_back(icon);
    decorateIcon(icon, level, at);
    return icon;
}

void LevelSelectLayer::decorateIcon(Sprite*, int, Vec2) {}

void LevelSelectLayer::addPageButtons(const Page& page) {
    const PageButtons& b = frame_.buttons;
    const bool wrap = frame_.paging == Paging::Wrap;
    if (frame_.paging == Paging::None) return;
    if (wrap || page_ != page.getFirst()) {
        prevButton_ = scene::addSprite(this, b.prev, b.prevAt.x, b.prevAt.y);
        prevButton_->setSmooth(true);
        if (!wrap) prevButton_->setTag(page.getPrev());
    }
    if (wrap || page_ != page.getLast()) {
        nextButton_ = scene::addSprite(this, b.next, b.nextAt.x, b.nextAt.y);
        nextButton_->setSmooth(true);
        if (!wrap) nextButton_->setTag(page.getNext());
    }
}

int LevelSelectLayer::getPrevPageNo() const { return page_ <= 1 ? pageCount_ : page_ - 1; }

int LevelSelectLayer::getNextPageNo() const { return page_ >= pageCount_ ? 1 : page_ + 1; }

// One touch has at most one effect. Where pages turn, swipes are tested first, so a drag that ends
// on an icon turns the page instead of opening a level. The threshold is 20 units at a width of
// 800, 40 at 1600; a drag to the right goes to the previous page.
void LevelSelectLayer::touchEnded(Vec2 p) {
    if (frame_.paging != Paging::None) {
        const float d = p.x - touchStartX_;
        const float threshold = 20 * w_ / 800;
        if (d > threshold) return turnPage(false);
        if (d < -threshold) return turnPage(true);
    }
    if (hit(backButton_, p)) return keyback();
    if (hit(prevButton_, p)) return turnPage(false);
    if (hit(nextButton_, p)) return turnPage(true);
    for (Sprite* icon : icons_) {
        if (hit(icon, p)) return iconTouched(icon->tag());
    }
}

// Wrap passes the end check: forward from page 2 of 2 goes to 1. sceneOnPage must be set for both
// kinds of paging that get here.
void LevelSelectLayer::turnPage(bool forward) {
    const bool atEnd = forward ? page_ >= pageCount_ : page_ <= 1;
    if (frame_.paging == Paging::Bounded && atEnd) {
        audio().playEffect("ef_wrong.mp3");
        return;
    }
    scene::clickSound();
    const int target = forward ? getNextPageNo() : getPrevPageNo();
    director().replaceScene(frame_.sceneOnPage(target),
                            forward ? Transition::slideInRight(1) : Transition::slideInLeft(1));
}

// Can run before build, from the package wait, so it must not rely on anything build sets.
void LevelSelectLayer::keyback() {
    scene::clickSound();
    director().replaceScene(routes::families(settings().getInt(prefs::savedItemNo, 1), true),
                            frame_.backTransition);
}
