#pragma once
// One SQLite connection with the conventions both record managers share: every operation
// stores SQLite's result code and reports failure through its return value (false, -1 or a
// short row list); failed() tells a failed read from an empty one. Nothing throws. A write
// lock held elsewhere is waited for (up to a few seconds) rather than failing at once.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

class SqliteDatabase {
public:
    /// One result row: column name -> value text, ordered by name. NULL reads as "".
    using Row = std::map<std::string, std::string>;
    /// Rows in the order SQLite delivers them.
    using Rows = std::vector<Row>;
    /// The rows of a table query with the columns in select order.
    struct ResultTable {
        std::vector<std::string> columns;
        std::vector<std::vector<std::string>> rows;
    };
    /// Called once per result row with the column count, value texts (whole, as stored; NULL
    /// is "") and column names; `rows` is the Rows being filled.
    using RowReader = int (*)(void* rows, int columnCount, const std::string* values, const char* const* names);

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void closeDataBase();

    /// SQLite result code of the most recent operation.
    int resultCode() const { return code_; }
    /// True when the most recent operation failed: an empty row list then means "could not
    /// read", not "no data".
    bool failed() const { return code_ != 0; }
    /// Rows of the most recent table query, kept until the next one.
    const ResultTable& resultTable() const { return table_; }

    /// Adds one row to the Rows behind `rows`; a column name already in the row keeps its
    /// first value. Returns 0 so SQLite goes on with the next row.
    static int collectRow(void* rows, int columnCount, const std::string* values, const char* const* names);

protected:
    /// Opens `path` for reading and writing, creating the file when missing.
    bool openPath(const std::string& path);
    /// Leaves the connection closed with `code` stored; returns false.
    bool refuse(int code);
    /// Runs SQL without reading rows.
    bool execute(const std::string& sql);
    /// Runs one statement with `texts` bound to its "?" parameters in order.
    bool executeBound(const std::string& sql, std::initializer_list<std::string_view> texts);
    /// Runs SQL as a table query: the first row's first value as an int, 0 when no row
    /// comes back, -1 on failure or for a value outside int's range (logged).
    int queryFirstInt(const std::string& sql);
    /// Runs SQL handing every row to `reader`; the rows delivered before an error stay.
    Rows searchRows(const std::string& sql, RowReader reader);

private:
    bool connected();

    sqlite3* db_ = nullptr;
    int code_ = 0;
    ResultTable table_;
};
