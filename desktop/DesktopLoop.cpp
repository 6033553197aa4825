#include "desktop/DesktopLoop.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/Log.h"
#include "engine/backend/Sdl.h"

namespace {

using Clock = std::chrono::steady_clock;

// Paces frames on the wall clock. A late frame is not made up by running several at once:
// engine time is frame count x interval, so a slow machine plays slower, never jumpier.
class FramePacer {
public:
    void wait(std::chrono::microseconds interval) {
        next_ += interval;
        const auto now = Clock::now();
        if (next_ < now - interval) next_ = now;  // fell behind: start afresh
        std::this_thread::sleep_until(next_);
    }

private:
    Clock::time_point next_ = Clock::now();
};

}  // namespace

int runDesktopLoop(engine::Runtime& rt, engine::Application& app) {
    auto video = engine::makeSdlVideo();
    std::string error;
    const auto& cfg = rt.config();
    if (!video->openWindow("Playroom", cfg.width, cfg.height, error)) {
        std::fprintf(stderr, "playroom: no display available (%s); use --headless, or run under xvfb-run\n",
                     error.c_str());
        return 1;
    }
    engine::Director& director = rt.director();
    director.createView("Playroom");  // the window is the view: the application finds it made
    rt.audio().setDevice(engine::makeSdlAudioDevice());
    video->setLifecycleHandler([&app](bool background) {
        if (background) app.applicationDidEnterBackground();
        else app.applicationWillEnterForeground();
    });
    engine::VideoBackend& window = *video;
    rt.setVideo(std::move(video));  // edit boxes reach text input through the runtime

    if (!app.applicationDidFinishLaunching()) {
        engine::logError("the application failed to launch");
        return 1;
    }
    FramePacer pacer;
    while (!director.hasEnded() && window.pumpEvents(director)) {
        if (director.isAnimating()) {
            director.stepFrame();
            window.present(director.lastFrame());
        }
        pacer.wait(std::chrono::microseconds(director.intervalMicros()));
    }
    return 0;
}
