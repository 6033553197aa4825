// The language a run plays in: from --lang, PLAYROOM_LANG or the system locale, as the pack's
// folder of localized files, which is searched before the pack's own English files.
#include <gtest/gtest.h>

#include <sstream>

#include "app/AppDelegate.h"
#include "desktop/ProgramOptions.h"
#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/Log.h"
#include "engine/RuntimeConfig.h"
#include "engine/RuntimeTestSupport.h"
#include "engine/TextStore.h"
#include "runner/ScopedEnv.h"

using namespace engine;

// The script in a tag decides before its region: "zh-Hans-TW" gives zh-Hans although "zh_TW" gives
// zh-Hant. Letter case, "_" or "-", and the encoding or "@" suffix make no difference. An empty
// result means the pack's own English files, while another language keeps its bare code ("de-AT"
// gives "de").
TEST(Language, LocalesAndTagsNameThePackFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh-Hans", "zh-Hans"},      {"zh_CN.UTF-8", "zh-Hans"}, {"zh-CN", "zh-Hans"}, {"zh", "zh-Hans"},
        {"zh_SG", "zh-Hans"},        {"zh-Hans-TW", "zh-Hans"},  {"ZH-hans", "zh-Hans"}, {"zh_TW.UTF-8", "zh-Hant"},
        {"zh-HK", "zh-Hant"},        {"zh-Hant", "zh-Hant"},     {"en_US.UTF-8", ""},  {"en-GB", ""},
        {"en", ""},                  {"C", ""},                  {"C.UTF-8", ""},      {"POSIX", ""},
        {"", ""},                    {"fr_FR.UTF-8@euro", "fr"}, {"de-AT", "de"}};
    for (const auto& [name, folder] : cases) EXPECT_EQ(packLanguage(name), folder) << name;
}

TEST(Language, FlagThenVariableThenSystemLocale) {
    struct Case {
        std::vector<const char*> args;
        const char *playroomLang, *lcAll, *lcMessages, *lang;
        const char* expected;
    };
    // The first source with a value wins, and its answer is final even when that answer is "". In
    // the second row "--lang en" gives "", and the Chinese PLAYROOM_LANG and LC_ALL are not
    // consulted. An empty variable is passed over instead: with LC_ALL "" the fifth row takes
    // zh_CN from LC_MESSAGES.
    const Case cases[] = {
        {{"--lang", "zh-Hans"}, nullptr, nullptr, nullptr, "en_US.UTF-8", "zh-Hans"},
        {{"--lang", "en"}, "zh-Hans", "zh_CN.UTF-8", nullptr, nullptr, ""},
        {{}, "zh_CN.UTF-8", "en_US.UTF-8", nullptr, nullptr, "zh-Hans"},
        {{}, nullptr, "zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "zh-Hans"},
        {{}, nullptr, "", "zh_CN.UTF-8", "en_US.UTF-8", "zh-Hans"},
        {{}, nullptr, nullptr, nullptr, "zh_CN.UTF-8", "zh-Hans"},
        {{}, nullptr, nullptr, "zh_TW.UTF-8", "C", "zh-Hant"},
        {{}, nullptr, nullptr, nullptr, "C.UTF-8", ""},
        {{}, nullptr, nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv env;
        // All four variables are set in every case, nulls included, so the locale of the machine
        // running the test cannot decide a result.
        env.set("PLAYROOM_LANG", c.playroomLang);
        env.set("LC_ALL", c.lcAll);
        env.set("LC_MESSAGES", c.lcMessages);
        env.set("LANG", c.lang);
        std::vector<const char*> argv = {"playroom", "--headless"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ProgramOptions o;
        std::ostringstream out, err;
        // The test takes -1 as the sign that the arguments were accepted, and reads the language
        // only after that.
        ASSERT_EQ(parseProgramOptions(int(argv.size()), argv.data(), o, out, err), -1) << err.str();
        EXPECT_EQ(o.runtime.language, c.expected) << (c.args.empty() ? "" : c.args[1]) << " / "
                                                  << (c.playroomLang ? c.playroomLang : "-") << " / "
                                                  << (c.lcAll ? c.lcAll : "-") << " / " << (c.lang ? c.lang : "-");
    }
}

namespace {
// The entries go in unescaped, so they must already be well-formed key and string pairs.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>metadata</key><dict>"
           "<key>format</key><integer>1</integer></dict><key>data</key><dict>" + entries + "</dict></dict></plist>";
}

// A pack with English texts and a prompt, and a zh-Hans folder holding some of them.
struct SmallPack {
    // Must stay declared before `assets`, whose initializer calls dir.path().
    enginetest::TempDir dir;
    std::string assets = dir.path() + "/assets/";
    SmallPack() {
        enginetest::writeFile(assets + "strings.plist",
                              plist("<key>loading</key><string>Loading...</string><key>yhxy_title</key><string>Terms</string>"));
        enginetest::writeFile(assets + "zh-Hans/strings.plist", plist("<key>loading</key><string>加载中…</string>"));
        // Each sound file holds a plain word instead of audio, so the bytes read back tell which
        // folder served them. game663_1.mp3 has no Chinese copy, to exercise the fallback.
        enginetest::writeFile(assets + "game663_ask.mp3", "english");
        enginetest::writeFile(assets + "zh-Hans/game663_ask.mp3", "mandarin");
        enginetest::writeFile(assets + "game663_1.mp3", "english");
    }
    // Sets the language directly, bypassing flags and environment. Callers keep the returned
    // pointer while they use texts() and files(), and declare the pack first so that its directory
    // outlives the runtime.
    std::unique_ptr<Runtime> run(const std::string& language) {
        RuntimeConfig c;
        c.assetsDir = assets;
        c.dataDir = dir.path() + "/data";
        c.language = language;
        return std::make_unique<Runtime>(c, makeHeadlessBackend());
    }
};
}  // namespace

TEST(Language, TheLocalizedFolderComesFirstAndEnglishFillsItsGaps) {
    SmallPack pack;
    auto rt = pack.run("zh-Hans");
    loadLocalizedTexts();
    EXPECT_EQ(texts().get("loading"), "加载中…");
    // Texts are merged key by key, whereas a sound is taken whole from the first folder that has
    // it.
    EXPECT_EQ(texts().get("yhxy_title"), "Terms");  // not in the Chinese file
    std::string bytes;
    ASSERT_TRUE(files().readAll("game663_ask.mp3", bytes));
    EXPECT_EQ(bytes, "mandarin");
    ASSERT_TRUE(files().readAll("game663_1.mp3", bytes));
    EXPECT_EQ(bytes, "english");
}

TEST(Language, ALanguageThePackLacksPlaysInEnglishWithOneLine) {
    SmallPack pack;
    std::vector<std::string> lines;
    // Added before the runtime is made, so a message logged while it starts is counted too. The
    // lambda refers to `lines`, hence the removal before the test ends.
    const int observer = addLogObserver([&](LogLevel, const std::string& m) { lines.push_back(m); });
    auto rt = pack.run("fr");
    loadLocalizedTexts();
    removeLogObserver(observer);
    EXPECT_EQ(texts().get("loading"), "Loading...");
    // Stops the test here on an empty list, before lines[0] is read.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("fr"), std::string::npos) << lines[0];
}

// The pack does hold a zh-Hans copy of both files read here, so finding the English ones shows
// that an empty language leaves that folder out of the search.
TEST(Language, EnglishReadsOnlyThePacksOwnFiles) {
    SmallPack pack;
    auto rt = pack.run("");
    loadLocalizedTexts();
    EXPECT_EQ(texts().get("loading"), "Loading...");
    std::string bytes;
    ASSERT_TRUE(files().readAll("game663_ask.mp3", bytes));
    EXPECT_EQ(bytes, "english");
}
