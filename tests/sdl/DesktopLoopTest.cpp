// The SDL backend's main loop in a real window on a virtual X display, with SDL's dummy audio driver.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>

#include "VirtualDisplay.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/backend/Sdl.h"

namespace fs = std::filesystem;

namespace {

// Runs the SDL backend's loop from launch to exit and checks its pacing, its lifecycle hooks,
// closing, and the refusal to start without a display. The tests with a display hand a ProbeApp to
// run and steer it from inside onFrame, since run does not return until the application ends. SDL
// events pushed there reach the loop through SDL's own queue, and the recorded hooks and frame
// count are compared afterwards. DISPLAY must be set before run is called, which the fixture sees
// to.
engine::RuntimeConfig windowConfig(const std::string& name) {
    engine::RuntimeConfig c;
    c.width = 320;
    c.height = 200;
    c.dataDir = (fs::temp_directory_path() / ("playroom_desktop_" + name)).string();
    fs::remove_all(c.dataDir);
    fs::create_directories(c.dataDir);
    return c;
}

// Shows a sprite and records the lifecycle hooks; `onFrame` runs every frame.
class ProbeApp : public engine::Application {
public:
    std::function<void(uint64_t frame)> onFrame;
    std::vector<std::pair<std::string, uint64_t>> hooks;  // hook and the frame it came in

    bool applicationDidFinishLaunching() override {
        engine::Director& d = engine::director();
        d.setDisplayStats(false);
        // A frame every 25 ms is 40 per second; the paced test takes its expected times from this
        // value.
        d.setAnimationInterval(0.025);
        auto scene = engine::Scene::create();
        auto box = engine::Sprite::createWithTexture(
            engine::textures().add("box.png", 16, 16, std::vector<uint8_t>(16 * 16 * 4, 200)));
        box->setPosition(160, 100);
        box->setRotation(30);
        scene->add(std::move(box));
        // The lambda holds a bare this, so the ProbeApp has to outlive the last frame. An empty
        // onFrame is skipped because calling an empty std::function throws.
        scene->scheduleUpdate([this](float) {
            if (onFrame) onFrame(engine::director().frameCount());
        });
        d.runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override {
        hooks.emplace_back("background", engine::director().frameCount());
        engine::director().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        hooks.emplace_back("foreground", engine::director().frameCount());
        engine::director().startAnimation();
    }
};

class DesktopLoop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sdltest::VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
        display = std::make_unique<sdltest::VirtualDisplay>();
        ASSERT_FALSE(display->name().empty()) << "Xvfb did not start";
        setenv("DISPLAY", display->name().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // With WAYLAND_DISPLAY set, SDL could pick Wayland and miss the virtual X display.
        unsetenv("WAYLAND_DISPLAY");
    }
    // Destroyed with the fixture, after the Runtime local to the test body, so the X server
    // outlives the window.
    std::unique_ptr<sdltest::VirtualDisplay> display;
};

TEST_F(DesktopLoop, RunsPacedFramesUntilTheDirectorEnds) {
    engine::Runtime rt(windowConfig("paced"), engine::makeSdlBackend());
    ProbeApp app;
    app.onFrame = [](uint64_t frame) {
        if (frame == 40) engine::director().end();
    };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(rt.backend().run(rt, app), 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 40 * 0.025 s is 1.0 s, and the floor sits a little lower. There is no upper bound, so a slow
    // machine does not fail the test.
    EXPECT_GE(seconds, 0.8);  // 40 frames at 40 per second, not as fast as possible
    EXPECT_EQ(rt.director().frameCount(), 40u);
    EXPECT_DOUBLE_EQ(rt.director().time(), 1.0);  // engine time is whole intervals
    EXPECT_TRUE(rt.director().hasView());  // the window is the application's view
    EXPECT_GT(rt.director().lastFrame().incoming.size(), 0u);
}

TEST_F(DesktopLoop, MinimiseStopsTheFramesAndRestoreStartsThem) {
    engine::Runtime rt(windowConfig("lifecycle"), engine::makeSdlBackend());
    ProbeApp app;
    std::thread restorer;
    app.onFrame = [&](uint64_t frame) {
        if (frame == 5) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            SDL_PushEvent(&e);
            // No frame runs while the animation is stopped, so onFrame could not push the restore
            // event itself; another thread does it after 300 ms. SDL_PushEvent copies the event
            // and may be called from any thread, so both events can be locals.
            restorer = std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                SDL_Event r{};
                r.type = SDL_WINDOWEVENT;
                r.window.event = SDL_WINDOWEVENT_RESTORED;
                SDL_PushEvent(&r);
            });
        }
        if (frame == 10) engine::director().end();
    };
    EXPECT_EQ(rt.backend().run(rt, app), 0);
    // Joined before the ASSERT below, which leaves the test on failure: destroying a thread that
    // is still joinable ends the process.
    restorer.join();
    ASSERT_EQ(app.hooks.size(), 2u);
    EXPECT_EQ(app.hooks[0], std::make_pair(std::string("background"), uint64_t(5)));
    // No frame ran while the window was away.
    EXPECT_EQ(app.hooks[1], std::make_pair(std::string("foreground"), uint64_t(5)));
    EXPECT_EQ(rt.director().frameCount(), 10u);
}

TEST_F(DesktopLoop, ClosingTheWindowEndsTheApplication) {
    engine::Runtime rt(windowConfig("close"), engine::makeSdlBackend());
    ProbeApp app;
    app.onFrame = [](uint64_t frame) {
        if (frame == 3) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    };
    EXPECT_EQ(rt.backend().run(rt, app), 0);
    EXPECT_TRUE(rt.director().hasEnded());
    // The quit pushed during frame 3 is acted on before a fourth frame begins.
    EXPECT_EQ(rt.director().frameCount(), 3u);
}

// A plain TEST, so the fixture does not start a display. DISPLAY is cleared because fixture tests
// run earlier in the same process leave it set.
TEST(DesktopLoopWithoutDisplay, SaysSoInOneLineAndReturnsOne) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    engine::Runtime rt(windowConfig("nodisplay"), engine::makeSdlBackend());
    ProbeApp app;
    testing::internal::CaptureStderr();
    EXPECT_EQ(rt.backend().run(rt, app), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_NE(err.find("xvfb-run"), std::string::npos) << err;
    EXPECT_EQ(rt.director().frameCount(), 0u);
}

}  // namespace
