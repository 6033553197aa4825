// The backend says how the data folder's SQLite files keep their logs: where the storage copies
// each changed file whole (the page), a long run's log stays small; elsewhere it grows until
// SQLite's own checkpoint.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Settings.h"
#include "engine/RuntimeTestSupport.h"

namespace {

using engine::DataFileLog;

uintmax_t logBytesAfterManySets(DataFileLog log) {
    enginetest::TempDir dir;
    const std::string path = dir.path() + "/settings.db";
    engine::Settings settings(path, nullptr, log);
    for (int i = 0; i < 200; ++i) settings.setString("key" + std::to_string(i), std::string(1000, 'x'));
    return std::filesystem::file_size(path + "-wal");
}

TEST(DataFileLog, AKeptSmallLogIsCutBackAndAGrowingOneIsNot) {
    EXPECT_LE(logBytesAfterManySets(DataFileLog::KeptSmall), 128u * 1024);
    EXPECT_GT(logBytesAfterManySets(DataFileLog::Grows), 256u * 1024);
}

}  // namespace
