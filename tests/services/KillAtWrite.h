#pragma once
// Kills a process just before its n-th file write through SQLite, so a test can stop a save at
// every step it takes: SQLite's own system calls for writing and truncating files are wrapped
// (its Unix VFS lets them be replaced), the files and the kill are real.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace enginetest {

namespace killatwrite {

inline int countdown = 0;
inline ssize_t (*realPwrite)(int, const void*, size_t, off_t) = nullptr;
inline ssize_t (*realWrite)(int, const void*, size_t) = nullptr;
inline int (*realTruncate)(int, off_t) = nullptr;

inline void step() {
    if (countdown > 0 && --countdown == 0) ::raise(SIGKILL);
}
inline ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
    step();
    return realPwrite(fd, data, size, at);
}
inline ssize_t write(int fd, const void* data, size_t size) {
    step();
    return realWrite(fd, data, size);
}
inline int truncate(int fd, off_t size) {
    step();
    return realTruncate(fd, size);
}

template <class F>
void wrap(sqlite3_vfs* vfs, const char* name, F*& real, F* counting) {
    real = reinterpret_cast<F*>(vfs->xGetSystemCall(vfs, name));
    ASSERT_TRUE(real) << "SQLite's VFS has no system call " << name;
    ASSERT_EQ(vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(counting)), SQLITE_OK);
}

}  // namespace killatwrite

/// From now on in this process, the `n`-th write of a file by SQLite (1: the next) kills the
/// process with SIGKILL before it is made; 0 kills at none.
inline void killAtWrite(int n) {
    namespace k = killatwrite;
    if (!k::realPwrite) {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        k::wrap(vfs, "pwrite64", k::realPwrite, &k::pwrite);
        k::wrap(vfs, "write", k::realWrite, &k::write);
        k::wrap(vfs, "ftruncate", k::realTruncate, &k::truncate);
    }
    k::countdown = n;
}

/// Runs a save in child processes killed before its first write, then before its second, and so
/// on until one completes: `save(n)` runs in the child, opens what it writes, calls
/// killAtWrite(n) and saves. `before()` runs ahead of each child and `after(killed)` once it
/// ended, both in the test's process. Returns how many writes the save took.
inline int killAtEveryWrite(const std::function<void()>& before, const std::function<void(int n)>& save,
                            const std::function<void(bool killed)>& after) {
    for (int n = 1; n < 1000; ++n) {
        before();
        const pid_t child = ::fork();
        if (child == 0) {
            save(n);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "the save failed at write " << n;
        after(killed);
        if (!killed || ::testing::Test::HasFailure()) return n - 1;
    }
    ADD_FAILURE() << "the save never completed";
    return 0;
}

}  // namespace enginetest
