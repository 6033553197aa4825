// A child process writes settings in a loop and acknowledges each returned set through a pipe;
// it is killed at a random moment, many times. Every acknowledged value must be in the file and
// the file must pass SQLite's integrity check.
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

#include "engine/Settings.h"
#include "engine/RuntimeTestSupport.h"

namespace {

using Value = std::variant<int, bool, std::string>;

// The i-th write of a round: a mix of the three kinds over a handful of keys, strings of
// varying length so that pages split and merge.
std::pair<std::string, Value> nthWrite(int round, int i) {
    int stamp = round * 100000 + i;
    std::string key = "k" + std::to_string(i % 23);
    switch (i % 3) {
        case 0: return {key, stamp};
        case 1: return {key, stamp % 2 == 0};
        default: return {key, std::string(size_t(stamp % 1500), 'x') + std::to_string(stamp)};
    }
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
        auto [key, value] = nthWrite(round, i);
        apply(s, key, value);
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
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeForever(path, round, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(runMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;

        int last = -1, acked = 0;
        while (read(fds[0], &acked, sizeof acked) == sizeof acked) last = acked;
        close(fds[0]);
        totalAcks += last + 1;
        for (int i = 0; i <= last; ++i) {
            auto [key, value] = nthWrite(round, i);
            expected[key] = value;
        }

        if (!std::filesystem::exists(path)) {  // killed before it made the file
            ASSERT_EQ(last, -1) << "round " << round;
            continue;
        }
        ASSERT_EQ(integrityCheck(path), "ok") << "round " << round;
        engine::Settings s(path);
        // The set in flight when the kill came may or may not have completed.
        auto [inFlightKey, inFlightValue] = nthWrite(round, last + 1);
        for (auto& [key, value] : expected) {
            if (key == inFlightKey && stored(s, key, inFlightValue) == inFlightValue) {
                value = inFlightValue;
                continue;
            }
            ASSERT_EQ(stored(s, key, value), value) << "key " << key << " after round " << round << ", " << last + 1 << " acks";
        }
        ASSERT_FALSE(std::filesystem::exists(path + ".corrupt-1")) << "round " << round;
    }
    EXPECT_GT(totalAcks, 30) << "the writer hardly ran; the test proves little";
}
