// Where the program finds its asset pack by default: installed next to it, else the build's.
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/AssetLocation.h"
#include "engine/RuntimeTestSupport.h"

TEST(AssetLocation, InstalledPackBesideTheProgramWinsOverTheBuildPack) {
    // A folder of its own, so that nothing installed on the machine can sway the result.
    enginetest::TempDir prefix;
    const std::string program = prefix.path() + "/bin/playroom";
    std::filesystem::create_directories(prefix.path() + "/bin");
    // Before the pack is installed, the build's pack is the default.
    EXPECT_EQ(locateAssetPack(program, "/build/assets"), "/build/assets");
    // An empty folder is enough here: its contents are the business of isAssetPack, tested below.
    std::filesystem::create_directories(prefix.path() + "/share/playroom");
    // The pack is looked for from the program's path: prefix/bin/playroom leads to
    // prefix/share/playroom.
    EXPECT_EQ(locateAssetPack(program, "/build/assets"), prefix.path() + "/share/playroom");
    // An empty program path gives no place to look beside, so the build's pack is used.
    EXPECT_EQ(locateAssetPack("", "/build/assets"), "/build/assets");
}

TEST(AssetLocation, TheRunningTestFindsTheBuildPack) {
    EXPECT_EQ(defaultAssetsDir(), PLAYROOM_ASSETS);
}

TEST(AssetLocation, APackIsAFolderWithItsTextsAndFirstPictures) {
    enginetest::TempDir d;
    // Two half packs, each with just what the other lacks, so each must be refused for its own
    // reason.
    const std::string texts = d.path() + "/texts-only", pictures = d.path() + "/pictures-only";
    enginetest::writeFile(texts + "/strings.plist", "<plist/>");
    for (const char* name : kFirstPictures) enginetest::writeFile(pictures + "/" + name, "png");
    enginetest::writeFile(d.path() + "/file", "x");
    const struct {
        std::string dir;
        const char* why;  // "" for a pack
    } cases[] = {
        {PLAYROOM_ASSETS, ""},
        {texts, "it has no menubg.png, btn_start.png or gatebg.png"},
        {pictures, "it has no strings.plist"},
        {d.path() + "/file", "it is not a folder"},
        {d.path() + "/none", "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string why;
        // An empty reason marks a pack, so the expected result is true exactly when the first
        // character is the terminating zero.
        EXPECT_EQ(isAssetPack(c.dir, why), !*c.why) << c.dir;
        EXPECT_EQ(why, c.why) << c.dir;
    }
}
