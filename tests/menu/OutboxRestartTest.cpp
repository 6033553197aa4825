// The real program, killed with SIGKILL right after a comment was sent to a server that is
// down: the next start sends it, and the server gets it exactly once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "LocalFeedbackServer.h"
#include "engine/RuntimeTestSupport.h"

namespace {

// Starts the program headless on `script`; its event log goes to `events`.
pid_t startPlayroom(const std::string& data, const std::string& url, const std::string& script,
                    const std::string& events) {
    const pid_t child = fork();
    if (child == 0) {
        // The child leaves through _exit so that it does not flush buffers or run exit handlers
        // copied from the test process. Codes 126 and 127 tell a failed redirect from a failed
        // exec.
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        execl(PLAYROOM_BINARY, PLAYROOM_BINARY, "--headless", "--data-dir", data.c_str(), "--feedback-url",
              url.c_str(), "--script", script.c_str(), "--events", events.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// Reads the log from the start on each call, so it can be polled while the program is still
// writing. A file that does not exist yet simply gives false.
bool logHas(const std::string& events, const std::string& words) {
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);)
        if (line.find(words) != std::string::npos) return true;
    return false;
}

// A normal exit gives its code, zero or more, and death by a signal gives the negated signal
// number. Waiting also reaps the child, so call this once per process.
int exitOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace

TEST(OutboxRestart, ACommentSentJustBeforeAKillArrivesOnceAtTheNextStart) {
    enginetest::TempDir dir;
    // The port is picked and released before any server exists, because the first run needs an
    // address where nobody answers and the later server must take over the same one.
    const int port = LocalFeedbackServer::freePort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port), data = dir.path() + "/data";
    // The long final wait keeps the program alive until it is killed.
    enginetest::writeFile(dir.path() + "/send.txt",
                          "wait 1\ntap-node texture=yszc_btn_ok.png\nwait 0.5\ntap-node texture=comment_showbtn.png\n"
                          "wait 1.2\ntap-node texture=comment_editbox_bg.png\ntype hello\n"
                          "tap-node texture=comment_btn_commit.png\nwait 36000\n");
    const std::string firstLog = dir.path() + "/first.jsonl";
    const pid_t first = startPlayroom(data, url, dir.path() + "/send.txt", firstLog);
    // Killed as soon as the log says the comment is queued.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Killing before this event is logged would test nothing, so the log is polled every
    // millisecond, for at most 60 seconds.
    while (!logHas(firstLog, "\"event\":\"queued\"") && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(first, SIGKILL);
    ASSERT_EQ(exitOf(first), -SIGKILL) << "the first run ended by itself";
    // The loop also ends on timeout, and this check tells the two apart.
    ASSERT_TRUE(logHas(firstLog, "\"event\":\"queued\""));

    LocalFeedbackServer server(port);
    // Another process could have taken the port in the meantime.
    ASSERT_EQ(server.port(), port);
    enginetest::writeFile(dir.path() + "/wait.txt", "wait 6\n");
    const std::string secondLog = dir.path() + "/second.jsonl";
    // The same data directory is what carries the queued comment from the killed run into this
    // one.
    ASSERT_EQ(exitOf(startPlayroom(data, url, dir.path() + "/wait.txt", secondLog)), 0);
    EXPECT_TRUE(logHas(secondLog, "\"event\":\"loaded\""));
    EXPECT_TRUE(logHas(secondLog, "\"event\":\"sent\""));
    const auto rows = server.store().all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].body, "packge=com.rovo.vantoquile&comment=hello");
    // The key is what lets the server recognise a repeated delivery.
    EXPECT_FALSE(rows[0].key.empty());

    // A third start has nothing left to send.
    const std::string thirdLog = dir.path() + "/third.jsonl";
    ASSERT_EQ(exitOf(startPlayroom(data, url, dir.path() + "/wait.txt", thirdLog)), 0);
    // No HTTP event at all shows the sent comment was dropped from the queue, not merely filtered
    // out by the server as a repeat.
    EXPECT_FALSE(logHas(thirdLog, "\"type\":\"http\""));
    EXPECT_EQ(server.store().all().size(), 1u);
}
