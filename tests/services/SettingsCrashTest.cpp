// A child process writes settings in a loop, single sets and batches of several keys, and
// acknowledges each returned save through a pipe; it is killed at a random moment, many times.
// Every acknowledged value must be in the file, the save in flight whole or not at all, and the
// file must pass SQLite's integrity check. Then a batch is killed before each of its writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>
#include <variant>
#include <vector>

#include "KillAtWrite.h"
#include "KilledWriter.h"
#include "engine/Settings.h"
#include "engine/RuntimeTestSupport.h"

namespace {

using Value = std::variant<int, bool, std::string>;

using Save = std::vector<std::pair<std::string, Value>>;

// The i-th save of a round: one to three distinct keys out of a handful, a mix of the three
// kinds (a key keeps its kind for a round), strings of varying length so that pages split and
// merge.
Save nthSave(int round, int i) {
    Save save;
    for (int j = 0; j <= i % 3; ++j) {
        int stamp = round * 100000 + i * 3 + j;
        int k = (i * 3 + j) % 23;
        std::string key = "k" + std::to_string(k);
        switch ((k + round) % 3) {
            case 0: save.emplace_back(key, stamp); break;
            case 1: save.emplace_back(key, stamp % 2 == 0); break;
            default: save.emplace_back(key, std::string(size_t(stamp % 1500), 'x') + std::to_string(stamp));
        }
    }
    return save;
}

void apply(engine::Settings& s, const std::string& key, const Value& v) {
    if (auto* n = std::get_if<int>(&v)) s.setInt(key, *n);
    else if (auto* b = std::get_if<bool>(&v)) s.setBool(key, *b);
    else s.setString(key, std::get<std::string>(v));
}

Value stored(const engine::Settings& s, const std::string& key, const Value& like) {
    if (std::holds_alternative<int>(like)) return s.getInt(key, -1);
    if (std::holds_alternative<bool>(like)) return s.getBool(key, !std::get<bool>(like));
    return s.getString(key, "<missing>");
}

[[noreturn]] void writeForever(const std::string& path, int round, int ackFd) {
    engine::Settings s(path);
    for (int i = 0;; ++i) {
        const Save save = nthSave(round, i);
        if (save.size() == 1) {
            apply(s, save[0].first, save[0].second);
        } else {
            s.batch([&] {
                for (const auto& [key, value] : save) apply(s, key, value);
            });
        }
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(1);
    }
}

// Opened for writing, as the game would reopen it, so that an interrupted first write is rolled
// back from its journal before the check.
std::string integrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
        result = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

}  // namespace

TEST(SettingsCrash, EveryAcknowledgedSetSurvivesSigkill) {
    enginetest::TempDir dir;
    const std::string path = dir.path() + "/settings.db";
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> runMicros(0, 40000);
    std::map<std::string, Value> expected;
    int totalAcks = 0;

    for (int round = 0; round < 30; ++round) {
        const auto run = enginetest::killWhileWriting(std::chrono::microseconds(runMicros(rng)),
                                                      [&](int ackFd) { writeForever(path, round, ackFd); });
        ASSERT_TRUE(run.killed) << "the writer stopped by itself in round " << round;
        const int last = run.lastAck;
        totalAcks += last + 1;
        for (int i = 0; i <= last; ++i)
            for (const auto& [key, value] : nthSave(round, i)) expected[key] = value;

        if (!std::filesystem::exists(path)) {  // killed before it made the file
            ASSERT_EQ(last, -1) << "round " << round;
            continue;
        }
        ASSERT_EQ(integrityCheck(path), "ok") << "round " << round;
        engine::Settings s(path);
        // The save in flight when the kill came may or may not have completed, but not in part:
        // of the keys it changes, all or none hold its values.
        const Save inFlight = nthSave(round, last + 1);
        int changes = 0, landed = 0;
        for (const auto& [key, value] : inFlight) {
            if (auto it = expected.find(key); it != expected.end() && it->second == value) continue;
            ++changes;
            landed += stored(s, key, value) == value;
        }
        ASSERT_TRUE(landed == 0 || landed == changes)
            << landed << " of the " << changes << " changes in flight are stored, after round " << round;
        if (landed > 0)
            for (const auto& [key, value] : inFlight) expected[key] = value;
        for (auto& [key, value] : expected)
            ASSERT_EQ(stored(s, key, value), value) << "key " << key << " after round " << round << ", " << last + 1 << " acks";
        ASSERT_FALSE(std::filesystem::exists(path + ".corrupt-1")) << "round " << round;
    }
    EXPECT_GT(totalAcks, 30) << "the writer hardly ran; the test proves little";
}

TEST(SettingsCrash, AKillBeforeAnyWriteOfABatchLeavesItWholeOrAbsent) {
    enginetest::TempDir dir;
    const std::string path = dir.path() + "/settings.db";
    struct State {
        int lives, level;
        std::string order;
        bool operator==(const State&) const = default;
    };
    // A long string spreads the batch over several pages, and so over many writes.
    const State before{3, 57, "3,1,2"}, after{2, 58, std::string(9000, '7')};
    auto stateIn = [&] {
        engine::Settings s(path);
        return State{s.getInt("lives"), s.getInt("level"), s.getString("order")};
    };
    bool sawBefore = false, sawAfter = false;
    const int writes = enginetest::killAtEveryWrite(
        [&] {
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
            engine::Settings s(path);
            s.setInt("lives", before.lives);
            s.setInt("level", before.level);
            s.setString("order", before.order);
        },
        [&](int n) {
            engine::Settings s(path);
            enginetest::killAtWrite(n);
            s.batch([&] {
                s.setInt("lives", after.lives);
                s.setInt("level", after.level);
                s.setString("order", after.order);
            });
        },
        [&](bool killed) {
            ASSERT_EQ(integrityCheck(path), "ok");
            const State now = stateIn();
            ASSERT_TRUE(now == before || now == after) << "lives " << now.lives << ", level " << now.level;
            (now == before ? sawBefore : sawAfter) = true;
            EXPECT_TRUE(killed || now == after) << "the save completed";
        });
    EXPECT_GT(writes, 3) << "the batch took few writes; the sweep proves little";
    EXPECT_TRUE(sawBefore && sawAfter);
}
