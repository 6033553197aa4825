// The desktop backend: an SDL window paced on the wall clock, SDL_mixer sound, the system
// browser, SDL text input, loader threads for pictures, libcurl for HTTP, and a host that
// logs the calls it receives.
#include <chrono>
#include <cstdio>
#include <thread>

#include "LazyAudioDevice.h"
#include "OnDemandLibraries.h"
#include "OpenUrl.h"
#include "SdlVideo.h"
#include "sdl-common/SdlImageDecoder.h"
#include "sdl-common/PictureHeap.h"
#include "sdl-common/SdlFontRenderer.h"
#include "curl-http/CurlTransport.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/backend/Sdl.h"
#include "engine/backend/Workers.h"

namespace engine {

namespace sdl {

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

class SdlBackend : public Backend {
public:
    bool virtualClock() const override { return false; }

    int run(Runtime& rt, Application& app) override {
        std::string error;
        const RuntimeConfig& cfg = rt.config();
        video_.useFullscreen(cfg.fullscreen);
        if (!video_.openWindow(cfg.windowTitle, cfg.width, cfg.height, error)) {
            std::fprintf(stderr, "playroom: no display available (%s); use --headless, or run under xvfb-run\n",
                         error.c_str());
            return 1;
        }
        // SDL_mixer's libraries load on a thread while the launch goes on, after the window's
        // own (the dynamic loader takes one library at a time); the first sound waits for the
        // rest. Only the libraries: SDL starts its audio on this thread, as it asks.
        std::jthread mixerLibraries([] { ondemand::librarySdlMixer().open(); });
        Director& director = rt.director();
        director.createView();  // the window is the view: the application finds it made
        video_.setLifecycleHandler([&app](bool background) {
            if (background) app.applicationDidEnterBackground();
            else app.applicationWillEnterForeground();
        });
        if (!app.applicationDidFinishLaunching()) {
            const std::string why = app.launchFailure();
            logError("the application failed to launch" + (why.empty() ? "" : ": " + why));
            return 1;
        }
        FramePacer pacer;
        while (!director.hasEnded() && video_.pumpEvents(director)) {
            if (director.isAnimating()) {
                director.stepFrame();
                video_.present(director.lastFrame());
            }
            pacer.wait(std::chrono::microseconds(director.intervalMicros()));
        }
        // The window goes at once; the runtime still finishes the requests in flight on its way out.
        video_.closeWindow();
        return 0;
    }

    std::unique_ptr<Workers> makeWorkers() override {
        return makeThreadWorkers(pictureDecoderThreads(), releaseDecoderThreadState);
    }
    std::unique_ptr<AudioDevice> makeAudioDevice() override { return std::make_unique<LazyAudioDevice>(); }
    std::unique_ptr<HttpTransport> makeHttpTransport(const HttpOptions& options) override {
        return makeCurlTransport(options);
    }
    VideoBackend& video() override { return video_; }
    std::function<void()> heapTrim() override { return pictureHeapTrim(); }
    ImageDecoder& imageDecoder() override { return sdlImageDecoder(); }
    FontRenderer& fontRenderer() override { return sdlFontRenderer(); }
    DataFileLog dataFileLog() const override { return DataFileLog::Grows; }
    void openUrl(const std::string& url) override { startBrowser(url); }
    void setTextInput(bool on) override { video_.setTextInput(on); }
    void hostCall(const HostCall& call) override { logHostCall(call); }

private:
    SdlVideo video_;
};

}  // namespace

}  // namespace sdl

std::unique_ptr<Backend> makeSdlBackend() { return std::make_unique<sdl::SdlBackend>(); }

}  // namespace engine
