/*
 * Builds the SQL for the tables in user_record.db3 and runs it through the base class on one
 * connection. The database must be opened first, and a table created before rows go into it;
 * otherwise the calls report failure. Integers and table names are spliced into the SQL, while
 * texts travel as bound parameters. Inserts name no columns, so their values must follow the order
 * of the matching create statement. Each operation replaces the stored result code, so read it
 * before making the next call.
 */
#include "util/SqliteManager.h"

#include "engine/Files.h"
#include "engine/Runtime.h"
#include "util/IntText.h"

namespace {
// A negative value keeps its sign, so dec(-3) puts "-3" into the SQL, which is still a valid
// literal.
std::string dec(int value) { return changeIntToString(value); }
}  // namespace

bool SqliteManager::openOrCreateSqliteDatebase() {
    // Opening again closes the current connection first. A newly created file has no tables; the
    // create methods must be called separately.
    return openPath(engine::files().writableDir() + "user_record.db3");
}

bool SqliteManager::createTable_record() {
    // Without "if not exists", a second call on the same file fails, so false can simply mean that
    // the table is already there. The same holds for the create methods below that lack this
    // clause.
    return execute("create table t_record(id integer primary key autoincrement,record_name text)");
}

bool SqliteManager::createTable_font() {
    // No foreign key is declared, so SQLite accepts a record_id that matches no record.
    return execute(
        "create table t_font(id integer primary key autoincrement,record_id integer,font_index "
        "integer,file_path text)");
}

bool SqliteManager::createTable_font_game301() {
    return execute(
        "create table t_font_game301(id integer primary key autoincrement,font_index "
        "integer,font_title text,file_path text)");
}

bool SqliteManager::createTable_font_game404() {
    // Both font_type and font_index are integers, so swapping them here without changing the
    // insert would raise no error and store each in the other's column.
    return execute(
        "create table t_font_game404(id integer primary key autoincrement,font_type "
        "integer,font_index integer,font_title text,file_path text)");
}

bool SqliteManager::createTable_font_game501() {
    return execute(
        "create table t_font_game501(id integer primary key autoincrement,font_index "
        "integer,font_title text,file_path text)");
}

bool SqliteManager::createTable_record_game560() {
    return execute(
        "create table t_record_game560(id integer primary key autoincrement,record_name "
        "text,book_no integer,book_type integer,book_calalog_index integer)");
}

bool SqliteManager::createTable_font_game560() {
    // record_id refers to the id in t_record_game560. Nothing in the schema enforces or cascades
    // this; delete_Record_game560 removes the dependent rows itself.
    return execute(
        "create table t_font_game560(id integer primary key autoincrement,record_id "
        "integer,font_index integer,file_path text)");
}

bool SqliteManager::createTable_likefont_game560() {
    // There is no unique constraint, so inserting the same four numbers twice gives two rows with
    // different ids.
    return execute(
        "create table t_likefont_game560(id integer primary key autoincrement,book_no "
        "integer,book_type integer,book_calalog_index integer,font_index integer)");
}

// Gives games 617 to 623 the same table layout. The number is spliced in because SQL parameters
// cannot stand for table names: 617 gives t_font_game617. A repeated call succeeds and leaves an
// existing table as it is, so changing the columns here does not alter files that already have the
// table.
bool SqliteManager::createFontGameTable(int game) {
    return execute("create table if not exists t_font_game" + dec(game) +
                   "(id integer primary key autoincrement,item_no integer,font_index "
                   "integer,font_title text,file_path text)");
}

bool SqliteManager::createTable_font_game617() { return createFontGameTable(617); }
bool SqliteManager::createTable_font_game618() { return createFontGameTable(618); }
bool SqliteManager::createTable_font_game619() { return createFontGameTable(619); }
bool SqliteManager::createTable_font_game620() { return createFontGameTable(620); }
bool SqliteManager::createTable_font_game621() { return createFontGameTable(621); }
bool SqliteManager::createTable_font_game622() { return createFontGameTable(622); }
bool SqliteManager::createTable_font_game623() { return createFontGameTable(623); }

bool SqliteManager::createTable_searchfont_game626() {
    // SQLite does not enforce the length in varchar(10); longer text is stored whole.
    return execute(
        "create table if not exists t_searchfont_game626(id integer primary key "
        "autoincrement,font varchar(10))");
}

bool SqliteManager::createTable_writefont_game626() {
    // The row holds its own searchfont_font text beside the id, so it can be read without a join
    // and survives deletion of the search row.
    return execute(
        "create table if not exists t_writefont_game626(id integer primary key "
        "autoincrement,searchfont_id integer,searchfont_font varchar(10),font_title text,file_path "
        "text)");
}

// Inserts: the id is NULL so the table's autoincrement picks it, integers are written in
// decimal and every text is a bound parameter.

bool SqliteManager::insertRecord(std::string recordName) {
    // Binding passes the text with its length, so a quote inside the name needs no escaping.
    return executeBound("insert into t_record values(NULL,?)", {recordName});
}

bool SqliteManager::insertFont(int recordId, int fontIndex, std::string filePath) {
    // With recordId 3 and fontIndex 7 the statement is "insert into t_font values(NULL,3,7,?)",
    // and the path fills the "?".
    return executeBound("insert into t_font values(NULL," + dec(recordId) + "," + dec(fontIndex) + ",?)",
                        {filePath});
}

bool SqliteManager::insertTable_font_game301(int fontIndex, std::string fontTitle,
                                             std::string filePath) {
    return executeBound("insert into t_font_game301 values(NULL," + dec(fontIndex) + ",?,?)",
                        {fontTitle, filePath});
}

bool SqliteManager::insertTable_font_game404(int fontType, int fontIndex, std::string fontTitle,
                                             std::string filePath) {
    // The bound texts fill the "?" marks in list order, so the title must stay ahead of the path.
    return executeBound(
        "insert into t_font_game404 values(NULL," + dec(fontType) + "," + dec(fontIndex) + ",?,?)",
        {fontTitle, filePath});
}

bool SqliteManager::insertTable_font_game501(int fontIndex, std::string fontTitle,
                                             std::string filePath) {
    return executeBound("insert into t_font_game501 values(NULL," + dec(fontIndex) + ",?,?)",
                        {fontTitle, filePath});
}

bool SqliteManager::insertRecord_game560(std::string recordName, int bookNo, int bookType,
                                         int bookCalalogIndex) {
    // The text column comes before the integers in this table, so its "?" stands directly after
    // NULL.
    return executeBound("insert into t_record_game560 values(NULL,?," + dec(bookNo) + "," +
                            dec(bookType) + "," + dec(bookCalalogIndex) + ")",
                        {recordName});
}

bool SqliteManager::insertFont_game560(int recordId, int fontIndex, std::string filePath) {
    return executeBound(
        "insert into t_font_game560 values(NULL," + dec(recordId) + "," + dec(fontIndex) + ",?)",
        {filePath});
}

bool SqliteManager::insertLikefont_game560(int bookNo, int bookType, int bookCalalogIndex,
                                           int fontIndex) {
    // All the values are integers, so nothing needs binding and plain execute() is enough.
    return execute("insert into t_likefont_game560 values(NULL," + dec(bookNo) + "," +
                   dec(bookType) + "," + dec(bookCalalogIndex) + "," + dec(fontIndex) + ")");
}

// Counterpart of createFontGameTable: the table for the same game must already exist, or preparing
// the statement fails and false comes back. For game 619, item 2 and font index 5 it runs "insert
// into t_font_game619 values(NULL,2,5,?,?)".
bool SqliteManager::insertFontGame(int game, int itemNo, int fontIndex,
                                   const std::string& fontTitle, const std::string& filePath) {
    return executeBound("insert into t_font_game" + dec(game) + " values(NULL," + dec(itemNo) +
                            "," + dec(fontIndex) + ",?,?)",
                        {fontTitle, filePath});
}

bool SqliteManager::insertTable_font_game617(int itemNo, int fontIndex, std::string fontTitle,
                                             std::string filePath) {
    // The number must agree with the create and delete methods of the same game, or rows land in
    // another game's table.
    return insertFontGame(617, itemNo, fontIndex, fontTitle, filePath);
}
bool SqliteManager::insertTable_font_game618(int itemNo, int fontIndex, std::string fontTitle,
                                             std::string filePath) {
    return insertFontGame(618, itemNo, fontIndex, fontTitle, filePath);
}
bool SqliteManager::insertTable_font_game619(int itemNo, int fontIndex, std::string fontTitle,
                                             std::string filePath) {
    return insertFontGame(619, itemNo, fontIndex, fontTitle, filePath);
}
bool SqliteManager::insertTable_font_game620(int itemNo, int fontIndex, std::string fontTitle,
                                             std::string filePath) {
    return insertFontGame(620, itemNo, fontIndex, fontTitle, filePath);
}
bool SqliteManager::insertTable_font_game621(int itemNo, int fontIndex, std::string fontTitle,
                                             std::string filePath) {
    return insertFontGame(621, itemNo, fontIndex, fontTitle, filePath);
}
bool SqliteManager::insertTable_font_game622(int itemNo, int fontIndex, std::string fontTitle,
                                             std::string filePath) {
    return insertFontGame(622, itemNo, fontIndex, fontTitle, filePath);
}
bool SqliteManager::insertTable_font_game623(int itemNo, int fontIndex, std::string fontTitle,
                                             std::string filePath) {
    return insertFontGame(623, itemNo, fontIndex, fontTitle, filePath);
}

bool SqliteManager::insertTable_searchfont_game626(std::string font) {
    return executeBound("insert into t_searchfont_game626 values(NULL,?)", {font});
}

bool SqliteManager::insertTable_writefont_game626(int searchfontId, std::string searchfontFont,
                                                  std::string fontTitle, std::string filePath) {
    // Three texts follow the id in column order: the search font, the title, then the path.
    return executeBound(
        "insert into t_writefont_game626 values(NULL," + dec(searchfontId) + ",?,?,?)",
        {searchfontFont, fontTitle, filePath});
}

// The table name goes into the SQL as it is, so pass only fixed names, as the callers here do. An
// id that matches no row still returns true, because deleting nothing is a success to SQLite.
bool SqliteManager::deleteById(const std::string& table, int id) {
    return execute("delete from " + table + " where id=" + dec(id));
}

bool SqliteManager::deleteTable_font_game301(int id) { return deleteById("t_font_game301", id); }
bool SqliteManager::deleteTable_font_game404(int id) { return deleteById("t_font_game404", id); }
bool SqliteManager::deleteTable_font_game617(int id) { return deleteById("t_font_game617", id); }
bool SqliteManager::deleteTable_font_game618(int id) { return deleteById("t_font_game618", id); }
bool SqliteManager::deleteTable_font_game619(int id) { return deleteById("t_font_game619", id); }
bool SqliteManager::deleteTable_font_game620(int id) { return deleteById("t_font_game620", id); }
bool SqliteManager::deleteTable_font_game621(int id) { return deleteById("t_font_game621", id); }
bool SqliteManager::deleteTable_font_game622(int id) { return deleteById("t_font_game622", id); }
bool SqliteManager::deleteTable_font_game623(int id) { return deleteById("t_font_game623", id); }
// Takes the row's own id, such as the one getLikefontIdBySearch_game560 returns, not a book
// number.
bool SqliteManager::delete_Likefont_game560(int id) { return deleteById("t_likefont_game560", id); }
bool SqliteManager::deleteTable_searchfont_game626(int id) {
    // Rows in t_writefont_game626 that carry this searchfont_id are left in place.
    return deleteById("t_searchfont_game626", id);
}
bool SqliteManager::deleteTable_writefont_game626(int id) {
    return deleteById("t_writefont_game626", id);
}

bool SqliteManager::delete_Record_game560(int id) {
    // Font rows first: a record whose font rows could not be removed stays in place.
    return execute("delete from t_font_game560 where record_id=" + dec(id)) &&
           deleteById("t_record_game560", id);
}

int SqliteManager::getRecordLastId() {
    // last_insert_rowid() belongs to the connection, not to the table named after "from", so call
    // this straight after insertRecord. If insertRecord creates id 4 and insertFont then creates
    // id 9, this returns 9. The table only decides whether a row comes back: when t_record is
    // empty the result is 0.
    return queryFirstInt("select last_insert_rowid() from t_record");
}

int SqliteManager::getRecordLastId_game560() {
    // Uses the same connection-wide value, so read it before insertFont_game560 adds rows for the
    // new record.
    return queryFirstInt("select last_insert_rowid() from t_record_game560");
}

int SqliteManager::getSearchfontLastId() {
    // Must likewise be read before insertTable_writefont_game626 replaces the value with its own
    // row's id.
    return queryFirstInt("select last_insert_rowid() from t_searchfont_game626");
}

int SqliteManager::getLikefontIdBySearch_game560(int bookNo, int bookType, int bookCalalogIndex,
                                                 int fontIndex) {
    // Automatic ids start at 1, so 0 clearly means no match and -1 a failure. Without "order by",
    // duplicates yield whichever row SQLite delivers first.
    return queryFirstInt("select id from t_likefont_game560 where book_no=" + dec(bookNo) +
                         " and book_type=" + dec(bookType) + " and book_calalog_index=" +
                         dec(bookCalalogIndex) + " and font_index=" + dec(fontIndex));
}

SqliteManager::Rows SqliteManager::searchData(std::string sql) {
    // The text may hold several statements; they run in turn and their rows go into one list. An
    // error stops the run but keeps the rows already read, so check failed() before taking a short
    // or empty list as complete.
    return searchRows(sql, searchDataCallback1);
}
