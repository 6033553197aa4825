#pragma once
// The headless sound device: plays nothing, remembers what it was asked to play.
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {

class RecordingAudioDevice : public AudioDevice {
public:
    void preload(const std::string& path) override { preloaded_.push_back(path); }
    void playEffect(const std::string& path) override { effects_.push_back(path); }
    void stopAllEffects() override {}
    void playMusic(const std::string& path, bool loop) override {
        music_ = path;
        loop_ = loop;
        playing_ = true;
    }
    void stopMusic() override { playing_ = false; }
    /// Music counts as playing from its start until it is stopped (headless has no length).
    bool isMusicPlaying() const override { return playing_; }

    const std::vector<std::string>& preloaded() const { return preloaded_; }
    const std::vector<std::string>& effects() const { return effects_; }
    const std::string& music() const { return music_; }
    bool musicLoops() const { return loop_; }

private:
    std::vector<std::string> preloaded_, effects_;
    std::string music_;
    bool loop_ = false, playing_ = false;
};

}  // namespace engine
