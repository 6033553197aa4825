/*
 * Lays out eight keys under a sheet of music whose pages can be turned. Key touches are left to
 * SlidePlayLayer, which finds the keys in the object list that addObj fills; this class adds the
 * two page buttons. The page number chooses the sheet picture and wraps at both ends.
 */
#include "games/instruments/KeyboardLayer.h"

#include "app/SceneHelpers.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

constexpr int kKeys = 8;
// Horizontal centre of each key's column, percent of the window width (eight 12.5 % columns).
constexpr float kColumns[kKeys] = {6.25f, 18.75f, 31.25f, 43.75f, 56.25f, 68.75f, 81.25f, 93.75f};

}  // namespace

// With three pages, page 1 goes back to 3, and getNextPuId takes 3 on to 1.
int KeyboardLayer::getPrevPuId(int page) const { return page > 1 ? page - 1 : pageCount_; }

int KeyboardLayer::getNextPuId(int page) const { return page < pageCount_ ? page + 1 : 1; }

void KeyboardLayer::addObjects() {
    const Layout& l = layout_;
    sheet_ = scene::addSprite(this, scene::numbered(l.sheetPrefix, currentPage_, ".png"),
                              l.sheetAt.x, l.sheetAt.y);
    prevButton_ = scene::addSprite(this, "gamebaby_btn_prev.png", l.prevAt.x, l.prevAt.y);
    nextButton_ = scene::addSprite(this, "gamebaby_btn_next.png", l.nextAt.x, l.nextAt.y);
    // Added before the keys, so they are drawn over it.
    if (l.frame)
        scene::addSprite(this, l.frame, l.frameAt.x, l.frameAt.y, l.frameScale)->setSmooth(true);
    for (int i = 1; i <= kKeys; ++i) addObjSprite(scene::numbered(l.keyPrefix, i, ".png").c_str(), i, i);
}

void KeyboardLayer::addObjSprite(const char* file, int index, int tag) {
    auto key = Sprite::create(file);
    key->setAnchor({0.5f, layout_.keyAnchorY});
    // Keys count from 1, columns from 0: key 1 is centred at 6.25 percent, half of a 12.5 percent
    // column.
    scene::place(key.get(), kColumns[index - 1], layout_.keyY, layout_.keyScale);
    addObj(std::move(key), tag);
}

void KeyboardLayer::touchDown(Vec2 p) {
    // The base gets the touch first, even when it lies on a page button.
    SlidePlayLayer::touchDown(p);
    if (prevButton_->sceneBoundingBox().contains(p))
        turnTo(prevButton_, getPrevPuId(currentPage_));
    else if (nextButton_->sceneBoundingBox().contains(p))
        turnTo(nextButton_, getNextPuId(currentPage_));
}

void KeyboardLayer::turnTo(Sprite* button, int page) {
    audio().playEffect("ef_gamebtn.mp3");
    scene::scaleOnce(button, 1);
    sheet_->setTexture(scene::numbered(layout_.sheetPrefix, page, ".png"));
    currentPage_ = page;
}
