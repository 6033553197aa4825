// The privacy-policy and terms-of-use pages the program ships: without --policy-url the consent
// dialog's links name the local copies, the desktop hands them to the browser, and the pages
// load nothing from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "MenuWorld.h"
#include "desktop/ProgramOptions.h"
#include "engine/EventLog.h"
#include "engine/Label.h"
#include "engine/Platform.h"
#include "engine/backend/Sdl.h"
#include "menu/MenuSence.h"

using namespace engine;

namespace {

const char* const kPages[] = {"/html/yszc/yszc_pallovantoquile.html", "/html/yhxy/yhxy_pallovantoquile.html"};

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Label* labelWithText(Node* root, const std::string& text) {
    for (const auto& c : root->children()) {
        if (auto* l = dynamic_cast<Label*>(c.get()); l && l->string() == text) return l;
        if (Label* l = labelWithText(c.get(), text)) return l;
    }
    return nullptr;
}

}  // namespace

TEST(PolicyPages, WithoutAFlagTheLinksOpenTheShippedPagesAsLocalFiles) {
    unsetenv("PLAYROOM_POLICY_URL");
    ProgramOptions options;
    const char* argv[] = {"playroom"};
    std::ostringstream out, err;
    ASSERT_EQ(parseProgramOptions(1, argv, options, out, err), -1) << err.str();
    const std::string base = options.runtime.policyUrl;
    ASSERT_EQ(base.rfind("file:///", 0), 0u) << base;

    MenuWorld::Options worldOptions;
    worldOptions.policyUrl = base;
    MenuWorld world(worldOptions);
    world.start(MenuSence::createScene());
    for (const char* key : {"yszc_title", "yhxy_title"}) {
        Label* link = labelWithText(world.layer(), world.runtime().texts().get(key));
        ASSERT_NE(link, nullptr) << key;
        world.tap(link);
    }
    const std::vector<std::string> opened = world.runtime().platform().openedUrls();
    ASSERT_EQ(opened, (std::vector<std::string>{base + kPages[0], base + kPages[1]}));
    for (const std::string& url : opened) {
        const std::string page = readAll(url.substr(std::string("file://").size()));
        EXPECT_NE(page.find("<!DOCTYPE html>"), std::string::npos) << url << " is not a page of the program";
    }

    // The desktop's opener is handed each page, as one argument; a local file that is not a
    // page is not opened.
    enginetest::TempDir bin;
    const std::string received = bin.path() + "/received";
    enginetest::writeFile(bin.path() + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + received + "'\n");
    std::filesystem::permissions(bin.path() + "/xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = getenv("PATH");
    setenv("PATH", (bin.path() + ":" + oldPath).c_str(), 1);
    auto sdl = makeSdlBackend();
    EventLog events;
    Platform desktop(*sdl, events);
    desktop.openUrl("file://" + bin.path() + "/xdg-open");
    for (const std::string& url : opened) desktop.openUrl(url);
    std::vector<std::string> got;
    for (int i = 0; i < 500 && got.size() < opened.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(received);
        got.clear();
        for (std::string line; std::getline(in, line);) got.push_back(line);
    }
    setenv("PATH", oldPath.c_str(), 1);
    std::vector<std::string> expected = opened;
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
}

// Each page stands alone: both languages in it, and no address outside it to load or follow
// (only links within the page), so it opens offline and tells no one it was read.
TEST(PolicyPages, EachPageIsSelfContainedInBothLanguages) {
    for (const char* path : kPages) {
        SCOPED_TRACE(path);
        const std::string page = readAll(std::string(PLAYROOM_SOURCE_DIR) + "/packaging/policy" + path);
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page.find("http:"), std::string::npos);
        EXPECT_EQ(page.find("https:"), std::string::npos);
        EXPECT_EQ(page.find("url("), std::string::npos);
        EXPECT_EQ(page.find("@import"), std::string::npos);
        const std::regex reference(R"re(\b(src|href|action|srcset)\s*=\s*["']?([^"'\s>]*))re", std::regex::icase);
        for (auto m = std::sregex_iterator(page.begin(), page.end(), reference); m != std::sregex_iterator(); ++m)
            EXPECT_EQ((*m)[2].str().rfind("#", 0), 0u) << (*m)[0].str() << " leads outside the page";
        EXPECT_NE(page.find("lang=\"en\""), std::string::npos);
        EXPECT_NE(page.find("lang=\"zh-Hans\""), std::string::npos);
        EXPECT_NE(page.find("name=\"viewport\""), std::string::npos) << "not laid out for a phone";
    }
}
