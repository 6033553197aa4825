// The settings file damaged in the ways a disk or a crash damages it, and a data directory the
// game may not write or a disk with no room: the game starts, says so in one line, keeps the
// damaged file for whoever wants it back and a healthy one where it is, and carries on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "AssetTour.h"
#include "ReadOnly.h"
#include "app/Keys.h"
#include "engine/Settings.h"
#include "services/SmallDisk.h"

namespace fs = std::filesystem;
using namespace badinput;

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A store with the sentinel and some progress, as a previous run leaves it.
void storeProgress(const std::string& dataDir) {
    storeSentinel(dataDir);
    engine::Settings s(dataDir + "/settings.db");
    s.setInt(prefs::savedItemNo, 3);
    s.setInt(prefs::finishGateIdGame663, 4);
    s.setInt(prefs::appUseTimeNew, 2);
}

struct FileDamage {
    const char* name;
    std::function<void(const std::string& file)> apply;
    bool isDamage = true;  ///< false: SQLite takes it for a new, empty store
};

const FileDamage kDamages[] = {
    {"random bytes",
     [](const std::string& f) {
         std::mt19937 rng(7);
         std::string b(8192, '\0');
         for (char& c : b) c = char(rng());
         writeBytes(f, b);
     }},
    {"cut in half", [](const std::string& f) {
         const std::string b = readBytes(f);
         writeBytes(f, b.substr(0, b.size() / 2));
     }},
    {"empty", [](const std::string& f) { writeBytes(f, ""); }, false},
    {"a text file", [](const std::string& f) { writeBytes(f, "savedItemNo=3\n"); }},
    {"a page overwritten", [](const std::string& f) {
         std::string b = readBytes(f);
         for (size_t i = 4096; i < b.size() && i < 4096 + 512; ++i) b[i] = '\xa5';
         writeBytes(f, b);
     }},
    {"a header overwritten", [](const std::string& f) {
         std::string b = readBytes(f);
         for (size_t i = 16; i < 100 && i < b.size(); ++i) b[i] = '\x7f';
         writeBytes(f, b);
     }},
    {"a folder", [](const std::string& f) {
         fs::remove(f);
         fs::create_directory(f);
     }},
};

// The game on `dataDir` up to the menu, then the hamster family chosen.
struct Launch {
    std::string layer;
    int lines = 0;  ///< warnings and errors logged
    std::string firstLine;
};

Launch launchAndPlay(const std::string& dataDir) {
    LogCapture log;
    Launch out;
    {
        soak::WorldOptions options;
        options.dataDir = dataDir;
        soak::GameWorld world(options);
        out.layer = world.layer();
        soak::Navigator nav(world);
        nav.openFamilyAsStored(3);
    }
    for (const auto& l : log.lines())
        if (l.level != engine::LogLevel::Info && ++out.lines == 1) out.firstLine = l.text;
    return out;
}

}  // namespace

TEST(SettingsFile, ADamagedFileIsKeptAsideAndTheGameStoresAfresh) {
    for (const FileDamage& d : kDamages) {
        SCOPED_TRACE(d.name);
        enginetest::TempDir data;
        storeProgress(data.path());
        const std::string file = data.path() + "/settings.db";
        d.apply(file);
        const bool folder = fs::is_directory(file);
        const std::string damaged = folder ? "" : readBytes(file);

        const Launch first = launchAndPlay(data.path());
        EXPECT_EQ(first.layer, "MenuSence");
        EXPECT_EQ(first.lines, d.isDamage ? 1 : 0) << "first: " << first.firstLine;
        // The damaged file is kept, byte for byte, beside the fresh store.
        bool kept = !d.isDamage;
        for (const auto& e : fs::directory_iterator(data.path()))
            if (e.path().filename().string().rfind("settings.db.corrupt-", 0) == 0)
                kept = kept || folder || readBytes(e.path().string()) == damaged;
        EXPECT_TRUE(kept);
        // What the fresh store took is there on the next launch, which says nothing more.
        const Launch second = launchAndPlay(data.path());
        EXPECT_EQ(second.lines, 0) << "first: " << second.firstLine;
        engine::Settings after(file);
        EXPECT_EQ(after.getInt(prefs::savedItemNo, 0), 3);  // the hamster family, chosen again
        EXPECT_EQ(after.getInt(prefs::appUseTimeNew, 0), 2);
        std::printf("%-22s %s\n", d.name, first.firstLine.c_str());
    }
}

namespace {

// The game on progress stored in `dataDir` while something keeps the store from being written:
// the stored progress is what it goes by (consent given before, so no dialog), it says so in one
// line, and what it counts stays in memory.
void launchOnAStoreThatCannotBeWritten(const std::string& dataDir) {
    LogCapture log;
    {
        soak::WorldOptions options;
        options.dataDir = dataDir;
        soak::GameWorld world(options);
        EXPECT_EQ(world.layer(), "MenuSence");
        EXPECT_FALSE(world.visibleWithTexture("yszc_blackbg.png"));
        engine::Settings& s = world.runtime().settings();
        EXPECT_EQ(s.getInt(prefs::finishGateIdGame663, 0), 4);
        EXPECT_EQ(s.getInt(prefs::appUseTimeNew, 0), 3);  // counted in memory
        EXPECT_TRUE(soak::Navigator(world).openFamilyAsStored(3));
    }
    int lines = 0;
    for (const auto& l : log.lines()) lines += l.level != engine::LogLevel::Info;
    ASSERT_EQ(log.naming("settings.db").size(), 1u);
    EXPECT_EQ(lines, 1);
    std::printf("%s\n", log.naming("settings.db")[0].text.c_str());
}

}  // namespace

TEST(SettingsFile, AReadOnlyStoreIsReadAndLosesNothing) {
    for (const bool folderToo : {true, false}) {
        SCOPED_TRACE(folderToo ? "read-only data directory" : "read-only settings file");
        enginetest::TempDir data;
        storeProgress(data.path());
        const std::string before = readBytes(data.path() + "/settings.db");
        {
            ReadOnly lock(data.path(), folderToo);
            if (!lock.ok()) GTEST_SKIP() << "this filesystem cannot make files read-only";
            launchOnAStoreThatCannotBeWritten(data.path());
        }
        // Nothing was moved aside or changed.
        EXPECT_EQ(readBytes(data.path() + "/settings.db"), before);
        EXPECT_FALSE(fs::exists(data.path() + "/settings.db.corrupt-1"));
    }
}

TEST(SettingsFile, OnAFullDiskTheStoreIsReadAndKeptForWhenThereIsRoom) {
    enginetest::SmallDisk disk;
    if (!disk.ok()) GTEST_SKIP() << "no tmpfs could be mounted here (needs root), so no disk can be filled";
    const std::string data = disk.path() + "/data";
    const std::string file = data + "/settings.db";
    storeProgress(data);
    const std::string before = readBytes(file);
    disk.fill();
    launchOnAStoreThatCannotBeWritten(data);
    EXPECT_TRUE(readBytes(file) == before) << "the store changed";
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));

    disk.free();
    const Launch next = launchAndPlay(data);
    EXPECT_EQ(next.lines, 0) << next.firstLine;
    engine::Settings after(file);
    EXPECT_EQ(after.getInt(prefs::finishGateIdGame663, 0), 4);
    EXPECT_EQ(after.getInt(prefs::appUseTimeNew, 0), 3);  // counted on from what was stored
}

TEST(SettingsFile, ADataDirectoryThatCannotBeMadeStillPlays) {
    enginetest::TempDir base;
    writeBytes(base.path() + "/file", "not a folder");
    const Launch run = launchAndPlay(base.path() + "/file/data");
    EXPECT_EQ(run.layer, "MenuSence");
    EXPECT_GE(run.lines, 1);
    std::printf("data directory cannot be made: %s\n", run.firstLine.c_str());
}
