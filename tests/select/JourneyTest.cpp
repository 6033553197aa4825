// From the main menu through the family list into a level select and back, as a child taps.
#include "SelectFixture.h"
#include "app/Keys.h"
#include "engine/Settings.h"
#include "engine/widgets/ListView.h"
#include "menu/MenuSence.h"
#include "select/Game663GateSence.h"
#include "select/GateSence.h"

using namespace engine;

TEST_F(SelectTest, FreshInstallReachesTheFirstHamsterLevelAndComesBack) {
    settings().setInt(prefs::appUseTimeNew, 1);  // consent already answered
    start(MenuSence::createScene());
    size_t from = mark();
    tap(firstWithTexture("btn_start1.png"));
    auto scenes = eventsOf("scene", from);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["layer"], "GateSence");
    EXPECT_EQ(scenes[0]["transition"], "fade");
    settle();
    auto* gate = layer<GateSence>();
    ASSERT_TRUE(gate);
    EXPECT_EQ(GateSence::itemNo, 1);
    EXPECT_FLOAT_EQ(gate->list()->scrollOffset(), 0);

    // Scroll to the third tile, whack-a-hamster: its first page has only level 1 open.
    const Node* hamsterTile = gate->list()->item(2)->children().front().get();
    const Rect view = gate->list()->sceneBoundingBox();
    for (int i = 0; i < 5 && hamsterTile->sceneBoundingBox().maxX() > view.maxX(); ++i) {
        drag(at(70, 42), at(40, 42));
        frames(40);
    }
    ASSERT_LE(hamsterTile->sceneBoundingBox().maxX(), view.maxX());
    tap(hamsterTile);
    settle();
    auto* hamster = layer<Game663GateSence>();
    ASSERT_TRUE(hamster);
    EXPECT_EQ(Game663GateSence::curentPageNo, 1);
    EXPECT_EQ(hamster->icons()[0]->dumpTexture(), "game663_gateicon.png");
    for (size_t i = 1; i < 9; ++i)
        EXPECT_EQ(hamster->icons()[i]->dumpTexture(), "game663_gateicon_close.png");
    EXPECT_EQ(labelTexts(), std::vector<std::string>{"1"});
    EXPECT_EQ(settings().getInt(prefs::savedItemNo, 0), 3);

    // Back twice: the list reopens at the hamster tile, then the menu.
    from = mark();
    backKey();
    scenes = eventsOf("scene", from);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["transition"], "fade-down");
    settle();
    ASSERT_TRUE(layer<GateSence>());
    EXPECT_EQ(GateSence::itemNo, 3);
    backKey();
    settle();
    EXPECT_EQ(director().runningLayerName(), "MenuSence");
}
