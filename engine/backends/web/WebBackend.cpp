// The browser backend: the page's animation frames drive the fixed-step loop of the desktop,
// WebGL draws on the page's canvas and its input comes from the DOM (WebVideo), background
// jobs run on the main thread (no threads), the data directory lives in IndexedDB, URLs open
// in a new tab, HTTP goes through fetch, host calls go to the page's hook (PageHost), and the
// page's script reaches the game through the playroom_web_* calls below (back gesture,
// on-screen keyboard text, the network back online).
// The fallback fonts are fetched when a text box first takes the keyboard; typed text waits
// for them. The menu's package streams in as the game starts; the later ones (the music, each
// game family's files) come once the menu is idle, or when a scene asks for one first;
// background jobs run a few milliseconds a frame, so the loading scene is drawn as it counts.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string>

#include "BrowserFontRenderer.h"
#include "BrowserStorage.h"
#include "FallbackFonts.h"
#include "FetchTransport.h"
#include "PacedWorkers.h"
#include "PageHost.h"
#include "PageImageDecoder.h"
#include "PagePackages.h"
#include "TypedInputHold.h"
#include "WebVideo.h"
#include "WebAudioDevice.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Outbox.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/backend/Web.h"
#include "engine/backend/Workers.h"

namespace engine {

namespace web {

namespace {

EM_JS(void, js_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

EM_JS(void, js_text_input, (int on), {
    if (Module.playroomTextInput) Module.playroomTextInput(!!on);
});

EM_JS(void, js_ended, (), {
    if (Module.onPlayroomEnded) Module.onPlayroomEnded();
});

// The first frame is on the canvas: the page's own loading screen can go.
EM_JS(void, js_drawn, (), {
    if (Module.playroomDrawn) Module.playroomDrawn();
});

// The outbox waits out its pause no longer once the browser says the network is back.
EM_JS(void, js_watch_online, (), {
    window.addEventListener("online", () => Module._playroom_web_online());
});
Runtime* pageRuntime = nullptr;

// Milliseconds of the last frames' work (step and draw), for playroom_web_frame_times().
constexpr size_t kFrameTimes = 1200;
float frameMs[kFrameTimes];
size_t frames = 0;

// Frames without background work, once the first scene has handed over, before the later
// packages are fetched: a second.
constexpr int kIdleFrames = 40;

class WebBackend : public Backend {
public:
    bool virtualClock() const override { return false; }

    // Opens the canvas and launches on the first animation frame; returns at once and the
    // page's frames go on.
    int run(Runtime& rt, Application& app) override {
        runtime_ = &rt;
        app_ = &app;
        pageRuntime = &rt;
        js_watch_online();
        fetchPackagesAtStart();
        // The page's script turns Escape into the back key and types into the game through a
        // text field of its own (on-screen keyboards).
        std::string error;
        const RuntimeConfig& cfg = rt.config();
        if (!video_.openWindow("Playroom", cfg.width, cfg.height, error)) {
            logError("cannot draw in this page: " + error);
            return 1;
        }
        rt.director().createView();
        emscripten_set_visibilitychange_callback(this, false, [](int, const EmscriptenVisibilityChangeEvent* e, void* self) {
            static_cast<WebBackend*>(self)->lifecycle(e->hidden != 0);
            return EM_FALSE;
        });
        emscripten_set_main_loop_arg([](void* self) { static_cast<WebBackend*>(self)->frame(); }, this, 0, 0);
        return 0;
    }

    std::unique_ptr<Workers> makeWorkers() override { return makePacedWorkers(); }
    std::unique_ptr<AudioDevice> makeAudioDevice() override { return makeWebAudioDevice(); }
    std::unique_ptr<HttpTransport> makeHttpTransport(const HttpOptions& options) override {
        return makeFetchTransport(options);
    }
    VideoBackend& video() override { return video_; }
    std::function<void()> heapTrim() override { return {}; }  // emscripten's heap never shrinks
    ImageDecoder& imageDecoder() override { return pageImageDecoder(); }
    FontRenderer& fontRenderer() override { return browserFontRenderer(); }
    AssetPackages* assetPackages() override { return &pagePackages(); }
    DataFileLog dataFileLog() const override { return DataFileLog::KeptSmall; }  // the storage journal
    void openUrl(const std::string& url) override { js_open_tab(url.c_str()); }
    void setTextInput(bool on) override {
        if (on) loadFallbackFonts(nullptr);  // typed text may need them
        video_.setTextInput(on);
        js_text_input(on);
    }
    void hostCall(const HostCall& call) override { callPageHost(call); }

private:
    // One animation frame: at most one fixed step, when its time has come. A late step is not
    // made up by several at once (as on the desktop): a slow device plays slower, not jumpier.
    void frame() {
        Director& director = runtime_->director();
        if (!launched_ && !startFontsLoaded()) return;  // labels draw with them from the first frame
        if (!launched_) {
            launched_ = true;
            next_ = emscripten_get_now();
            if (!app_->applicationDidFinishLaunching()) {
                logError("the application failed to launch");
                stop();
                return;
            }
        }
        typedInputHold_.beforeEvents(fallbackFontsInFlight(), pageInput().queued());
        if (!video_.pumpEvents(director) || director.hasEnded()) {
            stop();
            return;
        }
        const double now = emscripten_get_now();
        if (now < next_) return;
        const double interval = double(director.intervalMicros()) / 1000.0;
        next_ += interval;
        if (next_ < now - interval) next_ = now;  // fell behind: start afresh
        if (director.isAnimating()) {
            const double start = emscripten_get_now();
            director.stepFrame();
            video_.present(director.lastFrame());
            frameMs[frames++ % kFrameTimes] = float(emscripten_get_now() - start);
            if (frames == 1) js_drawn();
            watchForIdle(director);
        }
        persistIfChanged();
        if (director.hasEnded()) stop();
    }

    void watchForIdle(const Director& director) {
        if (idleFrames_ >= kIdleFrames) return;
        const Scene* running = director.runningScene();
        if (!firstScene_) firstScene_ = running;
        const bool busy = running == firstScene_ || director.isTransitioning() || director.hasBackgroundJobs();
        idleFrames_ = busy ? 0 : idleFrames_ + 1;
        if (idleFrames_ == kIdleFrames) fetchPackagesInBackground();
    }

    void lifecycle(bool background) {
        if (!launched_ || background == background_) return;
        background_ = background;
        if (background) app_->applicationDidEnterBackground();
        else app_->applicationWillEnterForeground();
    }

    void stop() {
        persistIfChanged();
        emscripten_cancel_main_loop();
        js_ended();
    }

    Runtime* runtime_ = nullptr;
    Application* app_ = nullptr;
    WebVideo video_;
    TypedInputHold typedInputHold_;
    bool launched_ = false, background_ = false;
    double next_ = 0;
    const Scene* firstScene_ = nullptr;
    int idleFrames_ = 0;
};

// Typed text comes in pieces of fewer bytes than this, each of whole characters (as SDL's
// text events carried it, so a long paste reaches the game as it did).
constexpr size_t kTextPieceBytes = 32;

}  // namespace

}  // namespace web

std::unique_ptr<Backend> makeWebBackend() { return std::make_unique<web::WebBackend>(); }

}  // namespace engine

extern "C" {

/// The browser's back gesture or Escape.
EMSCRIPTEN_KEEPALIVE void playroom_web_back() { engine::web::pageInput().push({engine::web::PageEvent::Kind::Back}); }

/// How long the last frames took to step and draw, oldest first, in milliseconds (a JSON
/// array), so a page can measure the game's frame cost.
EMSCRIPTEN_KEEPALIVE const char* playroom_web_frame_times() {
    using namespace engine::web;
    static std::string out;
    out = "[";
    const size_t n = frames < kFrameTimes ? frames : kFrameTimes;
    for (size_t i = frames - n; i < frames; ++i) {
        if (out.size() > 1) out += ',';
        out += std::to_string(frameMs[i % kFrameTimes]);
    }
    out += "]";
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE void playroom_web_online() {
    if (engine::web::pageRuntime) engine::web::pageRuntime->outbox().sendNow();
}

EMSCRIPTEN_KEEPALIVE void playroom_web_backspace() {
    engine::web::pageInput().push({engine::web::PageEvent::Kind::Backspace});
}

/// UTF-8 text typed into the page's text field, queued in pieces of whole characters.
EMSCRIPTEN_KEEPALIVE void playroom_web_text(const char* text) {
    const size_t n = std::strlen(text);
    size_t start = 0;
    while (start < n) {
        size_t end = start;
        for (;;) {
            size_t next = end + 1;
            while (next < n && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
            if (next - start >= engine::web::kTextPieceBytes) break;
            end = next;
            if (end >= n) break;
        }
        if (end == start) end = start + 1;  // a malformed run longer than a piece: the game drops it
        engine::web::PageEvent e{engine::web::PageEvent::Kind::Text};
        e.text.assign(text + start, end - start);
        engine::web::pageInput().push(std::move(e));
        start = end;
    }
}

}
