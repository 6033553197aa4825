#include "engine/Runtime.h"

#include "assets/AssetTextureCache.h"
#include "engine/Log.h"
#include "engine/backend/VideoBackend.h"
#include "headless/RecordingAudioDevice.h"
#include "runtime/CurrentRuntime.h"

namespace engine {


Runtime::Runtime(RuntimeConfig config) : config_(std::move(config)) {
    previous_ = currentRuntimeSlot();
    currentRuntimeSlot() = this;
    if (!events_.open(config_.eventsPath)) logError("cannot write the event log to " + config_.eventsPath);
    files_.addSearchPath(config_.assetsDir);
    files_.setWritableDir(config_.dataDir);
    director_ = std::make_unique<Director>();
    director_->setWindowSize({float(config_.width), float(config_.height)});
    director_->setSeedBase(config_.seed);
    director_->setWaitForBackgroundJobs(config_.headless);
    director_->setEventLog(&events_);
    events_.setClock(director_.get());
    textures_ = std::make_unique<AssetTextureCache>(files_, *director_, events_);
    audio_ = std::make_unique<Audio>(std::make_unique<RecordingAudioDevice>());
    settings_ = std::make_unique<Settings>(files_.writableDir() + "settings.db");
    http_ = std::make_unique<HttpClient>(config_.http);
    platform_ = std::make_unique<Platform>(config_.headless);
}

Runtime::~Runtime() {
    // Scenes go first, while every service they might touch on the way out still exists.
    director_->shutdown();
    http_.reset();
    video_.reset();
    textures_.reset();
    audio_.reset();
    events_.setClock(nullptr);
    events_.close();
    currentRuntimeSlot() = previous_;
}

void Runtime::setVideo(std::unique_ptr<VideoBackend> video) { video_ = std::move(video); }

}  // namespace engine
