// Where the program finds its asset pack by default: installed next to it, else the build's.
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/AssetLocation.h"
#include "engine/RuntimeTestSupport.h"

TEST(AssetLocation, InstalledPackBesideTheProgramWinsOverTheBuildPack) {
    enginetest::TempDir prefix;
    const std::string program = prefix.path() + "/bin/playroom";
    std::filesystem::create_directories(prefix.path() + "/bin");
    // Before the pack is installed, the build's pack is the default.
    EXPECT_EQ(locateAssetPack(program, "/build/assets"), "/build/assets");
    std::filesystem::create_directories(prefix.path() + "/share/playroom");
    EXPECT_EQ(locateAssetPack(program, "/build/assets"), prefix.path() + "/share/playroom");
    EXPECT_EQ(locateAssetPack("", "/build/assets"), "/build/assets");
}

TEST(AssetLocation, TheRunningTestFindsTheBuildPack) {
    EXPECT_EQ(defaultAssetsDir(), PLAYROOM_ASSETS);
}
