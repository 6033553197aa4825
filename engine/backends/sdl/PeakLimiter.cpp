#include "PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
constexpr double kLookAheadSeconds = 0.0015;
constexpr double kReleaseSeconds = 0.08;
}  // namespace

PeakLimiter::PeakLimiter(int channels, int rate, float ceiling)
    : channels_(std::max(1, channels)),
      ceiling_(ceiling),
      window_(std::max<size_t>(2, size_t(std::lround(std::max(1, rate) * kLookAheadSeconds)))),
      release_(1 - std::exp(-1.0 / (std::max(1, rate) * kReleaseSeconds))),
      need_(window_, 1.f),
      held_(window_, 1.f),
      delay_((window_ - 1) * size_t(channels_), 0.f),
      heldSum_(double(window_)) {}

// A frame's gain is the mean, over the window, of the least gain needed by any frame within a
// window of it. Every term of that mean is at most what the frame going out needs, so the gain
// never lets it past the ceiling; the mean makes the gain fall as a ramp instead of a step.
void PeakLimiter::process(float* samples, size_t frames) {
    const size_t ch = size_t(channels_), lag = window_ - 1;
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * ch;
        float peak = 0;
        for (size_t c = 0; c < ch; ++c) peak = std::max(peak, std::fabs(frame[c]));
        need_[at_] = peak > ceiling_ ? ceiling_ / peak : 1.f;
        const float held = *std::min_element(need_.begin(), need_.end());
        heldSum_ += double(held) - held_[at_];
        held_[at_] = held;
        const double smooth = std::min(1.0, heldSum_ / double(window_));
        gain_ = std::min(smooth, gain_ + (1 - gain_) * release_);

        // The frame that leaves now came in `lag` frames ago; its slot takes the new one.
        const size_t slot = delayAt_ * ch;
        for (size_t c = 0; c < ch; ++c) {
            const float out = delay_[slot + c];
            delay_[slot + c] = frame[c];
            frame[c] = float(out * gain_);
        }
        at_ = (at_ + 1) % window_;
        delayAt_ = (delayAt_ + 1) % lag;
    }
}

}  // namespace engine::sdl
