// The game-family list: which tile it opens at, what choosing a tile stores and opens.
#include "SelectFixture.h"
#include "app/Keys.h"
#include "engine/Settings.h"
#include "engine/widgets/ListView.h"
#include "select/Game305GateSence.h"
#include "select/Game516GateSence.h"
#include "select/Game582GateSence.h"
#include "select/Game663GateSence.h"
#include "select/GateSence.h"

using namespace engine;

namespace {

/// Whether list item `i` is wholly inside the list's visible box.
bool wholeOnScreen(const ListView* list, size_t i) {
    // Only the horizontal extent is compared, as the list scrolls sideways. The half unit of slack
    // absorbs float rounding in the scene boxes.
    const Rect view = list->sceneBoundingBox(), item = list->item(i)->sceneBoundingBox();
    return item.minX() >= view.minX() - 0.5f && item.maxX() <= view.maxX() + 0.5f;
}

/// The tile button of list item `i`.
const Node* tile(const ListView* list, size_t i) { return list->item(i)->children().front().get(); }

}  // namespace

TEST_F(SelectTest, FamilyListShowsTheFourTilesAndStartsItsMusic) {
    start(GateSence::createScene(1, true));
    auto* g = layer<GateSence>();
    ASSERT_TRUE(g);
    const ListView* list = g->list();
    ASSERT_EQ(list->itemCount(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // List items count from 0, the tile pictures from 1.
        EXPECT_EQ(tile(list, i)->dumpTexture(), "gate" + std::to_string(i + 1) + ".png");
        EXPECT_FLOAT_EQ(tile(list, i)->scaleX(), 0.65f);
        EXPECT_FLOAT_EQ(tile(list, i)->scaleY(), 0.8f);
    }
    EXPECT_EQ(list->contentSize(), Size(800, 350));
    EXPECT_EQ(list->position(), at(50, 42));
    EXPECT_TRUE(wholeOnScreen(list, 0));
    // The first family needs no scrolling, which makes this the base that the offsets of the later
    // families are measured against.
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    EXPECT_EQ(centre(firstWithTexture("btn_fallback.png")), at(93, 90));
    ASSERT_EQ(eventsOf("music").size(), 1u);
    EXPECT_EQ(eventsOf("music")[0]["name"], "bgmusic_gate.mp3");
}

// The offsets gathered for the four valid families are used twice: to check that they grow, and as
// the expected values for the numbers out of range.
TEST_F(SelectTest, FamilyListOpensAtTheGivenFamily) {
    std::vector<float> offsets;
    for (int itemNo = 1; itemNo <= 4; ++itemNo) {
        start(GateSence::createScene(itemNo, true));
        const ListView* list = layer<GateSence>()->list();
        EXPECT_TRUE(wholeOnScreen(list, size_t(itemNo - 1))) << itemNo;
        offsets.push_back(list->scrollOffset());
    }
    // Later families scroll the list further (the last may stop at the end of the list).
    EXPECT_LT(offsets[0], offsets[1]);
    EXPECT_LT(offsets[1], offsets[2]);
    EXPECT_LE(offsets[2], offsets[3]);

    // Outside 1..4 (a bad "savedItemNo") the nearest family is shown, with one warning.
    const struct {
        int itemNo, shown;
    } bad[] = {{0, 1}, {-5, 1}, {5, 4}, {1000, 4}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.itemNo);
        // The capture has to begin before the scene is created to catch a warning printed on the
        // way, and has to end in the same pass, since gtest allows just one stderr capture at a
        // time.
        testing::internal::CaptureStderr();
        start(GateSence::createScene(c.itemNo, true));
        const std::string log = testing::internal::GetCapturedStderr();
        // Comparing with the recorded offset asks for the very position a valid number gives,
        // which is stricter than the tile merely being visible. For 1000 that is offsets[3].
        EXPECT_FLOAT_EQ(layer<GateSence>()->list()->scrollOffset(), offsets[size_t(c.shown - 1)]);
        // The warning must quote the bad number as it was passed, not the family shown instead.
        EXPECT_NE(log.find("family " + std::to_string(c.itemNo)), std::string::npos) << log;
    }
}

TEST_F(SelectTest, ChoosingAFamilyStoresItAndOpensItsLevelSelect) {
    const struct {
        int position;
        const char* layer;
    } cases[] = {{1, "Game582GateSence"}, {2, "Game516GateSence"}, {3, "Game663GateSence"},
                 {4, "Game305GateSence"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        // Opening the list at the family under test brings its tile into view, so that the tap can
        // land on it.
        start(GateSence::createScene(c.position, true));
        const size_t from = mark();
        tap(tile(layer<GateSence>()->list(), size_t(c.position - 1)));
        EXPECT_EQ(soundsSince(from).front(), "ef_btn.mp3");
        EXPECT_EQ(settings().getInt(prefs::savedItemNo, 0), c.position);
        // The level select that opens may store settings of its own, as the baby one does with its
        // page. The family must be the first one written after the tap.
        const auto stored = eventsOf("setting", from);
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(stored[0]["key"], "savedItemNo");
        const auto scenes = eventsOf("scene", from);
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["layer"], c.layer);
        EXPECT_EQ(scenes[0]["transition"], "fade");
        EXPECT_EQ(scenes[0]["duration"], 1.0);
        // The scene event names the target as soon as the tile is tapped. The running layer is
        // asked for only after the fade of one second has ended.
        settle();
        EXPECT_EQ(director().runningLayerName(), c.layer);
    }
}

// What the stored number means depends on the family: for positions 1 and 4 it is a page, for
// position 3 the highest passed level.
TEST_F(SelectTest, ChosenFamilyOpensOnThePageItsProgressGives) {
    struct Case {
        int position;
        const char* key;
        int stored;
        int page;
    };
    // The hamster rows expect page 1 whatever is stored, because all nine levels share one page.
    const Case cases[] = {
        {1, prefs::pageNoGame582, 2, 2},
        {1, prefs::pageNoGame582, 7, 2},  // out of range: the last page
        {3, prefs::finishGateIdGame663, 0, 1},
        {3, prefs::finishGateIdGame663, 8, 1},
        {3, prefs::finishGateIdGame663, 9, 1},
        {3, prefs::finishGateIdGame663, -3, 1},
        {3, prefs::finishGateIdGame663, 1000, 1},
        {4, prefs::pageNoGame305, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        settings().setInt(c.key, c.stored);
        start(GateSence::createScene(c.position, true));
        tap(tile(layer<GateSence>()->list(), size_t(c.position - 1)));
        settle();
        // Each position opens a different class, so the layer is looked up through the base class
        // they share.
        auto* l = layer<LevelSelectLayer>();
        ASSERT_TRUE(l);
        // The page size is taken from the icons shown, so one formula fits every family: baby page
        // 2 with eight icons must start at level 1 * 8 + 1 = 9.
        const int perPage = int(l->icons().size());
        EXPECT_EQ(l->icons().front()->tag(), (c.page - 1) * perPage + 1);
    }
    // The baby page shown is stored again, so a bad value heals.
    EXPECT_EQ(settings().getInt(prefs::pageNoGame582, 0), 2);
}

// The page changes between 9 and 10 and again between 17 and 18, and a negative number counts as
// page 1. This checks the bare function: the select itself still opens on page 1 for a stored
// 1000, as the test above expects.
TEST_F(SelectTest, HamsterPageFromTheHighestPassedLevel) {
    const struct {
        int finish, page;
    } cases[] = {{0, 1}, {1, 1}, {8, 1}, {9, 1}, {10, 2}, {17, 2}, {18, 3}, {-3, 1}};
    for (const auto& c : cases) EXPECT_EQ(GateSence::hamsterPage(c.finish), c.page) << c.finish;
}

TEST_F(SelectTest, SilentFamilyListStillChooses) {
    // Sound is switched off before the list is created, so that its music is covered as well as
    // the button sound. Storing the choice and opening the level select must not depend on this
    // flag.
    GameUtil::isSoundOpen = false;
    start(GateSence::createScene(2, true));
    const size_t from = mark();
    tap(tile(layer<GateSence>()->list(), 1));
    EXPECT_TRUE(soundsSince(from).empty());
    EXPECT_TRUE(eventsOf("music").empty());
    EXPECT_EQ(settings().getInt(prefs::savedItemNo, 0), 2);
    ASSERT_EQ(eventsOf("scene", from).size(), 1u);
    EXPECT_EQ(eventsOf("scene", from)[0]["layer"], "Game516GateSence");
}

TEST_F(SelectTest, FamilyListBackReturnsToTheMenu) {
    settings().setInt(prefs::appUseTimeNew, 1);  // consent already answered
    // The key and the button must do the same thing. Each pass opens the list again because the
    // one before has left for the menu.
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        start(GateSence::createScene(2, true));
        const size_t from = mark();
        if (byKey) backKey(); else tap(firstWithTexture("btn_fallback.png"));
        EXPECT_EQ(soundsSince(from).front(), "ef_btn.mp3");
        const auto scenes = eventsOf("scene", from);
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["layer"], "MenuSence");
        EXPECT_EQ(scenes[0]["transition"], "fade");
        EXPECT_EQ(scenes[0]["duration"], 1.0);
        settle();
        EXPECT_EQ(director().runningLayerName(), "MenuSence");
    }
}

// A tile cut at an edge is no sign that the list scrolls: an arrow at that edge is, while
// tiles lie beyond it, and it goes once the list has come to its end.
TEST_F(SelectTest, FamilyListShowsAnArrowWhereTilesLieBeyondItsEdge) {
    struct Case {
        int itemNo;
        bool left, right;
    };
    for (const Case c : {Case{1, false, true}, Case{4, true, false}}) {
        SCOPED_TRACE(c.itemNo);
        start(GateSence::createScene(c.itemNo, true));
        const GateSence* g = layer<GateSence>();
        EXPECT_EQ(g->moreLeft()->isVisible(), c.left);
        EXPECT_EQ(g->moreRight()->isVisible(), c.right);
        // Each sits at its edge of the list, over the tile cut there.
        EXPECT_LT(centre(g->moreLeft()).x, at(8, 0).x);
        EXPECT_GT(centre(g->moreRight()).x, at(92, 0).x);
    }
    // Dragged to its end, the list shows the arrow back the other way only.
    start(GateSence::createScene(1, true));
    const GateSence* g = layer<GateSence>();
    drag(at(80, 42), at(10, 42));
    frames(80);
    EXPECT_TRUE(g->moreLeft()->isVisible());
    EXPECT_FALSE(g->moreRight()->isVisible());
}
