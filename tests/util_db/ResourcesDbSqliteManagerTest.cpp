/*
 * Checks the manager that opens a database by name in the writable directory and runs whatever SQL
 * it is given. Rows come back from `searchData`, while `searchCount` reduces a query to its first
 * value as an int; both leave a result code and a result table behind for the caller to inspect.
 * Calls made before opening, after a failed open or after closing must fail through their return
 * values, and the same object can be opened again afterwards.
 */
#include <sqlite3.h>

#include "DataDir.h"
#include "util/ResourcesDbSqliteManager.h"
#include "util/SqliteManager.h"

namespace {

using Rows = SqliteDatabase::Rows;

class ResourcesDbTest : public DataDirTest {};

TEST_F(ResourcesDbTest, OpensNamedFileInWritableDirectoryForReadAndWrite) {
    ResourcesDbSqliteManager res;
    ASSERT_TRUE(res.openSqliteDatebase("words.db"));
    EXPECT_TRUE(std::filesystem::exists(dir() + "words.db"));
    // Creating a table returns no rows whether it worked or not, so the result code on the next
    // line is what proves success.
    EXPECT_TRUE(res.searchData("create table t_word(id integer primary key,word text,note text)").empty());
    EXPECT_EQ(res.resultCode(), SQLITE_OK);
    EXPECT_TRUE(res.searchData("insert into t_word values(1,'猫',NULL),(2,'dog','pet'),(3,'cow','farm')").empty());
    res.closeDataBase();

    // A second manager reads the rows back, which shows that they reached the file.
    ResourcesDbSqliteManager again;
    ASSERT_TRUE(again.openSqliteDatebase("words.db"));
    // A NULL reads back as empty text.
    EXPECT_EQ(again.searchData("select word,note,id from t_word where id<3 order by id"),
              (Rows{{{"id", "1"}, {"note", ""}, {"word", "猫"}}, {{"id", "2"}, {"note", "pet"}, {"word", "dog"}}}));
    EXPECT_EQ(again.searchCount("select count(*) from t_word"), 3);
    EXPECT_EQ(again.searchCount("select count(*) from t_word where note='none'"), 0);
    // 0 covers no row and a first value that isn't a number ("farm" below); -1 is kept for queries
    // that fail.
    EXPECT_EQ(again.searchCount("select id from t_word where note='none'"), 0);  // no row
    EXPECT_EQ(again.searchCount("select note, id from t_word where id=3"), 0);   // first value, not a number
    EXPECT_EQ(again.searchCount("select id, note from t_word where id=3"), 3);
    EXPECT_EQ(again.resultTable().columns, (std::vector<std::string>{"id", "note"}));
    EXPECT_EQ(again.searchCount("select count(*) from t_missing"), -1);
    EXPECT_EQ(again.resultCode(), SQLITE_ERROR);
    // A failed query leaves no rows from the query before it.
    EXPECT_TRUE(again.resultTable().rows.empty());
}

TEST_F(ResourcesDbTest, ReadsTheRecordDatabase) {
    SqliteManager records;
    ASSERT_TRUE(records.openOrCreateSqliteDatebase());
    ASSERT_TRUE(records.createTable_font_game617());
    ASSERT_TRUE(records.insertTable_font_game617(1, 2, "t", "p"));
    ASSERT_TRUE(records.insertTable_font_game617(1, 3, "t", "p"));

    // `records` is still open here, so two connections share the one file.
    ResourcesDbSqliteManager res;
    ASSERT_TRUE(res.openSqliteDatebase("user_record.db3"));
    EXPECT_EQ(res.searchCount("select count(*) from t_font_game617 where item_no=1"), 2);
}

TEST_F(ResourcesDbTest, UnopenableOrClosedDatabaseFails) {
    ResourcesDbSqliteManager res;
    // Never opened gives a misuse code, while a failed open gives "can't open"; queries return -1
    // in both states.
    EXPECT_EQ(res.searchCount("select 1"), -1);
    EXPECT_EQ(res.resultCode(), SQLITE_MISUSE);
    EXPECT_FALSE(res.openSqliteDatebase("no_such_dir/words.db"));
    EXPECT_EQ(res.resultCode(), SQLITE_CANTOPEN);
    EXPECT_EQ(res.searchCount("select 1"), -1);
    EXPECT_TRUE(res.searchData("select 1").empty());

    ASSERT_TRUE(res.openSqliteDatebase("words.db"));
    EXPECT_EQ(res.searchCount("select 7"), 7);
    res.closeDataBase();
    EXPECT_EQ(res.searchCount("select 7"), -1);
}

}  // namespace
