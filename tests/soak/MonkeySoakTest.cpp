// The monkey on every screen reachable from the menu: nothing crashes, nothing logs an engine
// error, every asset a screen asks for is there, every screen stays reachable, and memory stops
// growing once every screen has been seen. The sanitizer build runs the same tests, so a
// use-after-free, a leak or undefined behaviour anywhere on the way fails them too.
//
// PLAYROOM_SOAK_MINUTES lengthens the fixed-seed run; PLAYROOM_SOAK_SEED repeats a fresh-seed
// run that failed (its seed is printed first).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "Soak.h"
#include "engine/Log.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // the allocator's quarantine makes resident memory meaningless
#else
constexpr bool kSanitized = false;
#endif

// Growth of the peak after every screen has been seen once: caches are warm by then, so more
// than this is something kept per visit.
constexpr double kFlatMiB = 24;
// Each round of long visits plays every screen at length (long texts typed, result panels,
// later levels), so the first such round warms what the short visits did not. When the later
// rounds' typical peak (their median) is this far above it, something is kept per visit. A
// single round may peak higher now and then (a moment of freed heap not yet handed back, in
// days-long runs up to 6 MiB), which the median passes over.
constexpr double kRoundsOverFirstRoundMiB = 3;

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double envNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

void expectSound(const soak::SoakResult& r, const soak::GameWorld& world, int errorsBefore, double minutes) {
    std::cout << r.summary();
    EXPECT_EQ(engine::errorCount(), errorsBefore) << "engine errors were logged (see the output above)";
    EXPECT_TRUE(world.missingAssets().empty()) << "missing asset, first: " << *world.missingAssets().begin();
    EXPECT_GE(r.simulatedSeconds, minutes * 60);
    EXPECT_EQ(r.endedOnPurpose, 3) << "the exit button, the back key or the consent refusal did not end the game";
    for (const auto& s : r.targets) {
        EXPECT_EQ(s.unreachable, 0) << s.target.name() << " could not be reached";
        EXPECT_GT(s.gestures, 0) << s.target.name() << " was never played";
    }
}

}  // namespace

// Some three and a half simulated minutes and two thousand touches and back keys a screen.
TEST(MonkeySoak, EveryScreenForTwoAndAHalfHoursWithAFixedSeed) {
    const double minutes = envNumber("PLAYROOM_SOAK_MINUTES", 150);
    const int errors = engine::errorCount();
    soak::Soak soak(20240611u, minutes);
    const soak::SoakResult r = soak.run();
    expectSound(r, soak.world(), errors, minutes);

    // The fixed screens and the four level selects are always there; play scenes join them as
    // they are built.
    std::set<std::string> layers;
    for (const auto& s : r.targets) layers.insert(s.target.layer);
    for (const char* l : {"MenuSence", "CommentSence", "DelAccountSence", "GateSence", "Game582GateSence",
                          "Game516GateSence", "Game663GateSence", "Game305GateSence"})
        EXPECT_TRUE(layers.count(l)) << l << " was not found from the menu";

    if (!kSanitized) {
        EXPECT_LE(r.atEnd.peakMiB - r.afterFirstRound.peakMiB, kFlatMiB)
            << "memory kept growing after every screen had been seen";
        ASSERT_GE(r.roundPeakMiB.size(), 2u);
        const std::vector<double> later(r.roundPeakMiB.begin() + 1, r.roundPeakMiB.end());
        EXPECT_LE(medianOf(later) - r.roundPeakMiB[0], kRoundsOverFirstRoundMiB)
            << "the rounds of long visits after the first peaked ever higher";
    }
}

TEST(MonkeySoak, AFreshSeedEachRun) {
    const double fromEnv = envNumber("PLAYROOM_SOAK_SEED", -1);
    const unsigned seed = fromEnv >= 0 ? unsigned(fromEnv) : std::random_device{}();
    std::cout << "soak seed " << seed << " (PLAYROOM_SOAK_SEED=" << seed << " repeats this run)" << std::endl;
    const double minutes = 20;
    const int errors = engine::errorCount();
    soak::Soak soak(seed, minutes);
    const soak::SoakResult r = soak.run();
    expectSound(r, soak.world(), errors, minutes);
}
