// Files that are damaged or are not databases at all: every operation fails through its
// return value and nothing crashes (run under ASan/UBSan too).
#include <sqlite3.h>

#include <functional>

#include "DataDir.h"
#include "util/ResourcesDbSqliteManager.h"
#include "util/SqliteManager.h"

namespace {

// Builds the healthy file that the test then spoils in several ways.
class DamagedDatabaseTest : public DataDirTest {
protected:
    // A real record database with tables and rows, as bytes.
    std::string goodDatabase() {
        {
            // The inner scope ends the manager's life before the file is read back as bytes.
            SqliteManager db;
            EXPECT_TRUE(db.openOrCreateSqliteDatebase());
            EXPECT_TRUE(db.createTable_record());
            EXPECT_TRUE(db.createTable_font_game617());
            EXPECT_TRUE(db.createTable_record_game560());
            EXPECT_TRUE(db.createTable_font_game560());
            // Fifty rows of 200 characters give 10,000 bytes of text, enough to spread the file
            // over more than two 4096-byte pages.
            for (int i = 0; i < 50; ++i) EXPECT_TRUE(db.insertRecord(std::string(200, 'r')));
        }
        std::string bytes = readFile("user_record.db3");
        std::filesystem::remove(dir() + "user_record.db3");
        return bytes;
    }
};

// One way to spoil a file; `apply` takes the bytes by value, so the good copy stays intact for the
// next round.
struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply;
};

TEST_F(DamagedDatabaseTest, EveryOperationFailsWithoutCrashing) {
    // SQLite's header fills the first 100 bytes, so 100 + 3996 = 4096 overwrites the rest of a
    // 4096-byte first page. Bytes 16 and 17 hold the page size, big-endian; here they read 7,
    // which is not a legal size.
    const Damage damages[] = {
        {"text file", [](std::string) { return std::string(3000, 'x') + "not a database\n"; }},
        {"schema page overwritten", [](std::string b) { b.replace(100, 3996, 3996, '\xff'); return b; }},
        {"bad page size", [](std::string b) { b.replace(16, 2, std::string("\0\7", 2)); return b; }},
        {"random bytes after header", [](std::string b) {
             // A fixed start value makes the noise the same on each run.
             unsigned x = 12345;
             for (auto it = b.begin() + 100; it != b.end(); ++it) *it = char((x = x * 1103515245 + 12345) >> 16);
             return b;
         }},
        {"header only", [](std::string b) { return b.substr(0, 100); }},
    };
    const std::string good = goodDatabase();
    // The overwrite needs a full first page, and this also proves that there are pages after it.
    ASSERT_GT(good.size(), 8192u);
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        writeFile("user_record.db3", d.apply(good));

        SqliteManager db;
        ASSERT_TRUE(db.openOrCreateSqliteDatebase());  // SQLite reads the file lazily
        EXPECT_FALSE(db.createTable_record());
        const int code = db.resultCode();
        // Which code comes back depends on whether SQLite rejects the header or gets past it and
        // stumbles on a page.
        EXPECT_TRUE(code == SQLITE_CORRUPT || code == SQLITE_NOTADB) << code;
        EXPECT_FALSE(db.createTable_font_game617());
        EXPECT_FALSE(db.insertRecord("x"));
        EXPECT_FALSE(db.insertTable_font_game617(1, 1, "t", "p"));
        EXPECT_FALSE(db.deleteTable_font_game617(1));
        EXPECT_FALSE(db.delete_Record_game560(1));
        // -1 marks a failure; an empty table would give 0.
        EXPECT_EQ(db.getRecordLastId(), -1);
        EXPECT_EQ(db.getLikefontIdBySearch_game560(1, 1, 1, 1), -1);
        EXPECT_TRUE(db.searchData("select * from t_record").empty());
        db.closeDataBase();

        ResourcesDbSqliteManager res;
        ASSERT_TRUE(res.openSqliteDatebase("user_record.db3"));
        EXPECT_EQ(res.searchCount("select count(*) from t_record"), -1);
        EXPECT_TRUE(res.searchData("select * from t_record").empty());
    }
}

}  // namespace
