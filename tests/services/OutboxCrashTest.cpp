// A child process queues requests in a loop and acknowledges each returned send through a pipe;
// it is killed at a random moment, many times, as the settings are. Every acknowledged request
// that the bounds keep must be in the file, and the file must pass SQLite's integrity check.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "engine/Director.h"
#include "engine/Http.h"
#include "engine/Outbox.h"
#include "engine/RuntimeTestSupport.h"
#include "engine/backend/Headless.h"
#include "KilledWriter.h"

namespace {

constexpr size_t kKept = 50;

std::string bodyOf(int round, int i) { return "packge=p&comment=" + std::to_string(round) + "-" + std::to_string(i); }

[[noreturn]] void queueForever(const std::string& file, int round, int ackFd) {
    auto backend = engine::makeHeadlessBackend();
    engine::Director director;
    engine::HttpClient http({}, *backend, director);
    engine::OutboxOptions options;
    options.file = file;
    options.serviceUrl = "https://feedback.playroom.invalid";  // stored, never sent
    engine::Outbox outbox(options, http, director);
    for (int i = 0;; ++i) {
        outbox.send({"/app/addComment.php", bodyOf(round, i), false});
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(1);
    }
}

// Opened for writing, as the game would reopen it, so that what the log holds is read too.
std::string integrityCheck(const std::string& path, std::set<std::string>& bodies) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    std::string result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
        result = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT body FROM outbox", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            bodies.insert(std::string(static_cast<const char*>(sqlite3_column_blob(st, 0)), size_t(sqlite3_column_bytes(st, 0))));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

}  // namespace

TEST(OutboxCrash, EveryAcknowledgedRequestSurvivesSigkill) {
    enginetest::TempDir dir;
    const std::string file = dir.path() + "/outbox.db";
    std::mt19937 rng(20270103);
    std::uniform_int_distribution<int> runMicros(0, 20000);
    int totalAcks = 0;
    for (int round = 0; round < 20; ++round) {
        const auto run = enginetest::killWhileWriting(std::chrono::microseconds(runMicros(rng)),
                                                      [&](int ackFd) { queueForever(file, round, ackFd); });
        ASSERT_TRUE(run.killed) << "the child stopped by itself in round " << round;
        const int last = run.lastAck;
        totalAcks += last + 1;
        if (!std::filesystem::exists(file)) {
            ASSERT_EQ(last, -1) << "round " << round;
            continue;
        }
        std::set<std::string> bodies;
        ASSERT_EQ(integrityCheck(file, bodies), "ok") << "round " << round;
        EXPECT_LE(bodies.size(), kKept);
        // The newest requests stay; the one in flight at the kill may have made room for itself.
        for (int i = std::max(0, last - int(kKept) + 2); i <= last; ++i)
            ASSERT_TRUE(bodies.count(bodyOf(round, i))) << "request " << i << " of round " << round << ", " << last + 1 << " acks";
        ASSERT_FALSE(std::filesystem::exists(file + ".corrupt-1")) << "round " << round;
    }
    EXPECT_GT(totalAcks, 20) << "the child hardly ran; the test proves little";
}
