/*
 * Builds a horizontally scrolling list and checks how one touch stream is divided between
 * selecting an item, scrolling and pressing a button inside an item. Handlers record what the list
 * and the button report, while the tests read the scroll offset directly. A touch that stays
 * nearly still selects, and one that travels scrolls and suppresses the selection. After a release
 * the offset may go on changing, so tests let frames pass before checking where it rests.
 */
#include "engine/widgets/ListView.h"

#include <gtest/gtest.h>

#include "engine/widgets/ImageButton.h"
#include "engine/widgets/Layout.h"
#include "widgets/WidgetTestSupport.h"

using namespace engine;

namespace {

// A 300 x 100 list at (50, 50) holding five 100 x 80 items 20 apart: 580 wide, so it scrolls
// from offset 0 to 280. Item i spans scene x 50 + 120 i .. 150 + 120 i while unscrolled.
struct ListScene : widgettest::WidgetScene {
    ListView* list = nullptr;
    std::vector<int> selectEvents;
    int scrollEvents = 0;
    ImageButton* button = nullptr;  // inside item 2
    std::string buttonHeard;

    ListScene() {
        addImage("tile.png", 100, 80);
        list = scene->add(ListView::create());
        list->setContentSize({300, 100});
        list->setPosition(50, 50);
        list->setBounceEnabled(true);
        list->setItemsMargin(20);
        for (int i = 0; i < 5; ++i) {
            auto item = Layout::create();
            item->setContentSize({100, 80});
            if (i == 2) {
                button = item->add(ImageButton::create("tile.png"));
                // The position is the button's centre, so the 100 x 80 tile covers the whole item
                // and a tap on item 2 also hits the button.
                button->setPosition(50, 40);
                button->setHandler([this](ImageButton*, ButtonEvent e) { buttonHeard += "BMEC"[int(e)]; });
            }
            list->pushBackItem(std::move(item));
        }
        list->setSelectHandler([this](ListView* sender, int e) {
            EXPECT_EQ(sender, list);
            selectEvents.push_back(e);
        });
        list->setScrollHandler([this](ListView*, int) { ++scrollEvents; });
    }
    // Runs enough frames for movement after a release to come to rest; final offsets are checked
    // after this.
    void settle() { frames(80); }
};

}  // namespace

TEST(ListView, ItemsSitLeftToRightWithTheMargin) {
    ListScene s;
    ASSERT_EQ(s.list->itemCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        Rect box = s.list->item(i)->sceneBoundingBox();
        EXPECT_FLOAT_EQ(box.minX(), 50 + 120.f * i) << i;
        // The 20 units of spare height are split evenly: 50 + (100 - 80) / 2 = 60.
        EXPECT_FLOAT_EQ(box.minY(), 60) << "centred on the list's height";
    }
}

TEST(ListView, ATapSelectsTheItemUnderIt) {
    ListScene s;
    s.tap(180, 100);  // item 1
    EXPECT_EQ(s.selectEvents, (std::vector<int>{ListView::selectStart, ListView::selectEnd}));
    EXPECT_EQ(s.list->selectedIndex(), 1);

    s.selectEvents.clear();
    // Item 0 ends at x 150 and item 1 starts at 170, so 160 hits neither.
    s.tap(160, 100);  // the margin between items 0 and 1
    s.tap(180, 55);   // inside the list, below the items
    EXPECT_TRUE(s.selectEvents.empty());

    s.down(60, 100);  // item 0, wobbling less than a drag
    s.move(65, 104);
    s.up(66, 104);
    EXPECT_EQ(s.selectEvents.size(), 2u);
    EXPECT_EQ(s.list->selectedIndex(), 0);
    EXPECT_FLOAT_EQ(s.list->scrollOffset(), 0);
}

TEST(ListView, ADragScrollsWithoutSelecting) {
    ListScene s;
    s.drag(300, 100, 200, 100, 5);
    EXPECT_TRUE(s.selectEvents.empty());
    // The finger travels 100 to the left, and the content follows it. The bound is a minimum
    // because the list may move on after the release.
    EXPECT_GE(s.list->scrollOffset(), 100);
    EXPECT_GT(s.scrollEvents, 0);
    s.settle();
    float offset = s.list->scrollOffset();
    EXPECT_GE(offset, 100);
    EXPECT_LE(offset, 280);

    // What is under the finger after scrolling is what a tap selects.
    s.tap(180, 100);
    Rect box = s.list->item(size_t(s.list->selectedIndex()))->sceneBoundingBox();
    EXPECT_TRUE(box.contains({180, 100}));
}

TEST(ListView, DraggingPastAnEndBouncesBack) {
    ListScene s;
    s.down(100, 100);
    // Five moves of 20 pull the content 100 past its start. Following the finger fully would give
    // -100, so a value between that and 0 shows resistance.
    for (int x = 120; x <= 200; x += 20) s.move(float(x), 100);
    float pulled = s.list->scrollOffset();
    EXPECT_LT(pulled, 0) << "follows the finger past the start";
    EXPECT_GT(pulled, -100) << "but not all the way";
    s.up(200, 100);
    s.frames(1);
    EXPECT_LT(s.list->scrollOffset(), 0);
    EXPECT_GT(s.list->scrollOffset(), pulled) << "springs back over several frames";
    s.settle();
    EXPECT_FLOAT_EQ(s.list->scrollOffset(), 0);

    // The finger travels 300, more than the 280 the list can scroll, so the offset has to come to
    // rest at the end.
    s.drag(300, 100, 0, 100, 10);  // far past the other end
    s.settle();
    EXPECT_FLOAT_EQ(s.list->scrollOffset(), 280);
    EXPECT_TRUE(s.selectEvents.empty());
}

TEST(ListView, WithoutBounceTheEndsHold) {
    ListScene s;
    s.list->setBounceEnabled(false);
    s.down(100, 100);
    s.move(200, 100);
    EXPECT_FLOAT_EQ(s.list->scrollOffset(), 0);
    s.up(200, 100);
}

TEST(ListView, JumpToItemAlignsAnchorsWithinTheEnds) {
    ListScene s;
    // Subtracting the view anchor from the item anchor gives the offset, 290 - 150 = 140. For item
    // 4 that would be 530 - 150 = 380, held to 280, and for item 0 it would be 50 - 150 = -100,
    // held to 0.
    s.list->jumpToItem(2, {0.5f, 0.5f}, {0.5f, 0.5f});  // item centre 290, view centre 150
    EXPECT_FLOAT_EQ(s.list->scrollOffset(), 140);
    s.list->jumpToItem(4, {0.5f, 0.5f}, {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(s.list->scrollOffset(), 280);
    s.list->jumpToItem(0, {0.5f, 0.5f}, {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(s.list->scrollOffset(), 0);
    s.list->jumpToItem(9, {0.5f, 0.5f}, {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(s.list->scrollOffset(), 0) << "no such item: nothing moves";
}

TEST(ListView, AButtonInsideAnItemSharesItsTouchWithTheList) {
    ListScene s;
    s.list->jumpToItem(2, {0.5f, 0.5f}, {0.5f, 0.5f});  // item 2 spans scene 150..250
    s.tap(200, 100);
    EXPECT_EQ(s.buttonHeard, "BE");
    EXPECT_EQ(s.list->selectedIndex(), 2);
    EXPECT_EQ(s.selectEvents.size(), 2u);

    s.buttonHeard.clear();
    s.selectEvents.clear();
    s.drag(200, 100, 100, 100, 5);
    // There is no M between the letters: the first move, 20 units, already counts as a drag, so
    // the button gets a cancel instead.
    EXPECT_EQ(s.buttonHeard, "BC") << "a drag is the list's, not a press";
    EXPECT_TRUE(s.selectEvents.empty());
    EXPECT_GT(s.list->scrollOffset(), 140);
}

TEST(ListView, WhatLiesOutsideTheListsBoxIsNotTouched) {
    ListScene s;  // the list spans scene x 50..350
    s.tap(450, 100);  // item 3
    // Item 2 spans 290..390, so its button reaches past the list's right edge at 350. The tap at
    // 370 is on the button but outside the list, and must not press it.
    s.tap(370, 100);  // the button of item 2
    EXPECT_TRUE(s.selectEvents.empty());
    // -1 means nothing has been selected yet.
    EXPECT_EQ(s.list->selectedIndex(), -1);
    EXPECT_EQ(s.buttonHeard, "");
}
