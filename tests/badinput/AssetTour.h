#pragma once
// A short tour of the game on a damaged asset pack: launch, walk to the first screen that used
// the damaged file on an intact pack (every screen for files no event names), and replay there
// what the monkey did on the intact pack until just after the file was first used. A fresh
// launch, the same walk and the same monkey seed make the replay exact up to where the damage
// changes what the game does.
#include <map>
#include <string>
#include <vector>

#include "AssetFarm.h"
#include "LogCapture.h"
#include "soak/Navigator.h"

namespace badinput {

/// Which screen first uses which file, from a visit to each screen on the intact pack, each
/// from a fresh launch.
struct UsageMap {
    struct Use {
        int target = -1;     ///< index into targets; -1 for the launch (loading scene and menu)
        double after = 0;    ///< simulated seconds of play on the target before it was used
    };
    std::vector<soak::Target> targets;
    /// Asset name (as events give it) -> where it was first used.
    std::map<std::string, Use> firstUse;
    static UsageMap build(const std::string& assetsDir);
};

struct TourOutcome {
    std::string file;
    bool used = false;           ///< an event of the intact tour named the file
    bool menuShown = false;      ///< the launch got past loading into the menu
    bool screenReached = false;  ///< the walk arrived where the file is used
    std::string stoppedAt;       ///< layer shown when the walk gave up
    std::vector<LogCapture::Line> lines;  ///< log lines naming the file
    int errors = 0;              ///< error lines of the whole tour
    bool sentinelKept = false;   ///< a stored value written before the launch survived
};

/// The setting every tour stores before the launch and checks after it.
inline constexpr const char* kSentinelKey = "badinput_sentinel";
inline constexpr const char* kSentinelValue = "kept across every launch";

/// Writes the sentinel into a data directory's settings file.
void storeSentinel(const std::string& dataDir);
bool sentinelKept(const std::string& dataDir);

TourOutcome tourWith(const AssetFarm& farm, const UsageMap& usage, const std::string& file);

}  // namespace badinput
