#include "util/SqliteDatabase.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "engine/Log.h"

namespace {

// The leading decimal number of `text` as std::from_chars reads it: no sign but '-', no
// hexadecimal, out-of-range values (also underflow) reported. It uses strtod, as not every
// C++ library (the web build's) parses floating point with from_chars.
std::errc leadingNumber(const char* text, double& value) {
    const char* digits = text + (*text == '-');
    if (*text == '+' || std::isspace(static_cast<unsigned char>(*text))) return std::errc::invalid_argument;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = digits == text ? 0.0 : -0.0;  // only the 0 before the 'x' is read
        return std::errc();
    }
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    if (end == text) return std::errc::invalid_argument;
    if (errno == ERANGE) return std::errc::result_out_of_range;
    value = v;
    return std::errc();
}

// Another process may hold the write lock for a moment; a record must not be lost to that.
constexpr int kBusyTimeoutMs = 3000;

int collectTableRow(void* table, int columnCount, const std::string* values, const char* const* names) {
    auto& t = *static_cast<SqliteDatabase::ResultTable*>(table);
    if (t.rows.empty())
        for (int i = 0; i < columnCount; ++i) t.columns.emplace_back(names[i] ? names[i] : "");
    t.rows.emplace_back(values, values + columnCount);
    return 0;
}

// Runs every statement of `sql` in turn, like sqlite3_exec, but hands the reader each value
// with its stored length, so text holding a NUL comes back whole.
int runStatements(sqlite3* db, const std::string& sql, SqliteDatabase::RowReader reader, void* target) {
    const char* next = sql.c_str();
    const char* const end = next + sql.size();
    std::vector<std::string> values;
    std::vector<const char*> names;
    while (next < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        int code = sqlite3_prepare_v2(db, next, int(end - next), &stmt, &tail);
        if (code != SQLITE_OK) return code;
        next = tail;
        if (!stmt) continue;  // only white space or a comment
        const int columns = sqlite3_column_count(stmt);
        while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!reader) continue;
            values.assign(size_t(columns), std::string());
            names.assign(size_t(columns), nullptr);
            for (int i = 0; i < columns; ++i) {
                if (const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, i)))
                    values[size_t(i)].assign(text, size_t(sqlite3_column_bytes(stmt, i)));
                names[size_t(i)] = sqlite3_column_name(stmt, i);
            }
            if (reader(target, columns, values.data(), names.data()) != 0) {
                sqlite3_finalize(stmt);
                return SQLITE_ABORT;
            }
        }
        sqlite3_finalize(stmt);
        if (code != SQLITE_DONE) return code;
    }
    return SQLITE_OK;
}

}  // namespace

SqliteDatabase::~SqliteDatabase() { closeDataBase(); }

void SqliteDatabase::closeDataBase() {
    code_ = sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SqliteDatabase::collectRow(void* rows, int columnCount, const std::string* values, const char* const* names) {
    Row row;
    for (int i = 0; i < columnCount; ++i) row.emplace(names[i] ? names[i] : "", values[i]);
    static_cast<Rows*>(rows)->push_back(std::move(row));
    return 0;
}

bool SqliteDatabase::openPath(const std::string& path) {
    closeDataBase();  // opening again must not leak the earlier connection
    code_ = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code_ != SQLITE_OK) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return true;
}

bool SqliteDatabase::refuse(int code) {
    closeDataBase();
    code_ = code;
    return false;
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
    code_ = runStatements(db_, sql, collectTableRow, &table_);
    if (code_ != SQLITE_OK) {
        table_ = {};
        return -1;
    }
    if (table_.rows.empty() || table_.rows.front().empty()) return 0;
    // Like strtoll: the leading number counts and anything else reads as 0; a real number is cut
    // toward zero. A number outside int's range is a failure, never a wrapped value.
    const std::string& text = table_.rows.front().front();
    const size_t start = std::min(text.find_first_not_of(" \t\n\r\f\v"), text.size());
    const size_t from = start + (text.compare(start, 1, "+") == 0);
    double value = 0;
    const std::errc ec = leadingNumber(text.c_str() + from, value);
    if (ec == std::errc::invalid_argument) return 0;
    if (ec != std::errc() || !std::isfinite(value) || value <= double(std::numeric_limits<int>::min()) - 1 ||
        value >= double(std::numeric_limits<int>::max()) + 1) {
        engine::logWarning("record database: the value " + text.substr(0, 40) + " does not fit an int; reporting failure");
        code_ = SQLITE_RANGE;
        return -1;
    }
    return int(value);
}

SqliteDatabase::Rows SqliteDatabase::searchRows(const std::string& sql, RowReader reader) {
    Rows rows;
    if (connected()) code_ = runStatements(db_, sql, reader, &rows);
    return rows;
}
