#include "AssetTour.h"

#include <filesystem>

#include "engine/Settings.h"
#include "soak/Monkey.h"

namespace badinput {

namespace {

constexpr unsigned kSeed = 582663;
constexpr double kPlaySeconds = 3;

// A few seconds of the monkey wherever the walk arrived.
void play(soak::GameWorld& world, soak::Monkey& monkey) {
    const double start = world.simulatedSeconds();
    while (world.simulatedSeconds() - start < kPlaySeconds && !world.ended()) monkey.play(world);
    monkey.liftAll(world);
    world.relaunchIfEnded();
}

std::string baseName(const std::string& file) { return std::filesystem::path(file).filename().string(); }

bool pictureOrSound(const std::string& file) {
    const std::string ext = std::filesystem::path(file).extension().string();
    return ext == ".png" || ext == ".mp3";
}

}  // namespace

UsageMap UsageMap::build(const std::string& assetsDir) {
    UsageMap usage;
    soak::WorldOptions options;
    options.seed = kSeed;
    options.assetsDir = assetsDir;
    {
        soak::GameWorld world(options);
        usage.targets = soak::Navigator(world).discover();
    }
    // A fresh launch, so each file is first seen on the screen that first needs it.
    int current = -1;
    options.onEvent = [&](const engine::Json& e) {
        const std::string type = e.value("type", "");
        if (type == "texture" || type == "sound" || type == "music" || type == "missing-asset")
            usage.firstUse.emplace(e.value("name", ""), current);
    };
    soak::GameWorld world(options);
    soak::Navigator nav(world);
    soak::Monkey monkey(kSeed);
    for (size_t i = 0; i < usage.targets.size(); ++i) {
        current = int(i);
        if (nav.navigateTo(usage.targets[i])) play(world, monkey);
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
    LogCapture log;
    {
        soak::WorldOptions options;
        options.seed = kSeed;
        options.assetsDir = farm.dir();
        options.dataDir = data.path();
        soak::GameWorld world(options);
        out.menuShown = world.layer() == "MenuSence";
        soak::Navigator nav(world);
        soak::Monkey monkey(kSeed);
        auto use = usage.firstUse.find(file);
        if (use == usage.firstUse.end()) use = usage.firstUse.find(baseName(file));
        out.used = use != usage.firstUse.end();
        std::vector<soak::Target> route;
        if (use != usage.firstUse.end()) {
            if (use->second >= 0) route = {usage.targets[size_t(use->second)]};
        } else if (!pictureOrSound(file)) {
            route = usage.targets;  // fonts and texts: no event names them, so every screen
        }
        out.screenReached = true;
        for (const soak::Target& t : route) {
            if (!nav.navigateTo(t)) {
                out.screenReached = false;
                out.stoppedAt = world.layer();
                break;
            }
            play(world, monkey);
        }
        if (route.empty()) play(world, monkey);
    }
    out.lines = log.naming(baseName(file));
    out.errors = log.errors();
    out.sentinelKept = sentinelKept(data.path());
    return out;
}

}  // namespace badinput
