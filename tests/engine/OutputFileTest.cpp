// Files a run writes where the player said: every failure is seen and said, nothing waits for
// a reader that never comes, and an event log that loses a line says so once and calls its handler.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/EventLog.h"
#include "engine/Log.h"
#include "engine/OutputFile.h"
#include "engine/RuntimeTestSupport.h"

using enginetest::TempDir;

namespace {
struct Logged {
    std::vector<std::string> lines;
    int id = engine::addLogObserver([this](engine::LogLevel, const std::string& m) { lines.push_back(m); });
    ~Logged() { engine::removeLogObserver(id); }
};

std::string contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(OutputFile, WritesAllOrSaysWhyWithoutWaitingForAReader) {
    TempDir d;
    const std::string fifo = d.path() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* reason;  // "" when the write works
    } cases[] = {
        {d.path() + "/out.txt", ""},
        {"/dev/null", ""},
        {"/dev/full", "No space left on device"},
        {d.path(), "Is a directory"},
        {d.path() + "/no/such/dir/out.txt", "No such file or directory"},
        {fifo, "no program is reading from that named pipe"},
    };
    for (const auto& c : cases) {
        std::string why;
        const bool ok = engine::writeOutputFile(c.path, "hello\n", why);
        EXPECT_EQ(ok, !*c.reason) << c.path;
        EXPECT_EQ(why, c.reason) << c.path;
    }
    EXPECT_EQ(contents(d.path() + "/out.txt"), "hello\n");
}

TEST(OutputFile, AnEventLogThatCannotBeWrittenSaysWhyOnceAndCallsItsHandler) {
    TempDir d;
    const std::string fifo = d.path() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& [path, reason] : {std::pair<std::string, std::string>{d.path(), "Is a directory"},
                                       {fifo, "no program is reading from that named pipe"}}) {
        Logged log;
        engine::EventLog events;
        EXPECT_FALSE(events.open(path));
        EXPECT_EQ(events.failure(), reason);
        EXPECT_EQ(log.lines, std::vector<std::string>{"cannot write the event log to " + path + ": " + reason});
    }

    Logged log;
    engine::EventLog events;
    int handled = 0, seen = 0;
    events.setWriteFailureHandler([&] { ++handled; });
    events.addObserver([&](const engine::Json&) { ++seen; });
    ASSERT_TRUE(events.open("/dev/full"));  // the device takes the open; only a write shows it is full
    EXPECT_EQ(events.failure(), "");
    events.emit("scene");
    events.emit("exit");
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(events.isOpen());
    EXPECT_EQ(events.failure(), "No space left on device");
    EXPECT_EQ(log.lines, std::vector<std::string>{"cannot write the event log to /dev/full: No space left on device"});
}
