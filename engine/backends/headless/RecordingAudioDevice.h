#pragma once
// The headless sound device: plays nothing, and keeps only whether music is playing. The
// effects asked for are in the event log (and Audio's recent effects).
#include <string>

#include "engine/Audio.h"

namespace engine {

class RecordingAudioDevice : public AudioDevice {
public:
    void preload(const std::string&) override {}
    void playEffect(const std::string&) override {}
    void stopAllEffects() override {}
    void playMusic(const std::string& path, bool loop) override {
        music_ = path;
        loop_ = loop;
        playing_ = true;
    }
    void stopMusic() override { playing_ = false; }
    /// Music counts as playing from its start until it is stopped (headless has no length).
    bool isMusicPlaying() const override { return playing_; }

    const std::string& music() const { return music_; }
    bool musicLoops() const { return loop_; }

private:
    std::string music_;
    bool loop_ = false, playing_ = false;
};

}  // namespace engine
