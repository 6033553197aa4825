/*
 * Checks the settings store from the outside: what it keeps across a reopen, and what it does when
 * its file is damaged, cannot be opened or has no room to grow. The tests mostly write through one
 * Settings, close it by ending a scope, then read through a second one on the same path, so the
 * answers come from disk and not from memory. Damage is made behind the store's back, through raw
 * file bytes or a separate SQLite connection. Some tests also count log lines or "setting" events,
 * since how often the store reports is part of what they pin down.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "SmallDisk.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/RuntimeTestSupport.h"

using engine::Settings;
using enginetest::TempDir;

namespace {

// Binary mode keeps database bytes as they are. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// are written out before the function returns.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a connection of its own, creating the database when the file is absent. A failing
// ASSERT here leaves only this helper; the calling test carries on with the failure recorded.
void execSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Pages are numbered from 1, so page n starts at byte (n - 1) * kPage: page 2 at 4096, page 3 at
// 8192.
constexpr size_t kPage = 4096;

// The key's index without the row of a key stored after it: the quick check passes such a file.
void dropARowFromTheIndex(const std::string& path) {
    execSql(path, "PRAGMA journal_mode=DELETE");  // every page in the file itself
    // Taken after the journal switch and before the insert, so its copy of the index page does not
    // know the new key.
    const std::string before = readFile(path);
    execSql(path, "INSERT INTO settings VALUES ('unindexed', 'int', 1)");
    std::string bytes = readFile(path);
    const size_t index = 2 * kPage;  // page 3: the table is made first, then its key's index
    // Equal sizes mean the insert added no page, so page 3 is the same index page in both copies.
    ASSERT_EQ(before.size(), bytes.size());
    // Only the index page goes back to its old content. The table page keeps the 'unindexed' row,
    // which leaves the two disagreeing.
    bytes.replace(index, kPage, before.substr(index, kPage));
    writeFile(path, bytes);
}

}  // namespace

TEST(Settings, ValuesSurviveReopenAndMissingKeysGiveDefaults) {
    TempDir dir;
    const std::string path = dir.path() + "/settings.db";
    {
        Settings s(path);
        s.setInt("pageNo_game582", 3);
        // The smallest int, written as a subtraction because 2147483648 itself does not fit an
        // int.
        s.setInt("negative", -2147483647 - 1);
        s.setBool("isNew", true);
        s.setString("order", "3,1,2");
        // The quote and the statement after it would end a string literal if values were pasted
        // into the SQL text; the newline and the non-ASCII characters must come back unchanged
        // too.
        s.setString("chinese", "你好\n'); DROP TABLE settings; --");
        s.setInt("overwritten", 1);
        s.setInt("overwritten", 2);
        s.setInt("removed", 5);
        s.remove("removed");
    }
    Settings s(path);
    EXPECT_EQ(s.getInt("pageNo_game582"), 3);
    EXPECT_EQ(s.getInt("negative"), -2147483647 - 1);
    EXPECT_TRUE(s.getBool("isNew"));
    EXPECT_EQ(s.getString("order"), "3,1,2");
    EXPECT_EQ(s.getString("chinese"), "你好\n'); DROP TABLE settings; --");
    EXPECT_EQ(s.getInt("overwritten"), 2);
    EXPECT_FALSE(s.has("removed"));
    EXPECT_EQ(s.getInt("removed", 7), 7);
    EXPECT_EQ(s.getInt("missing", 1), 1);
    EXPECT_TRUE(s.getBool("missing", true));
    EXPECT_EQ(s.getString("missing", "x"), "x");
}

TEST(Settings, ReadingAsAnotherTypeOrADamagedRowGivesTheDefault) {
    TempDir dir;
    const std::string path = dir.path() + "/settings.db";
    {
        Settings s(path);
        s.setString("text", "12");
        s.setInt("number", 4);
    }
    // Rows written past the typed setters: a number above the int limit of 2147483647, text under
    // the type 'int', a bool that is neither 0 nor 1, and a type name the getters here do not ask
    // for.
    execSql(path,
            "INSERT INTO settings VALUES ('huge', 'int', 99999999999);"
            "INSERT INTO settings VALUES ('wordy', 'int', 'seven');"
            "INSERT INTO settings VALUES ('twoish', 'bool', 2);"
            "INSERT INTO settings VALUES ('odd', 'float', 1);");
    Settings s(path);
    EXPECT_EQ(s.getInt("text", -1), -1);
    EXPECT_EQ(s.getString("number", "d"), "d");
    EXPECT_EQ(s.getInt("huge", -1), -1);
    EXPECT_EQ(s.getInt("wordy", -1), -1);
    EXPECT_TRUE(s.getBool("twoish", true));
    EXPECT_EQ(s.getInt("odd", -1), -1);
    // The bad rows cost only themselves: a sound row in the same file still reads as stored.
    EXPECT_EQ(s.getInt("number"), 4);
}

// One way to spoil a closed store's file. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct DamagedFile {
    const char* name;
    std::function<void(const std::string& path)> damage;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const DamagedFile& f, std::ostream* os) { *os << f.name; }

class SettingsDamagedFile : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(SettingsDamagedFile, IsMovedAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    const std::string path = dir.path() + "/settings.db";
    {
        Settings s(path);
        s.setInt("savedItemNo", 3);
    }
    GetParam().damage(path);
    // Read after the damage, since the file moved aside must match the damaged bytes and not the
    // sound ones.
    const std::string damaged = readFile(path);
    {
        Settings s(path);
        EXPECT_FALSE(s.has("savedItemNo"));
        EXPECT_EQ(s.getInt("savedItemNo", 1), 1);
        s.setInt("savedItemNo", 2);
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing whole binary files.
    EXPECT_TRUE(readFile(path + ".corrupt-1") == damaged) << "the damaged file is kept as it was";
    Settings reopened(path);
    EXPECT_EQ(reopened.getInt("savedItemNo"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsDamagedFile,
    ::testing::Values(
        DamagedFile{"GarbageBytes", [](const std::string& p) { writeFile(p, std::string(5000, '\x5a') + "garbage"); }},
        DamagedFile{"TruncatedDatabase",
                    [](const std::string& p) {
                        std::string bytes = readFile(p);
                        // An SQLite file starts with a 100-byte header, so this leaves the header
                        // and cuts off the rest of page 1.
                        writeFile(p, bytes.substr(0, 100));
                    }},
        DamagedFile{"OverwrittenPages",
                    [](const std::string& p) {
                        std::string bytes = readFile(p);
                        // Starting at 100 spares the header, so the file still announces itself as
                        // SQLite while its content is nonsense. The product wraps to a byte: i =
                        // 100 gives 700, stored as 188.
                        for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = char(i * 7);
                        writeFile(p, bytes);
                    }},
        DamagedFile{"IndexMissingARow", dropARowFromTheIndex},
        DamagedFile{"ForeignTableShape",
                    [](const std::string& p) {
                        // The old file has to go first, as it already holds a table named
                        // settings. What replaces it is a sound database with the wrong columns.
                        std::filesystem::remove(p);
                        execSql(p, "CREATE TABLE settings (id INTEGER PRIMARY KEY, blob BLOB)");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, ASecondDamagedFileGetsTheNextFreeName) {
    TempDir dir;
    const std::string path = dir.path() + "/settings.db";
    writeFile(path, "first garbage, long enough to be read as a database header.............");
    { Settings s(path); }
    // Overwrites the fresh database the first reopening left at this path, so the second one meets
    // damage while the name ending in 1 is taken.
    writeFile(path, "second garbage, long enough to be read as a database header............");
    { Settings s(path); }
    EXPECT_EQ(readFile(path + ".corrupt-1").substr(0, 5), "first");
    EXPECT_EQ(readFile(path + ".corrupt-2").substr(0, 6), "second");
}

TEST(Settings, AStoreThatCannotBeOpenedKeepsValuesForTheRun) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() + "/settings.db");  // a directory where the file should be
    // Two ways for the open to fail: the parent folders do not exist, or the path is itself a
    // directory.
    for (const std::string& path : {dir.path() + "/missing/dir/settings.db", dir.path() + "/settings.db"}) {
        Settings s(path);
        EXPECT_EQ(s.getInt("k", 9), 9);
        s.setInt("k", 4);
        s.setString("name", "abc");
        EXPECT_EQ(s.getInt("k"), 4);
        EXPECT_EQ(s.getString("name"), "abc");
    }
}

TEST(Settings, EverySetIsLoggedWithItsTypedValue) {
    enginetest::RuntimeFixture f;
    Settings s(f.dir.path() + "/own.db", &f.rt->events());
    s.setInt("pageNo_game305", 2);
    s.setBool("isNew", false);
    s.setString("order", "1,2");
    auto seen = f.eventsOf("setting");
    // Stops the test here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0]["key"], "pageNo_game305");
    EXPECT_EQ(seen[0]["value"], 2);
    EXPECT_EQ(seen[1]["value"], false);
    EXPECT_EQ(seen[2]["value"], "1,2");
}

// The first commit into a fresh write-ahead log syncs the log's header; the store makes that
// commit while opening, so the game's first setting in a frame syncs nothing. The version
// number it rewrites stays as it was.
TEST(Settings, OpeningStartsTheLogAndKeepsTheFileVersion) {
    TempDir dir;
    const std::string path = dir.path() + "/settings.db";
    { Settings(path).setInt("k", 1); }
    execSql(path, "PRAGMA user_version=7");
    Settings s(path);
    // Nothing has been set through this store yet, and SQLite removes the log when the last
    // connection closes cleanly, so this one comes from the opening.
    ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
    EXPECT_GT(std::filesystem::file_size(path + "-wal"), 32u);  // the header and a frame
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 7);
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(s.getInt("k"), 1);
}

TEST(Settings, ABatchIsReadAsItIsMadeLoggedPerKeyAndStoredTogether) {
    enginetest::RuntimeFixture f;
    const std::string path = f.dir.path() + "/own.db";
    {
        Settings s(path, &f.rt->events());
        s.setInt("userLife_game516", 3);
        s.setInt("gone", 1);
        s.batch([&] {
            s.setInt("userLife_game516", 2);
            s.remove("gone");
            EXPECT_EQ(s.getInt("userLife_game516"), 2);
            EXPECT_FALSE(s.has("gone"));
            s.batch([&] { s.setString("game516_qidString", "3,1,2"); });  // joins the outer one
            EXPECT_EQ(s.getString("game516_qidString"), "3,1,2");
            // Placed after the nested batch, so it also shows that the inner end stored nothing: a
            // second store on the file still reads 3 while s answers 2.
            EXPECT_EQ(Settings(path).getInt("userLife_game516"), 3) << "stored before the batch ended";
        });
        EXPECT_EQ(s.getInt("userLife_game516"), 2);
    }
    Settings reopened(path);
    EXPECT_EQ(reopened.getInt("userLife_game516"), 2);
    EXPECT_EQ(reopened.getString("game516_qidString"), "3,1,2");
    EXPECT_FALSE(reopened.has("gone"));
    std::vector<std::string> logged;
    // dump() writes the value as JSON, so a string keeps its quotes: 3 becomes userLife_game516=3,
    // while the order text appears as "3,1,2" with the quotes.
    for (const auto& e : f.eventsOf("setting")) logged.push_back(e["key"].get<std::string>() + "=" + e["value"].dump());
    // Four sets give four entries in call order, the overwritten key twice; the removal of "gone"
    // adds none.
    EXPECT_EQ(logged, (std::vector<std::string>{"userLife_game516=3", "gone=1", "userLife_game516=2",
                                                "game516_qidString=\"3,1,2\""}));
}

// Damage a statement meets after the start-up check passed: the file is moved aside once, what
// this run stored goes on in a fresh file, and the run says so in one line.
TEST(Settings, DamageFoundLaterIsMovedAsideOnceAndTheRunGoesOn) {
    TempDir dir;
    const std::string path = dir.path() + "/settings.db";
    { Settings(path).setInt("savedItemNo", 3); }
    std::vector<std::string> lines;
    const int observer = engine::addLogObserver([&](engine::LogLevel, const std::string& m) { lines.push_back(m); });
    {
        Settings s(path);
        s.setInt("pageNo_game582", 2);
        // Everything into the file itself, then its table's page overwritten under the open store.
        execSql(path, "PRAGMA wal_checkpoint(TRUNCATE)");
        std::string bytes = readFile(path);
        ASSERT_GE(bytes.size(), 2 * kPage);
        // Page 2 only, bytes 4096 to 8191. Page 1 with the header and the schema stays whole, so
        // the damage shows when the table's rows are read.
        for (size_t i = kPage; i < 2 * kPage; ++i) bytes[i] = char(i * 13);
        writeFile(path, bytes);

        EXPECT_EQ(s.getInt("savedItemNo", 1), 1);  // went with the damaged file
        EXPECT_EQ(s.getInt("pageNo_game582"), 2);
        s.setInt("finishGateId_game663", 4);
        EXPECT_EQ(s.getInt("finishGateId_game663"), 4);
    }
    // The observer holds a reference to lines, so it must be gone before that vector is.
    engine::removeLogObserver(observer);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("moved to " + path + ".corrupt-1"), std::string::npos) << lines[0];
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-2"));
    Settings reopened(path);
    EXPECT_EQ(reopened.getInt("pageNo_game582"), 2);
    EXPECT_EQ(reopened.getInt("finishGateId_game663"), 4);
}

TEST(Settings, ASaveOnAFullDiskLosesNothingStoredAndHoldsForTheRun) {
    enginetest::SmallDisk disk;
    if (!disk.ok()) GTEST_SKIP() << "no tmpfs could be mounted here (needs root), so no disk can be filled";
    const std::string path = disk.path() + "/settings.db";
    const std::string order(100000, '7');  // more than the disk can take
    int lines = 0;
    const int observer = engine::addLogObserver([&](engine::LogLevel, const std::string&) { ++lines; });
    {
        Settings s(path);
        s.setInt("userLife_game516", 3);
        s.setInt("finishGateId_game516", 57);
        s.setString("game516_qidString", "3,1,2");
        s.setInt("savedItemNo", 2);
        // The four values above are stored while there is room; from here on a write that needs
        // new space fails.
        disk.fill();
        // Two small changes share a batch with one that cannot fit. After the reopen they must
        // read 3 and 57, not 5 and 0: the batch fails as a whole.
        s.batch([&] {
            s.setInt("userLife_game516", 5);
            s.setInt("finishGateId_game516", 0);
            s.setString("game516_qidString", order);
        });
        s.setString("order", order);
        // The removal holds for this run only, too: once the store is reopened the key is back
        // with its value 2.
        s.remove("savedItemNo");
        EXPECT_EQ(s.getInt("userLife_game516"), 5);
        EXPECT_EQ(s.getInt("finishGateId_game516"), 0);
        EXPECT_EQ(s.getString("game516_qidString"), order);
        EXPECT_EQ(s.getString("order"), order);
        EXPECT_FALSE(s.has("savedItemNo"));
    }
    engine::removeLogObserver(observer);
    EXPECT_EQ(lines, 1) << "the full disk is said once";
    // Gives the room back before the reopen, so the checks below read what reached the disk
    // earlier.
    disk.free();
    Settings s(path);
    EXPECT_EQ(s.getInt("userLife_game516"), 3);
    EXPECT_EQ(s.getInt("finishGateId_game516"), 57);
    EXPECT_EQ(s.getString("game516_qidString"), "3,1,2");
    EXPECT_EQ(s.getInt("savedItemNo"), 2);
    EXPECT_FALSE(s.has("order"));
    // A full disk is not damage, so the file must stay in its place.
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
}
