/*
 * Turns sound names into file paths and drives the audio device, emitting an event for each
 * request to play or stop. Sounds whose package is still arriving are put off: a callback finishes
 * the request later, provided this object still exists and, for music, no newer request has been
 * made.
 */
#include "engine/Audio.h"

#include "engine/EventLog.h"
#include "engine/Files.h"
#include "runtime/AssetReport.h"
#include <nlohmann/json.hpp>

namespace engine {

Audio::Audio(std::unique_ptr<AudioDevice> device, const Files& files, EventLog& events, AssetReport& report)
    : device_(std::move(device)), files_(files), events_(events), report_(report) {}

// Full path of a sound, or "" with a `missing-asset` event (and one log line per name).
std::string Audio::soundPath(const std::string& name) {
    std::string path = files_.fullPath(name);
    if (path.empty()) report_.missing(name, "sound " + name, "missing sound: " + name);
    return path;
}

void Audio::preloadEffect(const std::string& name) {
    // Preloading only waits for the package and does not ask for it, unlike music; once it is in,
    // the call starts over.
    if (const std::string package = files_.arrivingIn(name); !package.empty()) {
        files_.whenPackageIn(package, [this, alive = std::weak_ptr<bool>(alive_), name] {
            if (!alive.expired()) preloadEffect(name);
        });
        return;
    }
    const std::string path = soundPath(name);
    if (!path.empty()) device_->preload(path);
}

void Audio::playEffect(const std::string& name) {
    // Trimming drops the oldest half in one erase, so at least kRecentEffects names remain and the
    // shift happens only once per kRecentEffects plays.
    if (played_.size() == 2 * kRecentEffects)
        played_.erase(played_.begin(), played_.begin() + kRecentEffects);
    played_.push_back(name);
    events_.emit("sound", Json{{"name", name}});
    const std::string path = soundPath(name);
    if (!path.empty()) device_->playEffect(path);
}

void Audio::stopAllEffects() {
    events_.emit("effects-stopped");
    device_->stopAllEffects();
}

void Audio::playBackgroundMusic(const std::string& name, bool loop) {
    music_ = name;
    // Each play or stop takes a new number, which outdates callbacks still waiting for a package.
    const uint64_t asked = ++musicAsked_;
    events_.emit("music", Json{{"name", name}, {"loop", loop}});
    if (const std::string package = files_.arrivingIn(name); !package.empty()) {
        musicArriving_ = true;
        files_.fetchPackage(package);
        files_.whenPackageIn(package, [this, alive = std::weak_ptr<bool>(alive_), asked, name, loop] {
            // The liveness test comes first because musicAsked_ is read through this. If song A
            // was asked as 1 and song B as 2, A's late package finds 1 != 2 and does not interrupt
            // B.
            if (alive.expired() || asked != musicAsked_) return;
            musicArriving_ = false;
            if (const std::string path = soundPath(name); !path.empty()) device_->playMusic(path, loop);
        });
        return;
    }
    musicArriving_ = false;
    const std::string path = soundPath(name);
    if (!path.empty()) device_->playMusic(path, loop);
}

void Audio::stopBackgroundMusic() {
    music_.clear();
    ++musicAsked_;
    musicArriving_ = false;
    events_.emit("music-stopped");
    device_->stopMusic();
}

// Music still waiting for its package counts as playing, so a caller that polls this does not ask
// for it again.
bool Audio::isBackgroundMusicPlaying() const { return musicArriving_ || device_->isMusicPlaying(); }

}  // namespace engine
