/*
 * Learns from an intact pack where and when each asset is first used, then replays just that
 * stretch on a damaged pack. UsageMap::build runs first and fills the map from the game's events;
 * tourWith looks a file up in it, walks to the recorded target and collects the outcome. Both
 * sides share the world seed and the per-target monkey seed, so changing either on one side alone
 * would make the recorded times meaningless.
 */
#include "AssetTour.h"

#include <filesystem>

#include "engine/EventLog.h"
#include "engine/Settings.h"
#include "soak/Monkey.h"

namespace badinput {

namespace {

constexpr unsigned kSeed = 582663;
// Play on each screen of the intact pack; a replay stops a little after the file's first use.
constexpr double kUsageSeconds = 15;
constexpr double kReplayMargin = 0.5;

// The monkey on a target plays the same gestures on the intact and the damaged pack.
soak::Monkey monkeyFor(int target) { return soak::Monkey(kSeed + unsigned(target + 1) * 7919u); }

void play(soak::GameWorld& world, soak::Monkey& monkey, double seconds) {
    // The limit is checked between gestures, so play can run past it; it also stops once the game
    // has ended.
    const double start = world.simulatedSeconds();
    while (world.simulatedSeconds() - start < seconds && !world.ended()) monkey.play(world);
    monkey.liftAll(world);
    world.relaunchIfEnded();
}

std::string baseName(const std::string& file) { return std::filesystem::path(file).filename().string(); }

// A language's own files (zh-Hans/...) are read only by a run in that language; the tour plays
// in the pack's own, so it never uses them.
bool ofAnotherLanguage(const std::string& file) {
    // Looks in the intact pack, not the damaged copy, so the answer stays the same when
    // strings.plist is itself the damaged file. A name without a slash belongs to no language.
    const size_t slash = file.find('/');
    return slash != std::string::npos &&
           std::filesystem::exists(std::filesystem::path(PLAYROOM_ASSETS) / file.substr(0, slash) / "strings.plist");
}

bool pictureOrSound(const std::string& file) {
    const std::string ext = std::filesystem::path(file).extension().string();
    return ext == ".png" || ext == ".mp3";
}

soak::WorldOptions worldOn(const std::string& assetsDir) {
    soak::WorldOptions options;
    options.seed = kSeed;
    options.assetsDir = assetsDir;
    return options;
}

}  // namespace

UsageMap UsageMap::build(const std::string& assetsDir) {
    UsageMap usage;
    {
        soak::GameWorld world(worldOn(assetsDir));
        usage.targets = soak::Navigator(world).discover();
    }
    int current = -1;
    double arrived = -1;
    const soak::GameWorld* shown = nullptr;
    soak::WorldOptions options = worldOn(assetsDir);
    options.onEvent = [&](const engine::Json& e) {
        const std::string type = e.value("type", "");
        if (type != "texture" && type != "sound" && type != "music" && type != "missing-asset") return;
        // Seconds since arrival: reached at 4.0 and used at 7.5 gives 3.5, which tourWith replays
        // as 3.5 + 0.5 = 4.0. During launch and the walk arrived is negative, so this is 0 and
        // shown is not read.
        const double after = arrived < 0 || !shown ? 0 : shown->simulatedSeconds() - arrived;
        // emplace keeps the first entry, so a file seen at launch stays at -1 even if a later
        // target uses it too.
        usage.firstUse.emplace(e.value("name", ""), Use{current, after});
    };
    {
        soak::GameWorld launch(options);  // what the launch and the first menu use
    }
    for (size_t i = 0; i < usage.targets.size(); ++i) {
        current = int(i);
        // Reset before the world is built, because its launch already sends events through the
        // same callback.
        arrived = -1;
        soak::GameWorld world(options);
        shown = &world;
        soak::Navigator nav(world);
        // Files used on the way to a target that is not reached stay in the map under that target.
        if (!nav.navigateTo(usage.targets[i])) continue;
        arrived = world.simulatedSeconds();
        soak::Monkey monkey = monkeyFor(current);
        play(world, monkey, kUsageSeconds);
        shown = nullptr;
    }
    return usage;
}

void storeSentinel(const std::string& dataDir) {
    std::filesystem::create_directories(dataDir);
    engine::Settings(dataDir + "/settings.db").setString(kSentinelKey, kSentinelValue);
}

bool sentinelKept(const std::string& dataDir) {
    return engine::Settings(dataDir + "/settings.db").getString(kSentinelKey) == kSentinelValue;
}

TourOutcome tourWith(const AssetFarm& farm, const UsageMap& usage, const std::string& file) {
    TourOutcome out;
    out.file = file;
    enginetest::TempDir data;
    storeSentinel(data.path());
    // Starts before the game and outlives it, so lines from launch and shutdown are captured as
    // well.
    LogCapture log;
    {
        soak::WorldOptions options = worldOn(farm.dir());
        options.dataDir = data.path();
        soak::GameWorld world(options);
        out.menuShown = world.layer() == "MenuSence";
        soak::Navigator nav(world);
        auto use = usage.firstUse.find(file);
        // Events may name a file without its folder, so the base name is tried next. Another
        // language's file is kept out, or it would match the use of its namesake in the pack's own
        // language.
        if (use == usage.firstUse.end() && !ofAnotherLanguage(file)) use = usage.firstUse.find(baseName(file));
        out.used = use != usage.firstUse.end();
        out.screenReached = true;
        if (out.used && use->second.target >= 0) {
            const int t = use->second.target;
            soak::Monkey monkey = monkeyFor(t);
            out.screenReached = nav.navigateTo(usage.targets[size_t(t)]);
            if (out.screenReached) play(world, monkey, use->second.after + kReplayMargin);
        } else if (!out.used && !pictureOrSound(file)) {
            // Fonts and texts: no event names them, so every screen.
            for (size_t t = 0; t < usage.targets.size() && out.screenReached; ++t) {
                // All targets share one world here, and the first failed walk ends the loop.
                soak::Monkey monkey = monkeyFor(int(t));
                out.screenReached = nav.navigateTo(usage.targets[t]);
                if (out.screenReached) play(world, monkey, kReplayMargin);
            }
        } else {
            // Reached for files first used at launch and for pictures and sounds that no event
            // named.
            soak::Monkey monkey = monkeyFor(-1);
            play(world, monkey, kReplayMargin);  // the launch and the menu
        }
        if (!out.screenReached) out.stoppedAt = world.layer();
    }
    out.lines = log.naming(baseName(file));
    out.errors = log.errors();
    out.sentinelKept = sentinelKept(data.path());
    return out;
}

}  // namespace badinput
