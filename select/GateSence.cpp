/*
 * Builds a scrolling list of tiles, one per game family, and opens the level select behind the one
 * chosen. createScene stores the start position before the layer is made, because init reads it to
 * position the list. A finished selection goes through selectedItemEvent, which saves the position
 * and gets the scene from familyScene. Each scroll report sets the arrows at the list's edges
 * again.
 */
#include "select/GateSence.h"

#include "app/GameUtil.h"
#include "app/InRange.h"
#include "app/Keys.h"
#include "app/LoadingSence.h"
#include "app/Routes.h"
#include "app/SceneHelpers.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/widgets/ImageButton.h"
#include "engine/widgets/Layout.h"
#include "select/Game305GateSence.h"
#include "select/Game516GateSence.h"
#include "select/Game582GateSence.h"
#include "select/Game663GateSence.h"

using namespace engine;

namespace {

// All nine hamster levels passed: back to the first page rather than past the last.
constexpr int kAllHamsterLevels = 9;

}  // namespace

int GateSence::itemNo = 1;
bool GateSence::changeBgMusic = true;

std::unique_ptr<Scene> GateSence::createScene(int item, bool changeMusic) {
    itemNo = item;
    changeBgMusic = changeMusic;
    return sceneWith(create());
}

std::unique_ptr<GateSence> GateSence::create() { return scene::createLayer<GateSence>(); }

bool GateSence::init() {
    if (!Layer::init()) return false;
    scene::seedRandom();
    if (GameUtil::isSoundOpen) scene::restartMusic("bgmusic_gate.mp3");
    const Size w = director().windowSize();

    scene::addSprite(this, "gatebg.png", 50, 50, 1, -1);
    backButton_ = scene::addSprite(this, "btn_fallback.png", 93, 90);

    auto list = ListView::create();
    list->setBounceEnabled(true);
    list->setContentSize({800, 350});
    scene::designScale(list.get(), 1);
    list->setItemsMargin(20);
    list->setAnchor({0.5f, 0.5f});
    list->setPosition(w.width * 0.5f, w.height / 100 * 42);
    list->setSelectHandler([this](ListView* l, int e) { selectedItemEvent(l, e); });
    list->setScrollHandler([this](ListView* l, int e) { selectedItemEventScrollView(l, e); });
    list->setScrollBarPositionFromCorner({7, 7});
    list_ = add(std::move(list));

    for (int i = 1; i <= LoadingSence::objNum; ++i) {
        auto button = ImageButton::create(scene::numbered("gate", i, ".png"));
        button->setScale(0.65f, 0.8f);
        button->setScale9Enabled(true);
        // The item takes the button's size after scaling, so that it is as large as what is seen:
        // a 200 by 300 image gets an item of 130 by 240.
        const Size s = button->contentSize();
        auto item = Layout::create();
        item->setContentSize({s.width * 0.65f, s.height * 0.8f});
        button->setPosition(item->contentSize().width * 0.5f, item->contentSize().height * 0.5f);
        item->add(std::move(button));
        list_->pushBackItem(std::move(item));
    }
    // The caller's position may lie outside the list. Positions count from 1 and the list from 0,
    // hence the - 1 in the jump.
    itemNo = inRange(itemNo, 1, LoadingSence::objNum, "GateSence: family");
    // A tile cut at an edge does not say the list scrolls: an arrow there does. Made before
    // the jump, which already reports a scroll.
    moreLeft_ = scene::addSprite(this, "gate_more_left.png", 3.5f, 42, 1, 1);
    moreRight_ = scene::addSprite(this, "gate_more_right.png", 96.5f, 42, 1, 1);
    for (Sprite* arrow : {moreLeft_, moreRight_}) scene::scaleBigToSmallRepeat(arrow);
    list_->jumpToItem(itemNo - 1, {0.5f, 0.5f}, {0.5f, 0.5f});
    showScrollHints();

    TouchListener touches;
    touches.began = [](const Touch&) { return true; };
    touches.ended = [this](const Touch& t) {
        if (backButton_->sceneBoundingBox().contains(t.location)) keyback();
    };
    scene::listen(this, std::move(touches), [this] { keyback(); });
    return true;
}

void GateSence::selectedItemEvent(ListView* sender, int eventType) {
    if (eventType != ListView::selectEnd) return;
    const int index = sender->selectedIndex();
    // A selection always names an item; anything else must not reach the store.
    if (index < 0 || index >= LoadingSence::objNum) {
        logWarning("GateSence: selected item " + std::to_string(index) + " is not a family");
        return;
    }
    scene::clickSound(GameUtil::isSoundOpen);
    // The family's level select stores its page as it is made: one choice, stored together.
    std::unique_ptr<Scene> family;
    settings().batch([&] {
        // LevelSelectLayer::keyback reads this to return to the same tile.
        settings().setInt(prefs::savedItemNo, index + 1);
        family = familyScene(index + 1);
    });
    // The index check keeps family non-null only while familyScene has a case for each position up
    // to objNum.
    director().replaceScene(std::move(family), Transition::fade(1));
}

void GateSence::selectedItemEventScrollView(ListView*, int) { showScrollHints(); }

// Needs both arrows and at least one item in the list. The slack of 1 keeps an arrow hidden for a
// tile resting on the edge: with the view starting at 100, a first tile at 99.5 hides the left
// arrow and one at 98 shows it.
void GateSence::showScrollHints() {
    const Rect view = list_->sceneBoundingBox();
    const Rect first = list_->item(0)->sceneBoundingBox();
    const Rect last = list_->item(list_->itemCount() - 1)->sceneBoundingBox();
    moreLeft_->setVisible(first.minX() < view.minX() - 1);
    moreRight_->setVisible(last.maxX() > view.maxX() + 1);
}

void GateSence::keyback() {
    scene::clickSound(GameUtil::isSoundOpen);
    director().replaceScene(routes::menu(), Transition::fade(1));
}

// The division gives 1 for 0 to 8 but 2 for 9, a page the nine-level scene does not have, hence
// the special case.
int GateSence::hamsterPage(int finish) { return finish == kAllHamsterLevels ? 1 : finish / 9 + 1; }

// The case order must match the numbered gate images. Stored pages are passed on as read, and
// LevelSelectLayer::build brings them into range. The flag true lets a level select start its own
// music; position 4 has none to start.
std::unique_ptr<Scene> GateSence::familyScene(int position) {
    switch (position) {
        case 1: return Game582GateSence::createScene(settings().getInt(prefs::pageNoGame582, 1), true);
        case 2: return Game516GateSence::createScene(1, true);
        case 3:
            return Game663GateSence::createScene(
                hamsterPage(settings().getInt(prefs::finishGateIdGame663, 0)), true);
        case 4: return Game305GateSence::createScene(settings().getInt(prefs::pageNoGame305, 1));
        default: return nullptr;
    }
}
