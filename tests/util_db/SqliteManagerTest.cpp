/*
 * Checks the record manager against a real database file: creating its tables, inserting, deleting
 * by id, looking up ids and running free queries. A table's create call must come before its
 * inserts and deletes, which otherwise fail. Tables of cases with member-function pointers let one
 * test body run over the whole set of tables, and results are compared as maps from column name to
 * text. The result code describes the latest operation, so it is read straight after the call it
 * belongs to.
 */
#include <sqlite3.h>

#include <functional>
#include <vector>

#include "DataDir.h"
#include "util/SqliteManager.h"

namespace {

using Row = SqliteDatabase::Row;
using Rows = SqliteDatabase::Rows;

// Gives each test an open database that has no tables yet.
class SqliteManagerTest : public DataDirTest {
protected:
    // The base class is set up first; a failed open here is fatal and keeps the test body from
    // running.
    void SetUp() override {
        DataDirTest::SetUp();
        ASSERT_TRUE(db.openOrCreateSqliteDatebase());
    }
    // Ordering by id makes the comparison independent of how SQLite happens to walk the table. The
    // name is pasted into the SQL, so pass only plain table names.
    Rows all(const std::string& table) { return db.searchData("select * from " + table + " order by id"); }

    // The runtime belongs to the base class, so it exists before this member is built and outlives
    // it.
    SqliteManager db;
};

TEST_F(SqliteManagerTest, OpensUserRecordFileInWritableDirectoryAndKeepsRows) {
    ASSERT_TRUE(db.createTable_record());
    ASSERT_TRUE(db.insertRecord("kept"));
    // Closing before the next manager opens the file means the row must come from disk.
    db.closeDataBase();
    EXPECT_TRUE(std::filesystem::exists(dir() + "user_record.db3"));

    SqliteManager again;
    ASSERT_TRUE(again.openOrCreateSqliteDatebase());
    ASSERT_TRUE(again.openOrCreateSqliteDatebase());  // a second open replaces the first
    EXPECT_EQ(again.searchData("select record_name from t_record"), (Rows{{{"record_name", "kept"}}}));
}

// Pairs a create method with what its second call should return.
struct CreateCase {
    const char* table;
    bool (SqliteManager::*create)();
    bool againSucceeds;  // "if not exists" tables
};

TEST_F(SqliteManagerTest, CreatingTwiceFailsOnlyForTablesWithoutIfNotExists) {
    const CreateCase cases[] = {
        {"t_record", &SqliteManager::createTable_record, false},
        {"t_font", &SqliteManager::createTable_font, false},
        {"t_font_game301", &SqliteManager::createTable_font_game301, false},
        {"t_font_game404", &SqliteManager::createTable_font_game404, false},
        {"t_font_game501", &SqliteManager::createTable_font_game501, false},
        {"t_record_game560", &SqliteManager::createTable_record_game560, false},
        {"t_font_game560", &SqliteManager::createTable_font_game560, false},
        {"t_likefont_game560", &SqliteManager::createTable_likefont_game560, false},
        {"t_font_game617", &SqliteManager::createTable_font_game617, true},
        {"t_font_game618", &SqliteManager::createTable_font_game618, true},
        {"t_font_game619", &SqliteManager::createTable_font_game619, true},
        {"t_font_game620", &SqliteManager::createTable_font_game620, true},
        {"t_font_game621", &SqliteManager::createTable_font_game621, true},
        {"t_font_game622", &SqliteManager::createTable_font_game622, true},
        {"t_font_game623", &SqliteManager::createTable_font_game623, true},
        {"t_searchfont_game626", &SqliteManager::createTable_searchfont_game626, true},
        {"t_writefont_game626", &SqliteManager::createTable_writefont_game626, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // The first call must succeed for each table, since the database starts empty.
        EXPECT_TRUE((db.*c.create)());
        EXPECT_EQ(db.resultCode(), SQLITE_OK);
        EXPECT_EQ((db.*c.create)(), c.againSucceeds);
        // SQLite reports "table already exists" as its general error code.
        EXPECT_EQ(db.resultCode(), c.againSucceeds ? SQLITE_OK : SQLITE_ERROR);
    }
    // 8 tables that refuse a second creation and 9 that accept it make 17. In LIKE, "_" stands for
    // any one character, so the pattern fits names that start with "t" and have at least one more;
    // SQLite's own tables start with "sqlite_" and aren't counted. A new create method needs a row
    // above and a higher number here.
    EXPECT_EQ(db.searchData("select count(*) as n from sqlite_master where type='table' and name like 't_%'"),
              (Rows{{{"n", "17"}}}));
}

// Describes one table for the shared insert and delete test.
struct TableCase {
    std::string table;
    bool (SqliteManager::*create)();
    // The insert methods take different arguments, so each is wrapped in a callable that needs
    // only the manager.
    std::function<bool(SqliteManager&)> insert;
    Row row;                          // as read back, without the id
    bool (SqliteManager::*remove)(int);  // null where the table has no delete
};

// Builds 17 cases: ten written out by hand, and seven generated for the tables that share one
// insert signature.
std::vector<TableCase> tableCases() {
    using M = SqliteManager;
    // Within a row the values differ from column to column, so two swapped columns would show up
    // in the comparison. Numbers are expected as text, because that is how rows are read back.
    std::vector<TableCase> cases = {
        {"t_record", &M::createTable_record, [](M& m) { return m.insertRecord("r"); },
         {{"record_name", "r"}}, nullptr},
        {"t_font", &M::createTable_font, [](M& m) { return m.insertFont(3, 4, "f.png"); },
         {{"record_id", "3"}, {"font_index", "4"}, {"file_path", "f.png"}}, nullptr},
        {"t_font_game301", &M::createTable_font_game301,
         [](M& m) { return m.insertTable_font_game301(5, "title", "p"); },
         {{"font_index", "5"}, {"font_title", "title"}, {"file_path", "p"}}, &M::deleteTable_font_game301},
        {"t_font_game404", &M::createTable_font_game404,
         [](M& m) { return m.insertTable_font_game404(6, 7, "title", "p"); },
         {{"font_type", "6"}, {"font_index", "7"}, {"font_title", "title"}, {"file_path", "p"}},
         &M::deleteTable_font_game404},
        {"t_font_game501", &M::createTable_font_game501,
         [](M& m) { return m.insertTable_font_game501(-8, "title", "p"); },
         {{"font_index", "-8"}, {"font_title", "title"}, {"file_path", "p"}}, nullptr},
        {"t_record_game560", &M::createTable_record_game560,
         [](M& m) { return m.insertRecord_game560("book", 1, 2, 3); },
         {{"record_name", "book"}, {"book_no", "1"}, {"book_type", "2"}, {"book_calalog_index", "3"}}, nullptr},
        {"t_font_game560", &M::createTable_font_game560, [](M& m) { return m.insertFont_game560(9, 10, "p"); },
         {{"record_id", "9"}, {"font_index", "10"}, {"file_path", "p"}}, nullptr},
        {"t_likefont_game560", &M::createTable_likefont_game560,
         [](M& m) { return m.insertLikefont_game560(1, 2, 3, 4); },
         {{"book_no", "1"}, {"book_type", "2"}, {"book_calalog_index", "3"}, {"font_index", "4"}},
         &M::delete_Likefont_game560},
        {"t_searchfont_game626", &M::createTable_searchfont_game626,
         [](M& m) { return m.insertTable_searchfont_game626("字"); }, {{"font", "字"}},
         &M::deleteTable_searchfont_game626},
        {"t_writefont_game626", &M::createTable_writefont_game626,
         [](M& m) { return m.insertTable_writefont_game626(11, "字", "title", "p"); },
         {{"searchfont_id", "11"}, {"searchfont_font", "字"}, {"font_title", "title"}, {"file_path", "p"}},
         &M::deleteTable_writefont_game626},
    };
    using Insert = bool (M::*)(int, int, std::string, std::string);
    // Holds the three methods of one such table, with the game number that completes its name.
    struct Family { int game; bool (M::*create)(); Insert insert; bool (M::*remove)(int); };
    const Family family[] = {
        {617, &M::createTable_font_game617, &M::insertTable_font_game617, &M::deleteTable_font_game617},
        {618, &M::createTable_font_game618, &M::insertTable_font_game618, &M::deleteTable_font_game618},
        {619, &M::createTable_font_game619, &M::insertTable_font_game619, &M::deleteTable_font_game619},
        {620, &M::createTable_font_game620, &M::insertTable_font_game620, &M::deleteTable_font_game620},
        {621, &M::createTable_font_game621, &M::insertTable_font_game621, &M::deleteTable_font_game621},
        {622, &M::createTable_font_game622, &M::insertTable_font_game622, &M::deleteTable_font_game622},
        {623, &M::createTable_font_game623, &M::insertTable_font_game623, &M::deleteTable_font_game623},
    };
    // The game number doubles as item_no, so the row read from t_font_game617 must say 617. The
    // lambda copies `f`, because the array it refers to is gone by the time the caller runs the
    // insert.
    for (const auto& f : family)
        cases.push_back({"t_font_game" + std::to_string(f.game), f.create,
                         [f](M& m) { return (m.*f.insert)(f.game, 12, "title", "p"); },
                         {{"item_no", std::to_string(f.game)}, {"font_index", "12"}, {"font_title", "title"}, {"file_path", "p"}},
                         f.remove});
    return cases;
}

// Works on its own copy of the row, leaving the case reusable; the id is added as text to match
// what a query returns.
Row withId(Row row, int id) {
    row.emplace("id", std::to_string(id));
    return row;
}

TEST_F(SqliteManagerTest, InsertsFillColumnsInTableOrderAndDeletesRemoveById) {
    for (const auto& c : tableCases()) {
        SCOPED_TRACE(c.table);
        ASSERT_TRUE((db.*c.create)());
        // Two identical inserts must give two rows, with ids 1 and 2, since none of these tables
        // rejects duplicates.
        EXPECT_TRUE(c.insert(db));
        EXPECT_TRUE(c.insert(db));
        EXPECT_EQ(all(c.table), (Rows{withId(c.row, 1), withId(c.row, 2)}));
        // Tables without a delete method stop here, after the insert check.
        if (!c.remove) continue;
        EXPECT_TRUE((db.*c.remove)(1));
        EXPECT_TRUE((db.*c.remove)(7));  // no such row: the statement still succeeds
        // The surviving row keeps id 2; deleting doesn't renumber.
        EXPECT_EQ(all(c.table), (Rows{withId(c.row, 2)}));
    }
}

// The database is open but has no tables, so the statements themselves fail, as opposed to the
// connection.
TEST_F(SqliteManagerTest, InsertIntoMissingTableFails) {
    EXPECT_FALSE(db.insertRecord("x"));
    EXPECT_EQ(db.resultCode(), SQLITE_ERROR);
    EXPECT_FALSE(db.insertLikefont_game560(1, 2, 3, 4));
    EXPECT_FALSE(db.deleteTable_font_game301(1));
}

TEST_F(SqliteManagerTest, TextValuesAreStoredUnchanged) {
    // Each text would be altered or cut by some shortcut: pasting quotes into SQL, using the value
    // as a format string, or stopping at a NUL. The last one is 3 + 1 + 6 = 10 bytes long.
    const std::vector<std::string> texts = {
        "O'Brien's book",
        "100% %d %s %n",
        "小明的拼音书",
        "x'); drop table t_record; --",
        "",
        "line\nbreak\ttab \"quoted\" \\",
        std::string("nul\0inside", 10),
    };
    ASSERT_TRUE(db.createTable_record());
    ASSERT_TRUE(db.createTable_writefont_game626());
    for (const auto& text : texts) {
        EXPECT_TRUE(db.insertRecord(text));
        // Using the same text three times checks each text column of this insert.
        EXPECT_TRUE(db.insertTable_writefont_game626(1, text, text, text));
    }
    // searchData reads C strings, so compare the stored bytes through their hex form.
    const Rows names = db.searchData("select hex(record_name) as h from t_record order by id");
    const Rows fonts = db.searchData(
        "select hex(searchfont_font) as a,hex(font_title) as b,hex(file_path) as c from t_writefont_game626 order by id");
    // The sizes must match before the loop indexes the rows; ordering by id keeps row i in step
    // with text i.
    ASSERT_EQ(names.size(), texts.size());
    ASSERT_EQ(fonts.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        std::string hex;
        // Unsigned matters: a negative char would be sign-extended and print as eight digits,
        // overrunning the two-digit form. "O'" becomes 4F27, in upper case like SQLite's hex().
        for (unsigned char ch : texts[i]) {
            char buf[3];
            std::snprintf(buf, sizeof buf, "%02X", ch);
            hex += buf;
        }
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(names[i].at("h"), hex);
        EXPECT_EQ(fonts[i], (Row{{"a", hex}, {"b", hex}, {"c", hex}}));
    }
    // The table still answers after the text containing "drop table" was stored.
    EXPECT_EQ(db.searchData("select record_name from t_record where id=1"),
              (Rows{{{"record_name", "O'Brien's book"}}}));
}

TEST_F(SqliteManagerTest, LastIdFollowsInsertIntoSameTable) {
    // Never opened, so lookups give -1, inserts give false and queries give no rows.
    SqliteManager closed;
    EXPECT_EQ(closed.getRecordLastId(), -1);
    EXPECT_EQ(closed.resultCode(), SQLITE_MISUSE);
    EXPECT_EQ(closed.getRecordLastId_game560(), -1);
    EXPECT_EQ(closed.getSearchfontLastId(), -1);
    EXPECT_FALSE(closed.insertRecord("x"));
    EXPECT_TRUE(closed.searchData("select 1").empty());

    // A lookup that can't run gives -1; once the table exists but is empty, it gives 0.
    EXPECT_EQ(db.getRecordLastId(), -1);  // no table yet
    ASSERT_TRUE(db.createTable_record());
    ASSERT_TRUE(db.createTable_record_game560());
    ASSERT_TRUE(db.createTable_searchfont_game626());
    EXPECT_EQ(db.getRecordLastId(), 0);  // no row
    EXPECT_TRUE(db.resultTable().rows.empty());

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(db.insertRecord("r"));
    EXPECT_EQ(db.getRecordLastId(), 3);
    // The id comes from last_insert_rowid(), selected from the table itself. That yields one copy
    // per row, three here, and none for an empty table, hence the 0 above.
    EXPECT_EQ(db.resultTable().columns, (std::vector<std::string>{"last_insert_rowid()"}));
    EXPECT_EQ(db.resultTable().rows.size(), 3u);  // one per row of the table

    // SQLite keeps one last id per connection, not per table, so each lookup has to follow
    // directly on an insert into its own table. This insert changes it from 3 to 1.
    ASSERT_TRUE(db.insertRecord_game560("b", 1, 1, 1));
    EXPECT_EQ(db.getRecordLastId_game560(), 1);
    ASSERT_TRUE(db.insertTable_searchfont_game626("a"));
    ASSERT_TRUE(db.insertTable_searchfont_game626("b"));
    EXPECT_EQ(db.getSearchfontLastId(), 2);
}

// Goes from no table (-1) through no match (0) to the lowest matching id.
TEST_F(SqliteManagerTest, LikefontSearchMatchesAllFourValues) {
    EXPECT_EQ(db.getLikefontIdBySearch_game560(1, 2, 3, 4), -1);
    ASSERT_TRUE(db.createTable_likefont_game560());
    EXPECT_EQ(db.getLikefontIdBySearch_game560(1, 2, 3, 4), 0);
    ASSERT_TRUE(db.insertLikefont_game560(1, 2, 3, 9));   // id 1: other font
    ASSERT_TRUE(db.insertLikefont_game560(1, 2, 3, 4));   // id 2
    ASSERT_TRUE(db.insertLikefont_game560(1, 2, 3, 4));   // id 3
    ASSERT_TRUE(db.insertLikefont_game560(-1, -2, -3, -4));  // id 4
    // Ids 2 and 3 both match, and the first is returned; id 1 differs only in its last value.
    EXPECT_EQ(db.getLikefontIdBySearch_game560(1, 2, 3, 4), 2);
    EXPECT_EQ(db.getLikefontIdBySearch_game560(-1, -2, -3, -4), 4);
    // The same numbers with the last two swapped must not match.
    EXPECT_EQ(db.getLikefontIdBySearch_game560(1, 2, 4, 3), 0);
    EXPECT_EQ(db.resultCode(), SQLITE_OK);
    ASSERT_TRUE(db.delete_Likefont_game560(2));
    // With id 2 gone, its duplicate takes over.
    EXPECT_EQ(db.getLikefontIdBySearch_game560(1, 2, 3, 4), 3);
}

TEST_F(SqliteManagerTest, DeletingRecordRemovesItsFontsFirst) {
    ASSERT_TRUE(db.createTable_record_game560());
    ASSERT_TRUE(db.insertRecord_game560("one", 1, 1, 1));
    ASSERT_TRUE(db.insertRecord_game560("two", 2, 2, 2));

    // Without the font table the first delete fails and the record stays.
    EXPECT_FALSE(db.delete_Record_game560(1));
    // The fonts are deleted first, so when that step fails the record must not be touched.
    EXPECT_EQ(db.searchData("select count(*) as n from t_record_game560"), (Rows{{{"n", "2"}}}));

    ASSERT_TRUE(db.createTable_font_game560());
    // The first argument is the record id: "a" and "c" belong to record 1, "b" to record 2.
    ASSERT_TRUE(db.insertFont_game560(1, 1, "a"));
    ASSERT_TRUE(db.insertFont_game560(2, 1, "b"));
    ASSERT_TRUE(db.insertFont_game560(1, 2, "c"));
    EXPECT_TRUE(db.delete_Record_game560(1));
    EXPECT_EQ(db.searchData("select record_name from t_record_game560"), (Rows{{{"record_name", "two"}}}));
    // Only the other record's font is left, so the delete goes by record id and not by the font's
    // own id.
    EXPECT_EQ(db.searchData("select file_path from t_font_game560"), (Rows{{{"file_path", "b"}}}));
}

TEST_F(SqliteManagerTest, SearchDataRowsAreNameOrderedMapsInDeliveryOrder) {
    ASSERT_TRUE(db.createTable_record());
    ASSERT_TRUE(db.insertRecord("a"));
    // A NULL id in an integer primary key makes SQLite pick the next number, here 2; the NULL name
    // reads back as empty text.
    ASSERT_TRUE(db.searchData("insert into t_record values(NULL,NULL)").empty());
    ASSERT_TRUE(db.insertRecord("c"));

    const Rows rows = db.searchData("select record_name,id from t_record order by id desc");
    EXPECT_EQ(rows, (Rows{{{"id", "3"}, {"record_name", "c"}},
                          {{"id", "2"}, {"record_name", ""}},
                          {{"id", "1"}, {"record_name", "a"}}}));
    EXPECT_EQ(rows[0].begin()->first, "id");  // name order, not select order

    // When a column name repeats, the first value is kept: v is 1, not 3.
    EXPECT_EQ(db.searchData("select 1 as v, 2 as w, 3 as v"), (Rows{{{"v", "1"}, {"w", "2"}}}));
    // No match and a failed query both return empty results; the result code tells them apart.
    EXPECT_TRUE(db.searchData("select * from t_record where record_name='none'").empty());
    EXPECT_EQ(db.resultCode(), SQLITE_OK);

    EXPECT_TRUE(db.searchData("select * from t_missing").empty());
    EXPECT_EQ(db.resultCode(), SQLITE_ERROR);
    // Rows delivered before an error are kept.
    EXPECT_EQ(db.searchData("select 'x' as k; select * from t_missing"), (Rows{{{"k", "x"}}}));
    // The first statement's row is returned, yet the code still reports that the second one
    // failed.
    EXPECT_EQ(db.resultCode(), SQLITE_ERROR);
}

}  // namespace
