// The main menu as a child meets it: placement, animations, stars, music and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "MenuWorld.h"
#include "app/GameUtil.h"
#include "app/Keys.h"
#include "menu/MenuSence.h"
#include "select/GateSence.h"
#include "engine/Director.h"
#include "engine/Settings.h"

using namespace engine;

namespace {

// px and py are percentages of the window, k is the scale on an 800x480 window, and z is the
// expected drawing order.
struct Item {
    const char* file;
    float px, py, k;
    int z;
};

const Item kMenuItems[] = {
    {"menubg.png", 50, 50, 1, -1},          {"btn_exit.png", 94, 90, 1, 2},
    {"btn_start1.png", 50, 22, 0.95f, 2},   {"title_1.png", 23, 70, 0.55f, 3},
    {"title_2.png", 41, 70, 0.55f, 3},      {"title_3.png", 59, 70, 0.55f, 3},
    {"title_4.png", 77, 70, 0.55f, 3},      {"comment_showbtn.png", 95, 50, 0.3f, 0},
    {"del_account.png", 95, 40, 0.3f, 0},   {"yszc_showbtn1.png", 5, 50, 0.3f, 0},
    {"yszc_showbtn2.png", 5, 40, 0.3f, 0},
};

// Width and height stretch independently from 800x480. For btn_exit.png at 1280x720 the position
// is 1280 * 94 / 100 = 1203.2 by 720 * 90 / 100 = 648, and the scale is 1.6 by 1.5. A null node
// ends this helper but not its caller.
void expectPlaced(const Node* n, Size win, float px, float py, float kx, float ky,
                  const std::string& what) {
    ASSERT_NE(n, nullptr) << what;
    EXPECT_NEAR(n->position().x, win.width * px / 100, 1e-3) << what;
    EXPECT_NEAR(n->position().y, win.height * py / 100, 1e-3) << what;
    EXPECT_NEAR(n->scaleX(), win.width / 800 * kx, 1e-5) << what;
    EXPECT_NEAR(n->scaleY(), win.height / 480 * ky, 1e-5) << what;
}

MenuWorld::Options sized(int w, int h) {
    MenuWorld::Options o;
    o.width = w;
    o.height = h;
    return o;
}

/// A menu that is not the first after installation (no consent dialog).
void startReturningMenu(MenuWorld& world) {
    // Must be written before the scene is created, because creation reads the counter and adds
    // one: 3 becomes 4, and the dialog stays closed.
    world.runtime().settings().setInt(prefs::appUseTimeNew, 3);
    world.start(MenuSence::createScene());
}

}  // namespace

class MenuPlacement : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(MenuPlacement, EveryItemSitsAtItsPercentWithTheStretchedScale) {
    const auto [w, h] = GetParam();
    MenuWorld world(sized(w, h));
    // One earlier creation is enough to keep the consent dialog away.
    world.runtime().settings().setInt(prefs::appUseTimeNew, 1);
    // Inspected before the first frame, while the pulses have not moved anything yet.
    world.runtime().director().runWithScene(MenuSence::createScene());
    const Size win{float(w), float(h)};
    for (const Item& item : kMenuItems) {
        const Node* n = world.byTexture(item.file);
        expectPlaced(n, win, item.px, item.py, item.k, item.k, item.file);
        // The fatal check inside expectPlaced returns from that helper alone, so a missing node
        // has to be tested again before it is used here.
        if (n) {
            EXPECT_EQ(n->zOrder(), item.z) << item.file;
        }
    }
    for (int i = 1; i <= 4; ++i) {
        const Node* letter = world.byTexture("title_" + std::to_string(i) + ".png");
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->tag(), i);
        EXPECT_EQ(letter->rotation(), 0);
    }
}

// The second and third sizes scale x and y differently (1.6 by 1.5, and 1.28 by 1), so swapped
// axes or one shared scale would fail.
INSTANTIATE_TEST_SUITE_P(WindowSizes, MenuPlacement,
                         ::testing::Values(std::pair{800, 480}, std::pair{1280, 720},
                                           std::pair{1024, 480}));

TEST(MenuSence, TitleLettersSwellOneAtATimeAndPulsesBreathe) {
    MenuWorld world;
    startReturningMenu(world);
    // The default window is 800x480, where the stretch is 1, so dividing by the item's own scale
    // leaves just the pulse factor.
    auto ratio = [&](const char* file, float k) { return world.byTexture(file)->scaleX() / k; };
    const float startK = 0.95f;

    // Per frame: which letter is swollen (0 = none), and the start button's pulse.
    std::vector<int> swollen;
    float startMax = 0, startMin = 10;
    int startPeakFrame = -1;
    // The clock runs at 40 frames a second, so this covers five seconds: one turn for each of the
    // four letters and a second turn for the first.
    for (int f = 1; f <= 5 * 40; ++f) {
        world.frames(1);
        int big = 0;
        for (int i = 1; i <= 4; ++i) {
            const float r = ratio(("title_" + std::to_string(i) + ".png").c_str(), 0.55f);
            EXPECT_LE(r, 1.2f + 1e-4f);
            EXPECT_GE(r, 1.0f - 1e-4f);
            // The 1.01 threshold ignores the very start and end of a swell. A run therefore comes
            // out a little shorter than its 40 frames, which the tolerance of 3 below allows for.
            if (r > 1.01f) {
                EXPECT_EQ(big, 0) << "two letters swollen at frame " << f;
                big = i;
            }
        }
        swollen.push_back(big);
        const float r = ratio("btn_start1.png", startK);
        // 48 frames are 1.2 s, one full swell and return of the start button, so the peak found is
        // the first one, expected at 0.6 s or frame 24.
        if (f <= 48) {
            if (r > startMax) startMax = r, startPeakFrame = f;
            startMin = std::min(startMin, r);
        }
    }
    // Runs of the same swollen letter: 1, 2, 3, 4, 1, each about one second long.
    std::vector<std::pair<int, int>> runs;  // letter, frames
    // Frames with no swollen letter are skipped without closing a run. Neighbouring turns still
    // stay apart because the letter changes, also from 4 back to 1.
    for (int big : swollen) {
        if (big == 0) continue;
        if (runs.empty() || runs.back().first != big) runs.push_back({big, 0});
        ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(runs[i].first, int(i % 4) + 1);
        // The fifth run can be cut short by the end of the recording, so its letter is checked but
        // not its length.
        if (i < 4) {
            EXPECT_NEAR(runs[i].second, 40, 3) << "letter run " << i;
        }
    }
    // The start button swells by 1.1 over 0.6 s and back.
    EXPECT_NEAR(startMax, 1.1f, 0.002f);
    EXPECT_NEAR(startPeakFrame, 24, 1);
    EXPECT_GE(startMin, 1.0f - 1e-4f);
}

TEST(MenuSence, StarsAppearInTheirBandAndRemoveThemselvesAfterTheFourthFrame) {
    MenuWorld world(sized(1280, 720));
    startReturningMenu(world);
    struct Seen {
        uint64_t firstFrame, lastFrame;
        std::string lastTexture;
    };
    // A new star may get the address of one already freed, so the position is part of the key.
    // This relies on stars standing still: one that moved would be counted again at each new
    // place.
    std::map<std::tuple<Node*, float, float>, Seen> stars;
    const int frames = 20 * 40;
    for (int f = 0; f < frames; ++f) {
        world.frames(1);
        const uint64_t now = world.runtime().director().frameCount();
        for (Node* star : world.childrenWithTexturePrefix("star_ani")) {
            const Vec2 p = star->position();
            // On this window the band runs from 128 to 1152 across and from 144 to 576 up.
            EXPECT_GE(p.x, 1280 * 0.10f - 1e-3);
            EXPECT_LE(p.x, 1280 * 0.90f + 1e-3);
            EXPECT_GE(p.y, 720 * 0.20f - 1e-3);
            EXPECT_LE(p.y, 720 * 0.80f + 1e-3);
            EXPECT_EQ(star->zOrder(), 3);
            EXPECT_NEAR(star->scaleX(), 1280.f / 800 * 0.95f, 1e-4);
            // The entry is inserted at the first sighting only, so firstFrame keeps its value
            // while the two lines below move the end of the life forward.
            auto [it, fresh] = stars.try_emplace({star, p.x, p.y}, Seen{now, now, ""});
            it->second.lastFrame = now;
            it->second.lastTexture = star->dumpTexture();
        }
    }
    // Four a second, each shown for its four frames of 0.2 s (32 frames), then gone.
    EXPECT_NEAR(double(stars.size()), 80.0, 2.0);
    int finished = 0;
    for (const auto& [key, seen] : stars) {
        const uint64_t lived = seen.lastFrame - seen.firstFrame + 1;
        EXPECT_LE(lived, 33u);
        // Stars still on screen when the loop stops have not lived their full time. The lower
        // limit and the last picture are checked just for those last seen at least two frames
        // before the end.
        if (seen.lastFrame + 1 < world.runtime().director().frameCount()) {
            ++finished;
            EXPECT_GE(lived, 31u);
            EXPECT_EQ(seen.lastTexture, "star_ani4.png");
        }
    }
    EXPECT_GT(finished, 70);
    // Four births a second times 0.8 s of life is 3.2, so at most four stars overlap.
    EXPECT_LE(world.childrenWithTexturePrefix("star_ani").size(), 4u);
}

TEST(MenuSence, MenuMusicRestartsAtEveryCreation) {
    MenuWorld world;
    startReturningMenu(world);
    auto music = world.eventsOf("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["name"], "bgmusic_menu.mp3");
    EXPECT_EQ(music[0]["loop"], true);

    world.runtime().director().replaceScene(MenuSence::createScene());
    world.frames(1);
    ASSERT_EQ(world.eventsOf("music").size(), 2u);
    // A single stop after two creations means the first menu, with nothing playing before it,
    // logged none.
    ASSERT_EQ(world.eventsOf("music-stopped").size(), 1u);
    // Stopped first, then started again from the beginning.
    int stoppedAt = -1, startedAt = -1;
    // Later matches overwrite earlier ones, so the indexes left are those of the last stop and the
    // last start. Taking the first start instead would compare with the first menu's music.
    for (int i = 0; i < int(world.events().size()); ++i) {
        if (world.events()[i]["type"] == "music-stopped") stoppedAt = i;
        if (world.events()[i]["type"] == "music") startedAt = i;
    }
    EXPECT_LT(stoppedAt, startedAt);
    // Started at 3 by the helper and raised once by each of the two creations.
    EXPECT_EQ(world.settingInt(prefs::appUseTimeNew, 0), 5);
}

TEST(MenuSence, ExitButtonAndBackKeyEndTheApplicationAtOnce) {
    {
        MenuWorld world;
        startReturningMenu(world);
        world.tap(world.byTexture("btn_exit.png"));
        EXPECT_TRUE(world.runtime().director().hasEnded());
        EXPECT_EQ(world.eventsOf("exit").size(), 1u);
        // Leaving makes no click, unlike the comment and deletion buttons.
        EXPECT_TRUE(world.eventsOf("sound").empty());
    }
    {
        MenuWorld world;
        startReturningMenu(world);
        world.backKey();
        EXPECT_TRUE(world.runtime().director().hasEnded());
        EXPECT_TRUE(world.eventsOf("sound").empty());
    }
}

TEST(MenuSence, CommentAndDeletionButtonsOpenTheirScenesThroughAFade) {
    const std::pair<const char*, const char*> cases[] = {
        {"comment_showbtn.png", "CommentSence"}, {"del_account.png", "DelAccountSence"}};
    for (const auto& [button, layer] : cases) {
        MenuWorld world;
        startReturningMenu(world);
        world.tap(world.byTexture(button));
        auto sounds = world.eventsOf("sound");
        ASSERT_EQ(sounds.size(), 1u) << button;
        EXPECT_EQ(sounds[0]["name"], "ef_btn.mp3");
        auto scenes = world.eventsOf("scene");
        // The first scene event belongs to the menu itself, so the scene opened by the button is
        // at index 1.
        ASSERT_EQ(scenes.size(), 2u) << button;
        EXPECT_EQ(scenes[1]["layer"], layer);
        EXPECT_EQ(scenes[1]["transition"], "fade");
        EXPECT_DOUBLE_EQ(scenes[1]["duration"].get<double>(), 1.0);
        // Waits past the one-second fade, after which the new layer is the running one.
        world.wait(1.1);
        EXPECT_EQ(world.layerName(), layer);
    }
}

TEST(MenuSence, WithSoundOffNoMusicAndNoClickButButtonsWork) {
    // This flag is static and not part of a world. It is cleared before the menu is created
    // because the music starts with the creation.
    GameUtil::isSoundOpen = false;
    {
        MenuWorld world;
        startReturningMenu(world);
        world.tap(world.byTexture("comment_showbtn.png"));
        EXPECT_TRUE(world.eventsOf("music").empty());
        EXPECT_TRUE(world.eventsOf("sound").empty());
        ASSERT_EQ(world.eventsOf("scene").size(), 2u);
        EXPECT_EQ(world.eventsOf("scene")[1]["layer"], "CommentSence");
    }
    GameUtil::isSoundOpen = true;
}

TEST(MenuSence, StartOpensTheFamilyListAtTheSavedFamily) {
    for (int saved : {0, 3}) {  // 0: never written, the list opens at family 1
        MenuWorld world;
        if (saved) world.runtime().settings().setInt(prefs::savedItemNo, saved);
        startReturningMenu(world);
        // Written after the menu was created: the menu uses the value it read then.
        world.runtime().settings().setInt(prefs::savedItemNo, 2);
        // Gives stars time to appear, so that the fade below has some to watch.
        world.wait(1);
        // Kept from before the tap, because layer() looks up whatever scene is running when it is
        // called and the test needs the menu that is fading out.
        Node* menu = world.layer();
        world.tap(world.byTexture("btn_start1.png"));

        // Event types in the order they were logged, built by a lambda that is called on the spot.
        auto types = [&] {
            std::vector<std::string> out;
            for (const auto& e : world.events()) out.push_back(e["type"]);
            return out;
        }();
        const auto effectsStopped = std::find(types.begin(), types.end(), "effects-stopped");
        ASSERT_NE(effectsStopped, types.end());
        EXPECT_EQ(*(effectsStopped + 1), "sound");  // stop the effects, then the click
        auto scenes = world.eventsOf("scene");
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_EQ(scenes[1]["layer"], "GateSence");
        EXPECT_EQ(scenes[1]["transition"], "fade");
        // With 3 saved the list opens at 3, and with nothing saved at 1. Neither may give the 2
        // written after creation.
        EXPECT_EQ(GateSence::itemNo, saved ? saved : 1);

        // While the menu fades out no star is born and the last ones end (0.8 s < 1 s).
        auto starsOf = [](Node* layer) {
            size_t n = 0;
            for (const auto& c : layer->children())
                n += c->dumpTexture().rfind("star_ani", 0) == 0;
            return n;
        };
        size_t stars = starsOf(menu);
        // 34 frames are 0.85 s: longer than a star's 0.8 s life, shorter than the 40 frames of the
        // fade. The transition is asserted before the layer is read because the kept pointer is
        // good only while the fade holds the menu.
        for (int f = 0; f < 34; ++f) {
            world.frames(1);
            ASSERT_TRUE(world.runtime().director().isTransitioning());
            // The count may fall but never rise, since a rise would be a star born during the
            // fade.
            EXPECT_LE(starsOf(menu), stars);
            stars = starsOf(menu);
        }
        EXPECT_EQ(stars, 0u);
    }
}
