// The headless backend: a virtual clock stepped by its driver (a script, a test), sound
// recorded, URLs recorded only, no text input device, loader threads whose results the clock
// waits for so every run is the same. HTTP goes out through libcurl; host calls are logged.
#include "OffscreenVideo.h"
#include "RecordingAudioDevice.h"
#include "sdl-common/SdlImageDecoder.h"
#include "curl-http/CurlTransport.h"
#include "sdl-common/PictureHeap.h"
#include "sdl-common/SdlFontRenderer.h"
#include "engine/Application.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/backend/Headless.h"
#include "engine/backend/Workers.h"

namespace engine {

namespace {

class HeadlessBackend : public Backend {
public:
    bool virtualClock() const override { return true; }

    int run(Runtime&, Application& app) override {
        if (app.applicationDidFinishLaunching()) return 0;
        const std::string why = app.launchFailure();
        logError("the application failed to launch" + (why.empty() ? "" : ": " + why));
        return 1;
    }

    std::unique_ptr<Workers> makeWorkers() override {
        return makeThreadWorkers(pictureDecoderThreads(), releaseDecoderThreadState);
    }
    std::unique_ptr<AudioDevice> makeAudioDevice() override { return std::make_unique<RecordingAudioDevice>(); }
    std::unique_ptr<HttpTransport> makeHttpTransport(const HttpOptions& options) override {
        return makeCurlTransport(options);
    }
    VideoBackend& video() override { return video_; }
    std::function<void()> heapTrim() override { return pictureHeapTrim(); }
    ImageDecoder& imageDecoder() override { return sdlImageDecoder(); }
    FontRenderer& fontRenderer() override { return sdlFontRenderer(); }
    DataFileLog dataFileLog() const override { return DataFileLog::Grows; }
    void openUrl(const std::string&) override {}
    void setTextInput(bool) override {}
    void hostCall(const HostCall& call) override { logHostCall(call); }

private:
    OffscreenVideo video_;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace engine
