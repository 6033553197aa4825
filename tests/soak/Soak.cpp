/*
 * Runs the whole soak against simulated time and collects play and memory figures. run() discovers
 * the targets, visits each briefly, ends the game in its three ways, then makes rounds of long
 * visits until the minutes are used up. Within a visit, each monkey gesture is followed by a
 * memory sample and a check that the target still shows. Peaks combine the kernel's own mark,
 * restarted every long round, with samples from statm, so the figures depend on Linux's /proc.
 */
#include "Soak.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace soak {

namespace {

constexpr double kFirstVisitSeconds = 3;
constexpr double kVisitSeconds = 60;
// Away from the screen this long (a menu button of a result panel, a back key) and the
// harness walks back to it.
constexpr double kAwaySeconds = 4;

double statusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // Matches only at the start of a line, colon included, so a longer field name cannot pass.
        // "VmRSS: 20480 kB" gives 20480 / 1024 = 20 MiB; a field that is not found gives 0.
        if (line.rfind(field + ":", 0) == 0) {
            std::istringstream in(line.substr(field.size() + 1));
            double kib = 0;
            in >> kib;
            return kib / 1024;
        }
    }
    return 0;
}

}  // namespace

Memory Memory::now() { return {statusMiB("VmRSS"), statusMiB("VmHWM")}; }

void PeakWindow::restart() {
    // Must be read before the kernel's mark and the samples are cleared. As memory() already
    // includes the earlier value, the overall peak is never lost: after windows of 80 and 95 MiB,
    // one of 90 still reports 95.
    beforeMiB_ = memory().peakMiB;
    // "5" sets the kernel's peak back to the resident memory of now.
    std::ofstream("/proc/self/clear_refs") << "5";
    sampledMiB_ = 0;
}

void PeakWindow::sample() {
    // statm is a single line of page counts: far cheaper to read after every gesture than status.
    static const double pageMiB = double(sysconf(_SC_PAGESIZE)) / (1 << 20);
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    // The second number is resident pages: 25600 pages of 4096 bytes are 100 MiB. A failed read
    // leaves the maximum as it was.
    if (statm >> size >> resident) sampledMiB_ = std::max(sampledMiB_, double(resident) * pageMiB);
}

double PeakWindow::peakMiB() const { return std::max(sampledMiB_, Memory::now().peakMiB); }

Memory PeakWindow::memory() const { return {Memory::now().residentMiB, std::max(beforeMiB_, peakMiB())}; }

void Soak::markMemory(SoakResult& result) {
    const double t = world_.simulatedSeconds();
    // A peak of 0 means not yet taken, so each mark is filled once, by the first call at or after
    // its time. A run that ends before 20 minutes leaves the second at zero.
    if (result.afterOneMinute.peakMiB == 0 && t >= 60) result.afterOneMinute = peaks_.memory();
    if (result.afterTwentyMinutes.peakMiB == 0 && t >= 20 * 60) result.afterTwentyMinutes = peaks_.memory();
}

void Soak::visit(TargetStats& stats, double seconds, SoakResult& result) {
    // Fingers left from the last visit would otherwise still be down while the navigator taps its
    // way along.
    monkey_.liftAll(world_);
    ++stats.visits;
    if (!nav_.navigateTo(stats.target)) {
        ++stats.unreachable;
        return;
    }
    const double start = world_.simulatedSeconds();
    const long inputsBefore = monkey_.inputs();
    double awaySince = -1;
    while (world_.simulatedSeconds() - start < seconds) {
        monkey_.play(world_);
        ++stats.gestures;
        markMemory(result);
        peaks_.sample();
        if (world_.relaunchIfEnded()) awaySince = -1;
        const double now = world_.simulatedSeconds();
        // at() is false during a transition, which would start the away timer on a mere scene
        // change, so a transition counts as being there.
        if (nav_.at(stats.target) || world_.runtime().director().isTransitioning()) {
            awaySince = -1;
        } else if (awaySince < 0) {
            // Leaving at 10 s starts the timer; the first gesture that ends after 14 s triggers
            // the walk back, unless the target showed again in between and cleared it.
            awaySince = now;
        } else if (now - awaySince > kAwaySeconds) {
            monkey_.liftAll(world_);
            if (!nav_.navigateTo(stats.target)) {
                ++stats.unreachable;
                break;
            }
            awaySince = -1;
        }
    }
    // `start` is taken after the first walk, so that walk is not counted, while walks back during
    // the visit are.
    stats.seconds += world_.simulatedSeconds() - start;
    stats.inputs += monkey_.inputs() - inputsBefore;
}

void Soak::endTheGameEachWay() {
    using K = Target::Kind;
    const Target menu{K::Menu, 0, 1, 0, "MenuSence"}, consent{K::Consent, 0, 1, 0, "MenuSence"};
    auto ended = [&](int frames) {
        world_.frames(frames);
        // Read before the relaunch, which would hide the result. The bool adds 0 or 1 to ended_,
        // so 3 means that every way worked.
        const bool done = world_.ended();
        world_.relaunchIfEnded();
        return done;
    };
    if (nav_.navigateTo(menu)) {
        // Uses withTexture(), not visibleWithTexture(), because this button answers even when it
        // is not drawn.
        world_.tap(world_.withTexture("btn_exit.png").front());
        ended_ += ended(1);
    }
    if (nav_.navigateTo(menu)) {
        world_.backKey();
        ended_ += ended(1);
    }
    if (nav_.navigateTo(consent)) {
        world_.tap(world_.visibleWithTexture("yszc_btn_cancel.png"));
        world_.tap(world_.visibleWithTexture("yszc_btn_second_exit.png"));
        ended_ += ended(20);  // the refusal ends the game 0.2 s later
    }
}

SoakResult Soak::run() {
    SoakResult result;
    // The clock is not reset after discovery, so this walk and the short visits use up part of
    // minutes_.
    for (const Target& t : nav_.discover()) result.targets.push_back({t});
    for (TargetStats& s : result.targets) visit(s, kFirstVisitSeconds, result);
    result.firstRoundSeconds = world_.simulatedSeconds();
    // Taken before the first restart(), so it covers everything since the process started.
    result.afterFirstRound = peaks_.memory();
    endTheGameEachWay();
    while (world_.simulatedSeconds() < minutes_ * 60) {
        peaks_.restart();
        for (TargetStats& s : result.targets) {
            // Time is checked between visits, not within them, so the run can go past minutes_ by
            // the length of a visit.
            if (world_.simulatedSeconds() >= minutes_ * 60) break;
            visit(s, kVisitSeconds, result);
        }
        // Has to be stored before the next turn's restart() clears the window.
        result.roundPeakMiB.push_back(peaks_.peakMiB());
    }
    // Catches a mark whose time passed during a walk, with no gesture after it.
    markMemory(result);
    result.atEnd = peaks_.memory();
    result.simulatedSeconds = world_.simulatedSeconds();
    result.launches = world_.launches();
    result.endedOnPurpose = ended_;
    result.exitsAvoided = monkey_.exitsAvoided();
    result.gestures = monkey_.counts();
    result.events = world_.eventCounts();
    return result;
}

std::string SoakResult::summary() const {
    std::ostringstream out;
    // snprintf cuts a longer line at 199 characters, newline included. The memory line already
    // takes about 170 with three-digit figures.
    char line[200];
    std::snprintf(line, sizeof line, "%.1f simulated minutes, %d launches, %ld exit touches moved away\n",
                  simulatedSeconds / 60, launches, exitsAvoided);
    out << line;
    std::snprintf(line, sizeof line,
                  "resident memory, peak (now): %.1f (%.1f) MiB after 1 min, %.1f (%.1f) MiB after the first "
                  "round (%.1f min), %.1f (%.1f) MiB after 20 min, %.1f (%.1f) MiB at the end\n",
                  afterOneMinute.peakMiB, afterOneMinute.residentMiB, afterFirstRound.peakMiB,
                  afterFirstRound.residentMiB, firstRoundSeconds / 60, afterTwentyMinutes.peakMiB,
                  afterTwentyMinutes.residentMiB, atEnd.peakMiB, atEnd.residentMiB);
    out << line << "peak of each round of long visits, MiB:";
    for (double peak : roundPeakMiB) {
        std::snprintf(line, sizeof line, " %.1f", peak);
        out << line;
    }
    out << "\ngestures:";
    // Streamed directly, as the number of kinds is not fixed and the list could outgrow `line`.
    for (const auto& [kind, n] : gestures) out << " " << kind << " " << n << ";";
    out << "\nevents:";
    for (const auto& [type, n] : events) out << " " << type << " " << n << ";";
    out << "\n";
    for (const TargetStats& s : targets) {
        std::snprintf(line, sizeof line, "  %-56s %7.1f s %6ld gestures %6ld inputs %3d visits%s\n",
                      s.target.name().c_str(), s.seconds, s.gestures, s.inputs, s.visits,
                      s.unreachable ? " UNREACHABLE" : "");
        out << line;
    }
    return out.str();
}

}  // namespace soak
