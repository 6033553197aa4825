/*
 * Checks how a web address leaves the game, first headless, then on the desktop. The headless case
 * expects the address in the platform's own list and in the event log. The desktop case puts a
 * stub opener first on PATH and reads back what it was given.
 */
#include "engine/Platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/EventLog.h"
#include "engine/RuntimeTestSupport.h"
#include "engine/backend/Sdl.h"

TEST(Platform, HeadlessOpenUrlIsRecordedAndLogged) {
    enginetest::RuntimeFixture f;
    engine::Platform& platform = f.rt->platform();
    platform.openUrl("https://policy.playroom.invalid/privacy.html");
    ASSERT_EQ(platform.openedUrls().size(), 1u);
    EXPECT_EQ(platform.openedUrls()[0], "https://policy.playroom.invalid/privacy.html");
    auto seen = f.eventsOf("open-url");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["url"], "https://policy.playroom.invalid/privacy.html");
}

// The desktop hands the address to the opener as one argument, with no shell in between, and
// hands it nothing that is not a web address.
TEST(Platform, DesktopStartsTheOpenerWithTheAddressAsOneArgument) {
    enginetest::TempDir bin;
    const std::string received = bin.path() + "/received";
    // The stub appends its argument count and then each argument, all ended by "|", so one
    // argument "x" leaves "1|x|".
    enginetest::writeFile(bin.path() + "/xdg-open",
                          "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" >> '" + received + "'\n");
    std::filesystem::permissions(bin.path() + "/xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = getenv("PATH");
    setenv("PATH", (bin.path() + ":" + oldPath).c_str(), 1);

    auto sdl = engine::makeSdlBackend();
    engine::EventLog events;
    engine::Platform desktop(*sdl, events);
    desktop.openUrl("file:///etc/passwd");
    desktop.openUrl("--help");
    // A shell would split this at the space and the semicolon and run the $(id).
    desktop.openUrl("https://policy.playroom.invalid/a b;touch pwned$(id)");
    setenv("PATH", oldPath.c_str(), 1);

    std::string got;
    // The opener runs as its own process, so its output is polled for, up to 500 × 10 ms = 5 s.
    for (int i = 0; i < 500 && got.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(received);
        std::getline(in, got);
    }
    EXPECT_EQ(got, "1|https://policy.playroom.invalid/a b;touch pwned$(id)|");
    // Refused addresses are listed too.
    EXPECT_EQ(desktop.openedUrls().size(), 3u);
}
