#pragma once
// Sound effects and background music. Every call is logged (`sound`, `effects-stopped`,
// `music`, `music-stopped`); the device plays it (SDL_mixer) or records it (headless).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Where sound goes. The headless device only remembers; the SDL device plays.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void preload(const std::string& path) = 0;
    virtual void playEffect(const std::string& path) = 0;
    virtual void stopAllEffects() = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
};

class AssetReport;
class EventLog;
class Files;

class Audio {
public:
    /// Sound names are found through `files`; every call is logged to `events`, and a missing
    /// sound told to `report`.
    Audio(std::unique_ptr<AudioDevice> device, const Files& files, EventLog& events, AssetReport& report);
    /// An effect whose file is still on its way is preloaded once it arrives.
    void preloadEffect(const std::string& name);
    /// Plays once at pitch 1, pan 0, gain 1.
    void playEffect(const std::string& name);
    void stopAllEffects();
    /// Music whose file is still on its way (the page's packages) is fetched at once and starts
    /// once it arrives, if no other music or a stop was asked for meanwhile; until then it
    /// counts as playing.
    void playBackgroundMusic(const std::string& name, bool loop);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    /// Names of the latest effects played, oldest first (tests read this): at least the last
    /// kRecentEffects, never twice as many, so a long session does not grow with every sound.
    static constexpr size_t kRecentEffects = 256;
    const std::vector<std::string>& playedEffects() const { return played_; }
    const std::string& currentMusic() const { return music_; }
    AudioDevice& device() { return *device_; }

private:
    std::string soundPath(const std::string& name);

    std::unique_ptr<AudioDevice> device_;
    const Files& files_;
    EventLog& events_;
    AssetReport& report_;
    std::vector<std::string> played_;
    std::string music_;
    uint64_t musicAsked_ = 0;  ///< counts plays and stops, so a late arrival knows it is still wanted
    bool musicArriving_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
