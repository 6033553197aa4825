// Stored progress that the game did not write: values past either end of their range, the
// wrong type, a question order that is not one. The game starts, every family and level opens,
// and nothing crashes or trips the undefined-behaviour checks.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>

#include "AssetTour.h"
#include "app/Keys.h"
#include "engine/Settings.h"
#include "soak/Monkey.h"

using namespace badinput;

namespace {

// The same seed goes to the world's options and to the monkey, so a failing walk can be repeated
// with the same input.
constexpr unsigned kSeed = 516;
// Simulated seconds, spent anew on each icon the walk visits, so the real running time depends on
// how fast the world steps.
constexpr double kPlaySeconds = 2;

// The keys that normally hold an int. The question order, qidStringGame516, normally holds a
// string, so it is not in this list and the cases that damage it name it themselves.
const char* const kIntKeys[] = {prefs::savedItemNo,         prefs::pageNoGame305,       prefs::pageNoGame582,
                                prefs::finishGateIdGame663, prefs::finishGateIdGame516, prefs::userLifeGame516,
                                prefs::userMaxScoreGame516, prefs::appUseTimeNew};

void allInts(engine::Settings& s, int v) {
    for (const char* k : kIntKeys) s.setInt(k, v);
}

// A case's store runs once on the file before launch and again on the live settings before each
// family. It therefore has to write fixed values and give the same result however often it is
// repeated.
struct StoredCase {
    const char* name;
    std::function<void(engine::Settings&)> store;
};

const StoredCase kCases[] = {
    {"zero", [](engine::Settings& s) { allInts(s, 0); }},
    {"minus one", [](engine::Settings& s) { allInts(s, -1); }},
    {"largest int", [](engine::Settings& s) { allInts(s, INT_MAX); }},
    {"smallest int", [](engine::Settings& s) { allInts(s, INT_MIN); }},
    {"just past the last",
     [](engine::Settings& s) {
         // Each value lies just beyond its range: the families run from 1 to 4, for example, so 5
         // names none. The launch count is left out, as its upper end is INT_MAX and the last test
         // covers that.
         s.setInt(prefs::savedItemNo, 5);
         s.setInt(prefs::pageNoGame305, 2);
         s.setInt(prefs::pageNoGame582, 3);
         s.setInt(prefs::finishGateIdGame663, 10);
         s.setInt(prefs::finishGateIdGame516, 301);
         s.setInt(prefs::userLifeGame516, 6);
         s.setInt(prefs::userMaxScoreGame516, 301);
     }},
    {"another type",
     [](engine::Settings& s) {
         // The types are swapped both ways: text under the int keys here, and an int under the key
         // that should hold the question order.
         for (const char* k : kIntKeys) s.setString(k, "seven");
         s.setInt(prefs::qidStringGame516, 7);
     }},
    {"question order that is not one",
     [](engine::Settings& s) {
         s.setInt(prefs::finishGateIdGame516, 12);
         s.setInt(prefs::userLifeGame516, 3);
         // One entry for each way a list can go wrong: an empty item, a letter, a negative number,
         // a number beyond a 32-bit int (whose largest is 2147483647) and a repeated question.
         s.setString(prefs::qidStringGame516, "12,,x,-4,99999999999,1,1,1");
     }},
    {"question order far too long",
     [](engine::Settings& s) {
         std::string order;
         // 20000 entries that run through 0 to 399 fifty times, 74500 characters in all, with a
         // comma left after the last one.
         for (int i = 0; i < 20000; ++i) order += std::to_string(i % 400) + ",";
         s.setInt(prefs::finishGateIdGame516, 299);
         s.setString(prefs::qidStringGame516, order);
     }},
};

}  // namespace

TEST(StoredValues, OutOfRangeOrMistypedProgressNeverBreaksAScreen) {
    for (const StoredCase& c : kCases) {
        SCOPED_TRACE(c.name);
        enginetest::TempDir data;
        {
            // The inner scope closes this store before the world opens the same file.
            engine::Settings s(data.path() + "/settings.db");
            c.store(s);
        }
        // Capturing starts before the world is made, so that errors logged during the launch count
        // as well.
        LogCapture log;
        soak::WorldOptions options;
        options.seed = kSeed;
        options.dataDir = data.path();
        soak::GameWorld world(options);
        EXPECT_EQ(world.layer(), "MenuSence");
        soak::Navigator nav(world);
        soak::Monkey monkey(kSeed);
        // Runs once for each icon. The monkey may end the game before the time is up, which stops
        // the loop. Its fingers are then lifted so that no touch carries over to the next icon,
        // and an ended game is launched again so that the walk has a world to go on with.
        auto play = [&] {
            const double start = world.simulatedSeconds();
            while (world.simulatedSeconds() - start < kPlaySeconds && !world.ended()) monkey.play(world);
            monkey.liftAll(world);
            world.relaunchIfEnded();
        };
        int opened = 0;
        for (int family = 1; family <= 4; ++family) {
            // Each family as stored: the walk itself leaves the pages and locks alone.
            c.store(world.runtime().settings());
            const bool shown = nav.openFamilyAsStored(family);
            EXPECT_TRUE(shown) << soak::Navigator::selectLayer(family) << " did not open; at " << world.layer();
            // A family that does not open has already failed the test, but the remaining ones are
            // still tried, so one run reports them all.
            if (!shown) continue;
            ++opened;
            nav.eachIcon(play);
        }
        // Only errors fail the case. A warning about a bad value is acceptable, and the first one
        // is printed below.
        EXPECT_EQ(log.errors(), 0);
        std::printf("%-32s %d of 4 families opened, %zu log lines", c.name, opened, log.lines().size());
        for (const auto& l : log.lines())
            if (l.level != engine::LogLevel::Info) {
                std::printf("; first warning: %s", l.text.c_str());
                break;
            }
        std::printf("\n");
    }
}

TEST(StoredValues, TheLaunchCountStopsAtTheTopOfItsRange) {
    enginetest::TempDir data;
    // The temporary store is closed at the end of this statement, before the world opens the file.
    // A launch normally adds one to this count, and INT_MAX + 1 would overflow a signed int, which
    // is undefined behaviour.
    engine::Settings(data.path() + "/settings.db").setInt(prefs::appUseTimeNew, INT_MAX);
    {
        soak::WorldOptions options;
        options.dataDir = data.path();
        soak::GameWorld world(options);
        ASSERT_EQ(world.layer(), "MenuSence");
    }
    // Read through a new store after the world is gone, so this checks what reached the file and
    // not a value held in memory.
    EXPECT_EQ(engine::Settings(data.path() + "/settings.db").getInt(prefs::appUseTimeNew, 0), INT_MAX);
}
