// The Chinese copies of captioned pictures keep the size of the English ones, so every layout
// and hit box stays as it is; only the caption changes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

TEST(LocalizedPictures, KeepTheSizeOfTheEnglishOnes) {
    std::ifstream in(std::string(PLAYROOM_ASSETS) + "/manifest.json");
    ASSERT_TRUE(in);
    const nlohmann::json manifest = nlohmann::json::parse(in);
    std::map<std::string, nlohmann::json> byName;
    for (const auto& f : manifest.at("files")) byName[f.at("name")] = f;
    int copies = 0;
    for (const auto& [name, f] : byName) {
        if (name.rfind("zh-Hans/", 0) != 0 || f.at("kind") != "image") continue;
        ++copies;
        const auto english = byName.find(name.substr(std::string("zh-Hans/").size()));
        ASSERT_NE(english, byName.end()) << name << " has no English picture";
        EXPECT_EQ(f.at("width"), english->second.at("width")) << name;
        EXPECT_EQ(f.at("height"), english->second.at("height")) << name;
        EXPECT_NE(f.at("sha256"), english->second.at("sha256")) << name << " is the English picture";
    }
    EXPECT_GT(copies, 50);  // buttons, panels, tiles and the quiz tip
}
