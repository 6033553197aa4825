#include "engine/Audio.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include <nlohmann/json.hpp>

namespace engine {

namespace {
void emit(const std::string& type, Json fields = nullptr) {
    if (Runtime::exists()) events().emit(type, std::move(fields));
}

// Full path of a sound, or "" with a `missing-asset` event (and one log line per name).
std::string soundPath(const std::string& name) {
    if (!Runtime::exists()) return "";
    std::string path = files().fullPath(name);
    if (path.empty()) {
        if (Runtime::current().firstReport("sound " + name)) logWarning("missing sound: " + name);
        events().emit("missing-asset", Json{{"name", name}});
    }
    return path;
}
}  // namespace

Audio::Audio(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

void Audio::preloadEffect(const std::string& name) {
    const std::string path = soundPath(name);
    if (!path.empty()) device_->preload(path);
}

void Audio::playEffect(const std::string& name) {
    played_.push_back(name);
    emit("sound", Json{{"name", name}});
    const std::string path = soundPath(name);
    if (!path.empty()) device_->playEffect(path);
}

void Audio::stopAllEffects() {
    emit("effects-stopped");
    device_->stopAllEffects();
}

void Audio::playBackgroundMusic(const std::string& name, bool loop) {
    music_ = name;
    emit("music", Json{{"name", name}, {"loop", loop}});
    const std::string path = soundPath(name);
    if (!path.empty()) device_->playMusic(path, loop);
}

void Audio::stopBackgroundMusic() {
    music_.clear();
    emit("music-stopped");
    device_->stopMusic();
}

bool Audio::isBackgroundMusicPlaying() const { return device_->isMusicPlaying(); }

}  // namespace engine
