#pragma once
// The monkey soak: every screen reachable from the menu, first one short visit each, then
// round after round of longer visits until the simulated time is used up. A visit walks to
// its screen and lets the monkey play there; when the monkey wanders off (a back button, a
// result panel's menu button) for a few seconds it is walked back, and a game that ended
// itself is launched again.
#include <cstdint>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "Monkey.h"
#include "Navigator.h"

namespace soak {

/// Resident memory of this process, in MiB: now and the peak so far.
struct Memory {
    double residentMiB = 0;
    double peakMiB = 0;
    static Memory now();
};

/// The highest resident memory over a stretch of play: the kernel's peak, restarted when the
/// stretch starts, and samples taken between gestures, which caught peaks the kernel's own
/// count had missed (it is brought up to date lazily).
class PeakWindow {
public:
    void restart();
    void sample();
    double peakMiB() const;
    /// Resident memory now, and the peak since the process started.
    Memory memory() const;

private:
    double sampledMiB_ = 0;
    double beforeMiB_ = 0;  ///< the peak before the last restart
};

struct TargetStats {
    Target target;
    double seconds = 0;  ///< simulated time spent while on or near it
    long gestures = 0;
    long inputs = 0;  ///< touch events and back keys
    int visits = 0;
    int unreachable = 0;  ///< visits whose walk did not arrive
};

struct SoakResult {
    std::vector<TargetStats> targets;
    double simulatedSeconds = 0;
    Memory afterOneMinute, afterTwentyMinutes, afterFirstRound, atEnd;
    double firstRoundSeconds = 0;  ///< simulated time when every screen had had its first visit
    /// The peak of each round of long visits after the first round of short ones (the last may
    /// have been cut short by the end of the simulated time).
    std::vector<double> roundPeakMiB;
    int launches = 0;
    int endedOnPurpose = 0;  ///< of the three ways to end the game, how many did
    long exitsAvoided = 0;
    std::map<std::string, long> gestures;
    std::map<std::string, long> events;  ///< event-log events by type

    /// A table for the test log.
    std::string summary() const;
};

class Soak {
public:
    Soak(unsigned seed, double minutes) : world_(seed), nav_(world_), monkey_(seed), minutes_(minutes) {}
    SoakResult run();
    GameWorld& world() { return world_; }

private:
    /// Plays on `stats.target` for `seconds` of simulated time.
    void visit(TargetStats& stats, double seconds, SoakResult& result);
    void markMemory(SoakResult& result);
    /// The three ways the game ends itself, each once, each followed by a fresh launch: the
    /// menu's exit button, its back key, and refusing the consent twice.
    void endTheGameEachWay();

    GameWorld world_;
    Navigator nav_;
    Monkey monkey_;
    PeakWindow peaks_;  // restarted at each round of long visits
    double minutes_;
    int ended_ = 0;
};

}  // namespace soak
