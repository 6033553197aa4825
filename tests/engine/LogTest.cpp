// Log observers see each line with its level until they are removed; errors are counted.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

using namespace engine;

// Registers an observer, logs one warning and one error, removes the observer and logs once more.
// The error count runs on across tests in the process, so it is compared with its value at the
// start, not with zero.
TEST(Log, ObserversSeeEachLineUntilRemovedAndErrorsAreCounted) {
    std::vector<std::pair<LogLevel, std::string>> seen;
    const int errors = errorCount();
    const int id = addLogObserver([&](LogLevel l, const std::string& m) { seen.emplace_back(l, m); });
    logWarning("missing asset a.png (not found)");
    logError("cannot open font b.ttf");
    removeLogObserver(id);
    logInfo("not seen");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(LogLevel::Warning, std::string("missing asset a.png (not found)")));
    EXPECT_EQ(seen[1].first, LogLevel::Error);
    EXPECT_EQ(errorCount(), errors + 1);
}
