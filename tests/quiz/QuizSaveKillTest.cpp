// The quiz's saves, killed before each of their writes in turn: the stored run is the one
// before the save or the one it saved, never the lives of one level with the level or the
// questions of another.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "app/Keys.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/RuntimeTestSupport.h"
#include "engine/Settings.h"
#include "engine/backend/Headless.h"
#include "games/quiz/GameSence516.h"
#include "games/quiz/QuizRun.h"
#include "services/KillAtWrite.h"

namespace {

// The four values a save must keep together. The defaulted comparison covers all of them, so a
// mixture of two runs equals neither.
struct StoredRun {
    int lives, finished, best;
    std::string order;
    bool operator==(const StoredRun&) const = default;
};

// GoogleTest finds this function by its name and argument type when it prints a run. The order is
// cut to 12 characters to keep the message short.
void PrintTo(const StoredRun& r, std::ostream* os) {
    *os << "{lives " << r.lives << ", finished " << r.finished << ", best " << r.best << ", order \""
        << r.order.substr(0, 12) << "\"}";
}

// Opens the file anew, so the result is what the killed save left there. A key that is absent
// reads as 5 lives, or 0, or an empty order.
StoredRun storedIn(const std::string& file) {
    engine::Settings s(file);
    return {s.getInt(prefs::userLifeGame516, 5), s.getInt(prefs::finishGateIdGame516, 0),
            s.getInt(prefs::userMaxScoreGame516, 0), s.getString(prefs::qidStringGame516, "")};
}

void store(const std::string& file, const StoredRun& r) {
    engine::Settings s(file);
    s.setInt(prefs::userLifeGame516, r.lives);
    s.setInt(prefs::finishGateIdGame516, r.finished);
    s.setInt(prefs::userMaxScoreGame516, r.best);
    s.setString(prefs::qidStringGame516, r.order);
}

struct Save {
    const char* name;
    StoredRun before, after;  ///< an empty order after: a newly drawn one
    std::function<void()> save;
};

// Each row changes several values at once, so that a half-done save shows. In the first, 3 lives
// and level 57 become 2 and 58; 2 lives with level 57 would match neither side.
const Save kSaves[] = {
    {"a level lost", {3, 57, 57, "4,2,9"}, {2, 58, 58, "4,2,9"},
     [] { quiz::saveResult(quiz::Outcome::Fail, 58, 2, 57); }},
    {"the last life lost", {1, 57, 57, "4,2,9"}, {5, 0, 58, "4,2,9"},
     [] { quiz::saveResult(quiz::Outcome::Over, 58, 0, 57); }},
    {"a new run", {2, 57, 80, "4,2,9"}, {5, 0, 80, ""}, [] { GameSence516::createScene(1, true); }},
};

}  // namespace

TEST(QuizSaves, AKillAtAnyWriteLeavesTheRunAsItWasOrAsSaved) {
    for (const Save& save : kSaves) {
        SCOPED_TRACE(save.name);
        enginetest::TempDir dir("/dev/shm");  // a kill loses nothing a sync would keep
        const std::string data = dir.path() + "/data", file = data + "/settings.db";
        // A newly drawn order cannot be foretold, so any order that is neither empty nor the old
        // one will do. The expected order is then put into the copy, which leaves the three
        // numbers to compare.
        auto isAfter = [&](const StoredRun& r) {
            const bool order = save.after.order.empty() ? !r.order.empty() && r.order != save.before.order
                                                        : r.order == save.after.order;
            return order && StoredRun{r.lives, r.finished, r.best, save.after.order} == save.after;
        };
        bool sawAfter = false;
        const int writes = enginetest::killAtEveryWrite(
            [&] {
                // Each attempt needs the same starting files, without leftovers of the killed one
                // before.
                std::filesystem::remove_all(data);
                std::filesystem::create_directories(data);
                store(file, save.before);
            },
            [&](int n) {
                engine::RuntimeConfig config;
                config.assetsDir = PLAYROOM_ASSETS;
                config.dataDir = data;
                engine::Runtime runtime(config, engine::makeHeadlessBackend());
                // Armed once the runtime stands, just before the save, so that n counts from there
                // and not from the start-up.
                enginetest::killAtWrite(n);
                save.save();
            },
            [&](bool) {
                const StoredRun now = storedIn(file);
                ASSERT_TRUE(now == save.before || isAfter(now)) << ::testing::PrintToString(now);
                sawAfter = sawAfter || isAfter(now);
            });
        // A single write would have no middle to be killed in.
        EXPECT_GT(writes, 1);
        // Without this, a save that never stored anything would pass.
        EXPECT_TRUE(sawAfter);
    }
}
