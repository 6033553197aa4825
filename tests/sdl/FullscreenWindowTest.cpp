// The real program full screen on a virtual 4:3 X display with a window manager (--fullscreen,
// as the menu entry starts it): the 800:480 picture spans the screen's width, centred between
// black bars; F11 brings the window back.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "VirtualDisplay.h"
#include "X11Screen.h"
#include "engine/RuntimeTestSupport.h"

namespace fs = std::filesystem;

namespace {

using Picture = sdltest::X11Screen::Picture;
constexpr int kScreenW = 1024, kScreenH = 768;  // VirtualDisplay's screen

// evilwm on the display, for the life of the object: what carries out a window's full-screen
// request (SDL asks the window manager, as EWMH has it).
class WindowManager {
public:
    explicit WindowManager(const std::string& display) {
        pid_ = fork();
        if (pid_ == 0) {
            setenv("DISPLAY", display.c_str(), 1);
            execlp("evilwm", "evilwm", "-bw", "0", "-fn", "fixed", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~WindowManager() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    pid_t pid_ = -1;
};

// Pixels of the screen that are not black.
size_t shown(const Picture& p) {
    return size_t(std::count_if(p.pixels.begin(), p.pixels.end(), [](uint32_t px) { return px != 0; }));
}

// Waits up to five seconds for the screen to show what `shows` looks for.
template <class Shows>
bool waitForScreen(const sdltest::X11Screen& screen, Shows shows) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        const Picture p = screen.grab();
        if (p.width == kScreenW && p.height == kScreenH && shows(p)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(FullscreenWindow, ThePictureKeepsItsShapeCentredAndF11BringsTheWindowBack) {
    if (!fs::exists(PLAYROOM_BINARY)) GTEST_SKIP() << PLAYROOM_BINARY << " is not built";
    if (!sdltest::VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    if (!sdltest::VirtualDisplay::installed("evilwm")) GTEST_SKIP() << "evilwm is not installed";
    sdltest::VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    const sdltest::X11Screen screen(display.name());
    ASSERT_TRUE(screen.connected());
    const WindowManager manager(display.name());
    for (int i = 0; i < 100 && !screen.managed(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(screen.managed()) << "evilwm did not start";
    const enginetest::TempDir temp;

    const pid_t pid = sdltest::startOnDisplay(display.name(), PLAYROOM_BINARY,
                                              {"--fullscreen", "--assets", PLAYROOM_ASSETS, "--data-dir", temp.path()});
    ASSERT_GE(pid, 0);
    // 1024 wide at 800:480 is 614 high: bars of 77 above and below.
    EXPECT_TRUE(waitForScreen(screen, [](const Picture& s) {
        return s.blackRow(20) && s.blackRow(kScreenH - 20) && !s.black(4, kScreenH / 2) &&
               !s.black(kScreenW - 5, kScreenH / 2) && !s.black(kScreenW / 2, 80) && !s.black(kScreenW / 2, kScreenH - 80);
    })) << "no full-width picture between bars";

    screen.pressKey("F11", "Playroom");
    // The 800x480 window again, the rest of the screen black.
    EXPECT_TRUE(waitForScreen(screen, [](const Picture& s) {
        return shown(s) > 800 * 480 * 8 / 10 && shown(s) <= 800 * 480;
    })) << "F11 did not bring the window back";

    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
