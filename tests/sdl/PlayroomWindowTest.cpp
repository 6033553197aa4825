// The real program in a window on a virtual X display: it starts, plays for a few seconds,
// writes its event log, and ends cleanly when asked to close.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "VirtualDisplay.h"
#include "engine/RuntimeTestSupport.h"

namespace fs = std::filesystem;

namespace {

/// Waits up to `limit` for the child; its wait status, or -1 if it is still running.
int waitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

TEST(PlayroomWindow, PlaysInAWindowAndEndsCleanlyWhenClosed) {
    if (!fs::exists(PLAYROOM_BINARY)) GTEST_SKIP() << PLAYROOM_BINARY << " is not built";
    if (!sdltest::VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    sdltest::VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    const enginetest::TempDir temp;
    const fs::path dir = temp.path();
    const std::string events = (dir / "events.jsonl").string();

    const pid_t pid = sdltest::startOnDisplay(display.name(), PLAYROOM_BINARY,
                                              {"--assets", PLAYROOM_ASSETS, "--data-dir", dir, "--events", events});
    ASSERT_GE(pid, 0);
    EXPECT_EQ(waitFor(pid, std::chrono::seconds(3)), -1) << "the program ended on its own";
    kill(pid, SIGTERM);  // what closing the session does; SDL turns it into a quit request
    const int status = waitFor(pid, std::chrono::seconds(20));
    if (status == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        FAIL() << "the program did not end after it was asked to";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ifstream log(events);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_FALSE(lines.empty());
    const auto firstScene = std::find_if(lines.begin(), lines.end(), [](const auto& e) { return e["type"] == "scene"; });
    ASSERT_NE(firstScene, lines.end());
    EXPECT_EQ((*firstScene)["layer"], "LoadingSence");
    EXPECT_EQ(lines.back()["type"], "exit");
    EXPECT_GT(lines.back()["frame"].get<int>(), 40) << "fewer frames than a second's worth";
}

}  // namespace
