// The record databases under outside pressure: another process holding the lock, text with a
// NUL in it, numbers too big for an int, names that try to leave the writable folder.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <signal.h>

#include "DataDir.h"
#include "util/ResourcesDbSqliteManager.h"
#include "util/SqliteManager.h"

namespace {

using Rows = SqliteDatabase::Rows;

// A second process that takes the exclusive lock on `path`, says so through a pipe, holds it
// for `holdMs` and then lets go.
class LockHolder {
public:
    // The parent blocks on the pipe until the child reports, so once the constructor returns the
    // lock is either in force or known to have failed. The child leaves through _exit, which keeps
    // it from running the test program's own cleanup.
    LockHolder(const std::string& path, int holdMs) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // An SQLite connection must not be carried across a fork, so the child opens its own.
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            // With a rollback journal, an exclusive transaction shuts out readers as well as
            // writers.
            const int rc = sqlite3_exec(db, "begin exclusive", nullptr, nullptr, nullptr);
            const char c = rc == SQLITE_OK ? 'y' : 'n';
            (void)!::write(ready[1], &c, 1);
            ::usleep(useconds_t(holdMs) * 1000);
            sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ::_exit(0);
        }
        ::close(ready[1]);
        char c = 'n';
        // The parent closed its write end first, so a child that dies early makes this read return
        // 0 rather than hang, and the lock counts as not taken.
        locked_ = ::read(ready[0], &c, 1) == 1 && c == 'y';
        ::close(ready[0]);
    }
    // Waits out the rest of the hold time and reaps the child. The check matters when the fork
    // failed: waitpid with -1 would wait for any child.
    ~LockHolder() {
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    bool locked_ = false;
};

class HostileUseTest : public DataDirTest {};

// Each block ends by waiting for its holder, so the second one starts on an unlocked file; the
// write and the read are tried separately.
TEST_F(HostileUseTest, ALockHeldBrieflyElsewhereIsWaitedFor) {
    SqliteManager records;
    ASSERT_TRUE(records.openOrCreateSqliteDatebase());
    ASSERT_TRUE(records.createTable_record());
    {
        LockHolder other(dir() + "user_record.db3", 600);
        ASSERT_TRUE(other.locked());
        EXPECT_TRUE(records.insertRecord("written while locked")) << records.resultCode();
    }
    {
        LockHolder other(dir() + "user_record.db3", 600);
        ASSERT_TRUE(other.locked());
        EXPECT_EQ(records.searchData("select record_name from t_record"),
                  (Rows{{{"record_name", "written while locked"}}}));
        EXPECT_FALSE(records.failed());
    }
}

TEST_F(HostileUseTest, AReadThatCouldNotRunIsToldApartFromAnEmptyOne) {
    ResourcesDbSqliteManager res;
    ASSERT_TRUE(res.openSqliteDatebase("words.db"));
    // A statement that yields no rows returns an empty result, even when it succeeds.
    ASSERT_TRUE(res.searchData("create table t_word(word text)").empty());
    EXPECT_TRUE(res.searchData("select word from t_word").empty());
    EXPECT_FALSE(res.failed());  // empty: no data
    // Taken before the fork, so the lock is requested inside the measured time.
    const auto start = std::chrono::steady_clock::now();
    LockHolder other(dir() + "words.db", 5000);  // longer than anyone waits
    ASSERT_TRUE(other.locked());
    EXPECT_TRUE(res.searchData("select word from t_word").empty());
    EXPECT_TRUE(res.failed());  // empty: could not read
    EXPECT_EQ(res.resultCode(), SQLITE_BUSY);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));  // it did wait
}

TEST_F(HostileUseTest, TextWithANulComesBackWhole) {
    // The length is 6 + 1 + 5 = 12; without it the string would end after "before".
    const std::string name("before\0after", 12);
    SqliteManager records;
    ASSERT_TRUE(records.openOrCreateSqliteDatebase());
    ASSERT_TRUE(records.createTable_record());
    ASSERT_TRUE(records.insertRecord(name));
    // On text, length() stops at the first NUL and would give 6; the cast to blob makes it count
    // all the bytes.
    const Rows rows = records.searchData("select record_name, length(cast(record_name as blob)) as n from t_record");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("record_name"), name);
    EXPECT_EQ(rows[0].at("n"), "12");
}

TEST_F(HostileUseTest, ACountOutsideIntsRangeIsAFailureNotAWrappedNumber) {
    ResourcesDbSqliteManager res;
    ASSERT_TRUE(res.openSqliteDatebase("numbers.db"));
    // 3000000000 squeezed into 32 bits would become -1294967296, and 1e20 doesn't fit 64 bits
    // either. Fractions are cut off, and text counts by its leading number, or as 0.
    const struct {
        const char* sql;
        int expected;
    } cases[] = {
        {"select 3000000000", -1},
        {"select -3000000000", -1},
        {"select 1e20", -1},
        {"select 2147483647", INT_MAX},
        {"select -2147483648", INT_MIN},
        {"select 3.7", 3},
        {"select '12 apples'", 12},
        {"select 'none'", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(res.searchCount(c.sql), c.expected) << c.sql;
        // No valid case here expects -1, so that value alone tells which cases must report
        // failure.
        EXPECT_EQ(res.failed(), c.expected == -1) << c.sql;
    }
}

TEST_F(HostileUseTest, ANameThatLeavesTheWritableFolderIsRefused) {
    namespace fs = std::filesystem;
    // The directory ends in "/", so the first parent_path only strips the slash and the second
    // steps up a level.
    const fs::path outside = fs::path(dir()).parent_path().parent_path();
    // Separators of both kinds are refused, and so is ".." in the middle of a harmless-looking
    // name.
    for (const std::string name : {"../escape.db", "sub/inner.db", "/tmp/absolute.db", "a\\b.db", "..", "two..dots.db"}) {
        ResourcesDbSqliteManager res;
        EXPECT_FALSE(res.openSqliteDatebase(name)) << name;
        EXPECT_EQ(res.resultCode(), SQLITE_CANTOPEN) << name;
        EXPECT_EQ(res.searchCount("select 1"), -1) << name;
    }
    EXPECT_FALSE(fs::exists(outside / "escape.db"));
    EXPECT_FALSE(fs::exists("/tmp/absolute.db"));
    // Single dots within a name stay allowed.
    ResourcesDbSqliteManager plain;
    EXPECT_TRUE(plain.openSqliteDatebase("plain.name.db"));
}

}  // namespace
