#pragma once
// The local record database "user_record.db3" in the writable directory: a fixed set of
// tables, their inserts and deletes, last-id queries and free-form searches. Bool operations
// return false and int queries -1 on failure; resultCode() holds SQLite's code.
#include <string>

#include "util/SqliteDatabase.h"

class SqliteManager : public SqliteDatabase {
public:
    static constexpr RowReader searchDataCallback1 = &SqliteDatabase::collectRow;

    /// Opens (creating when missing) writable directory + "user_record.db3".
    bool openOrCreateSqliteDatebase();

    // Tables without "if not exists": creating one a second time fails and changes nothing.
    bool createTable_record();
    bool createTable_font();
    bool createTable_font_game301();
    bool createTable_font_game404();
    bool createTable_font_game501();
    bool createTable_record_game560();
    bool createTable_font_game560();
    bool createTable_likefont_game560();
    // Tables with "if not exists": creating them again succeeds and does nothing.
    bool createTable_font_game617();
    bool createTable_font_game618();
    bool createTable_font_game619();
    bool createTable_font_game620();
    bool createTable_font_game621();
    bool createTable_font_game622();
    bool createTable_font_game623();
    bool createTable_searchfont_game626();
    bool createTable_writefont_game626();

    // One row each; the id is the next autoincrement value.
    bool insertRecord(std::string recordName);
    bool insertFont(int recordId, int fontIndex, std::string filePath);
    bool insertTable_font_game301(int fontIndex, std::string fontTitle, std::string filePath);
    bool insertTable_font_game404(int fontType, int fontIndex, std::string fontTitle,
                                  std::string filePath);
    bool insertTable_font_game501(int fontIndex, std::string fontTitle, std::string filePath);
    bool insertRecord_game560(std::string recordName, int bookNo, int bookType,
                              int bookCalalogIndex);
    bool insertFont_game560(int recordId, int fontIndex, std::string filePath);
    bool insertLikefont_game560(int bookNo, int bookType, int bookCalalogIndex, int fontIndex);
    bool insertTable_font_game617(int itemNo, int fontIndex, std::string fontTitle,
                                  std::string filePath);
    bool insertTable_font_game618(int itemNo, int fontIndex, std::string fontTitle,
                                  std::string filePath);
    bool insertTable_font_game619(int itemNo, int fontIndex, std::string fontTitle,
                                  std::string filePath);
    bool insertTable_font_game620(int itemNo, int fontIndex, std::string fontTitle,
                                  std::string filePath);
    bool insertTable_font_game621(int itemNo, int fontIndex, std::string fontTitle,
                                  std::string filePath);
    bool insertTable_font_game622(int itemNo, int fontIndex, std::string fontTitle,
                                  std::string filePath);
    bool insertTable_font_game623(int itemNo, int fontIndex, std::string fontTitle,
                                  std::string filePath);
    bool insertTable_searchfont_game626(std::string font);
    bool insertTable_writefont_game626(int searchfontId, std::string searchfontFont,
                                       std::string fontTitle, std::string filePath);

    // Delete the row with that id.
    bool deleteTable_font_game301(int id);
    bool deleteTable_font_game404(int id);
    bool deleteTable_font_game617(int id);
    bool deleteTable_font_game618(int id);
    bool deleteTable_font_game619(int id);
    bool deleteTable_font_game620(int id);
    bool deleteTable_font_game621(int id);
    bool deleteTable_font_game622(int id);
    bool deleteTable_font_game623(int id);
    bool delete_Likefont_game560(int id);
    bool deleteTable_searchfont_game626(int id);
    bool deleteTable_writefont_game626(int id);
    /// Deletes the record's font rows, then (only if that worked) the record itself.
    bool delete_Record_game560(int id);

    // The connection's last inserted row id, read through the named table: meant to follow
    // an insert into that table. 0 when the table is empty, -1 on failure.
    int getRecordLastId();
    int getRecordLastId_game560();
    int getSearchfontLastId();

    /// Id of the first row matching all four values; 0 when none does, -1 on failure.
    int getLikefontIdBySearch_game560(int bookNo, int bookType, int bookCalalogIndex,
                                      int fontIndex);

    /// Runs the caller's statement; the rows delivered before any error.
    Rows searchData(std::string sql);

private:
    bool createFontGameTable(int game);
    bool insertFontGame(int game, int itemNo, int fontIndex, const std::string& fontTitle,
                        const std::string& filePath);
    bool deleteById(const std::string& table, int id);
};
