// The output limiter on signals whose peaks are known: loud sums stay under the ceiling,
// quiet sound passes untouched, and the gain comes back after a peak.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/sdl/PeakLimiter.h"

using engine::sdl::PeakLimiter;

namespace {

constexpr int kRate = 44100;

// Stereo frames of a sine at `hz` with amplitude `amp`, for `seconds`.
std::vector<float> tone(double hz, float amp, double seconds) {
    std::vector<float> out;
    for (int i = 0; i < int(seconds * kRate); ++i) {
        const float v = amp * float(std::sin(2 * M_PI * hz * i / kRate));
        out.push_back(v), out.push_back(-v);
    }
    return out;
}

float peakOf(const std::vector<float>& v, size_t from = 0) {
    float p = 0;
    for (size_t i = from; i < v.size(); ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}

// Processed in device-sized pieces, as the mixer hands them over.
std::vector<float> limited(std::vector<float> v, PeakLimiter& l, size_t chunk = 1024) {
    for (size_t at = 0; at < v.size() / 2; at += chunk) l.process(v.data() + at * 2, std::min(chunk, v.size() / 2 - at));
    return v;
}

TEST(PeakLimiter, LoudSumsStayUnderTheCeiling) {
    struct Case {
        const char* what;
        std::vector<float> signal;
    };
    std::vector<Case> cases;
    cases.push_back({"eight notes at 0.85", tone(262, 0.85f * 8, 0.5)});
    std::vector<float> click(20000, 0.f);
    click[10000] = 40.f, click[10001] = -40.f;  // one sample far past full scale
    cases.push_back({"a single sample spike", click});
    std::vector<float> steps;
    for (int i = 0; i < 40; ++i) {
        auto burst = tone(440 + 30 * i, i % 2 ? 3.f : 0.2f, 0.01);  // loud and quiet bursts in turn
        steps.insert(steps.end(), burst.begin(), burst.end());
    }
    cases.push_back({"bursts every 10 ms", steps});
    for (const Case& c : cases) {
        PeakLimiter l(2, kRate);
        const auto out = limited(c.signal, l, 97);
        EXPECT_LE(peakOf(out), l.ceiling() * 1.0001f) << c.what;
        EXPECT_GT(peakOf(out), l.ceiling() * 0.8f) << c.what << ": limited far more than needed";
    }
}

TEST(PeakLimiter, QuietSoundPassesUntouchedButLate) {
    PeakLimiter l(2, kRate);
    const auto in = tone(330, 0.5f, 0.2);
    const auto out = limited(in, l);
    const size_t lag = size_t(l.lookAhead()) * 2;
    ASSERT_GT(lag, 0u);
    for (size_t i = lag; i < in.size(); ++i) ASSERT_FLOAT_EQ(out[i], in[i - lag]) << i;
}

TEST(PeakLimiter, GainRecoversWithinAFewTenthsOfASecondAfterAPeak) {
    PeakLimiter l(2, kRate);
    auto signal = tone(220, 4.f, 0.05);
    const auto quiet = tone(220, 0.5f, 1.0);
    signal.insert(signal.end(), quiet.begin(), quiet.end());
    const auto out = limited(signal, l);
    // Half a second after the peak the quiet tone is back at its own level.
    const size_t late = size_t(0.55 * kRate) * 2;
    EXPECT_NEAR(peakOf(out, late), 0.5f, 0.01f);
}

}  // namespace
