#include "util/SqliteDatabase.h"

#include <cstdlib>

#include <sqlite3.h>

namespace {

int collectTableRow(void* table, int columnCount, char** values, char** names) {
    auto& t = *static_cast<SqliteDatabase::ResultTable*>(table);
    if (t.rows.empty())
        for (int i = 0; i < columnCount; ++i) t.columns.emplace_back(names[i] ? names[i] : "");
    auto& row = t.rows.emplace_back();
    for (int i = 0; i < columnCount; ++i) row.emplace_back(values[i] ? values[i] : "");
    return 0;
}

}  // namespace

SqliteDatabase::~SqliteDatabase() { closeDataBase(); }

void SqliteDatabase::closeDataBase() {
    code_ = sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SqliteDatabase::collectRow(void* rows, int columnCount, char** values, char** names) {
    Row row;
    for (int i = 0; i < columnCount; ++i)
        row.emplace(names[i] ? names[i] : "", values[i] ? values[i] : "");
    static_cast<Rows*>(rows)->push_back(std::move(row));
    return 0;
}

bool SqliteDatabase::openPath(const std::string& path) {
    closeDataBase();  // opening again must not leak the earlier connection
    code_ = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code_ != SQLITE_OK) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    return code_ == SQLITE_OK;
}

bool SqliteDatabase::connected() {
    if (!db_) code_ = SQLITE_MISUSE;
    return db_ != nullptr;
}

bool SqliteDatabase::execute(const std::string& sql) {
    if (!connected()) return false;
    code_ = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    return code_ == SQLITE_OK;
}

bool SqliteDatabase::executeBound(const std::string& sql,
                                  std::initializer_list<std::string_view> texts) {
    if (!connected()) return false;
    sqlite3_stmt* stmt = nullptr;
    code_ = sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &stmt, nullptr);
    int index = 1;
    for (auto text : texts) {
        if (code_ != SQLITE_OK) break;
        code_ = sqlite3_bind_text64(stmt, index++, text.data(), text.size(), SQLITE_TRANSIENT,
                                    SQLITE_UTF8);
    }
    if (code_ == SQLITE_OK) {
        while ((code_ = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (code_ == SQLITE_DONE) code_ = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return code_ == SQLITE_OK;
}

int SqliteDatabase::queryFirstInt(const std::string& sql) {
    table_ = {};
    if (!connected()) return -1;
    code_ = sqlite3_exec(db_, sql.c_str(), collectTableRow, &table_, nullptr);
    if (code_ != SQLITE_OK) {
        table_ = {};
        return -1;
    }
    if (table_.rows.empty() || table_.rows.front().empty()) return 0;
    return static_cast<int>(std::strtoll(table_.rows.front().front().c_str(), nullptr, 10));
}

SqliteDatabase::Rows SqliteDatabase::searchRows(const std::string& sql, RowReader reader) {
    Rows rows;
    if (connected()) code_ = sqlite3_exec(db_, sql.c_str(), reader, &rows, nullptr);
    return rows;
}
