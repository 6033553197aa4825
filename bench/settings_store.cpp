// Settings store against raw SQLite: the same upsert and the same select on the same file, with
// the same journal mode and sync level. The store runs inside a runtime, so its figure includes
// the `setting` event it logs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/Settings.h"
#include "engine/backend/Headless.h"

namespace {

// Gives the benchmarks a fresh temporary folder with a headless runtime on top of it, and removes
// both at the end.
struct Workspace {
    std::string dir;
    std::unique_ptr<engine::Runtime> runtime;
    Workspace() {
        std::string pattern = (std::filesystem::temp_directory_path() / "playroom-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string itself, so the pattern must be a
        // writable buffer; afterwards it holds the real folder name.
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern + "/";
        engine::RuntimeConfig config;
        config.dataDir = dir;
        runtime = std::make_unique<engine::Runtime>(config, engine::makeHeadlessBackend());
    }
    ~Workspace() {
        // The runtime uses this folder as its data folder, so it is destroyed before the folder is
        // deleted.
        runtime.reset();
        std::filesystem::remove_all(dir);
    }
    std::string store() const { return dir + "bench.db"; }
};

// Built on the first call and kept until the process exits, so all four benchmarks work on one
// database file and rows written by one remain for the next.
Workspace& workspace() {
    static Workspace w;
    return w;
}

// A raw connection set up the way the store sets up its own.
struct RawStore {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    explicit RawStore(const std::string& path) {
        // The temporary store is destroyed at the end of this statement, before the raw connection
        // opens. It has to come first: the open below lacks the create flag, and both statements
        // compile only if the settings table exists.
        engine::Settings(path).setInt("seed", 1);  // creates the table
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // WAL mode is recorded in the database file, but the synchronous level belongs to a
        // connection, so it has to be set on this one too.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", -1, &upsert, nullptr);
        sqlite3_prepare_v2(db, "SELECT type, value FROM settings WHERE key = ?1", -1, &select, nullptr);
    }
    ~RawStore() {
        // Statements go before the connection, because sqlite3_close refuses to close while any
        // are unfinalized.
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
};

void BM_SettingsWrite(benchmark::State& state) {
    engine::Settings s(workspace().store());
    int i = 0;
    for (auto _ : state) s.setInt("pageNo_game582", i++);
}
BENCHMARK(BM_SettingsWrite);

void BM_RawSqliteWrite(benchmark::State& state) {
    RawStore raw(workspace().store());
    const std::string key = "pageNo_game582";
    int i = 0;
    for (auto _ : state) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds because key
        // outlives the loop.
        sqlite3_bind_text(raw.upsert, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(raw.upsert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(raw.upsert, 3, i++);
        if (sqlite3_step(raw.upsert) != SQLITE_DONE) state.SkipWithError("write failed");
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(raw.upsert);
        sqlite3_clear_bindings(raw.upsert);
    }
}
BENCHMARK(BM_RawSqliteWrite);

void BM_SettingsRead(benchmark::State& state) {
    engine::Settings s(workspace().store());
    // Stores the row before timing starts, so the loop measures reads that find their key.
    s.setInt("finishGateId_game663", 4);
    for (auto _ : state) benchmark::DoNotOptimize(s.getInt("finishGateId_game663"));
}
BENCHMARK(BM_SettingsRead);

void BM_RawSqliteRead(benchmark::State& state) {
    RawStore raw(workspace().store());
    const std::string key = "finishGateId_game663";
    for (auto _ : state) {
        sqlite3_bind_text(raw.select, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (sqlite3_step(raw.select) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(raw.select, 0));
            benchmark::DoNotOptimize(sqlite3_column_int(raw.select, 1));
        }
        // The select stops at its first row and is never stepped to its end, so this reset is what
        // ends the read.
        sqlite3_reset(raw.select);
        sqlite3_clear_bindings(raw.select);
    }
}
BENCHMARK(BM_RawSqliteRead);

// Opening the store as the game does at start-up (its integrity check included), on a file
// holding what long play leaves: the nine keys, the quiz's order of 300 questions among them.
void BM_SettingsOpenStoredFile(benchmark::State& state) {
    const std::string path = workspace().dir + "stored.db";
    {
        engine::Settings s(path);
        for (const char* key : {"savedItemNo", "pageNo_game305", "pageNo_game582", "finishGateId_game663",
                                "finishGateId_game516", "userLife_game516", "userMaxSocre_game516", "appUseTime_new"})
            s.setInt(key, 3);
        std::string order = "1";
        for (int i = 2; i <= 300; ++i) order += "," + std::to_string(i);
        s.setString("game516_qidString", order);
    }
    for (auto _ : state) engine::Settings s(path);
}
BENCHMARK(BM_SettingsOpenStoredFile)->Unit(benchmark::kMicrosecond);

}  // namespace
