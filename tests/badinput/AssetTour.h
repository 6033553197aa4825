#pragma once
// A short tour of the game on a damaged asset pack: launch, walk to the first screen that used
// the damaged file on an intact pack (every screen for files no event names), let the monkey
// play there a little, and say what happened.
#include <map>
#include <string>
#include <vector>

#include "AssetFarm.h"
#include "LogCapture.h"
#include "soak/Navigator.h"

namespace badinput {

/// Which screen first uses which file, from one tour of the intact pack.
struct UsageMap {
    std::vector<soak::Target> targets;
    /// Asset name (as events give it) -> index of the first target that used it; -1 for the
    /// launch (loading scene and first menu).
    std::map<std::string, int> firstUse;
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
