#pragma once
// A look-ahead peak limiter for the mixed output. Sounds summed in float can go past full
// scale; the limiter lowers the gain smoothly just before such a peak and lets it recover
// slowly after, so nothing above the ceiling reaches the device and nothing wraps or clips.
#include <cstddef>
#include <vector>

namespace engine::sdl {

class PeakLimiter {
public:
    /// For interleaved float frames of `channels` samples at `rate` Hz; `ceiling` is the largest
    /// magnitude let through.
    PeakLimiter(int channels, int rate, float ceiling = 0.95f);

    /// Limits `frames` frames in place. The output is the input of lookAhead() frames earlier.
    void process(float* samples, size_t frames);

    int lookAhead() const { return int(delay_.size()) / channels_; }
    int channels() const { return channels_; }
    float ceiling() const { return ceiling_; }

private:
    int channels_;
    float ceiling_;
    size_t window_;            // frames the gain looks ahead and is smoothed over
    double release_;           // share of the way back to 1 the gain goes each frame
    std::vector<float> need_;  // per frame of the window: the gain that frame needs
    std::vector<float> held_;  // per frame of the window: the least gain needed around it
    std::vector<float> delay_; // the frames waiting to go out
    size_t at_ = 0;            // ring position in need_ and held_
    size_t delayAt_ = 0;       // ring position in delay_, in frames
    double heldSum_ = 0;
    double gain_ = 1;
};

}  // namespace engine::sdl
