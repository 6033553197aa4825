// The headless script runner driven through its library, over a small test application.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestApp.h"
#include "desktop/ScriptRunner.h"
#include "engine/EventLog.h"
#include "engine/RuntimeTestSupport.h"
#include "engine/Settings.h"
#include <nlohmann/json.hpp>

using namespace engine;
using namespace enginetest;
using runnertest::TestApp;

namespace {
// Plays a script against TestApp inside the test process, with no window and no child process.
// Constructing a ScriptRun does the whole run: it writes the assets, launches the app, feeds the
// script to ScriptRunner and keeps the exit code and both streams. The tests then read the app's
// recorded touches, the printed dumps, the event log and the engine's global director and
// settings. The assets must be written before the launch, because the app loads btn.png while it
// builds its scene.
struct ScriptRun {
    RuntimeFixture f;
    TestApp app;
    std::ostringstream out, err;
    int code = -1;
    explicit ScriptRun(const std::string& script, std::string eventsPath = "") : f(std::move(eventsPath)) {
        // A red button of 100 by 40; the expected box and pixel colours further down are worked
        // out from these numbers.
        writeSolidPng(f.assets + "btn.png", 100, 40, 200, 30, 30);
        writeSolidPng(f.assets + "later.png", 8, 8, 0, 0, 200);
        writeFile(f.assets + "ef_btn.mp3", "ID3");
        app.applicationDidFinishLaunching();
        ScriptRunner runner(*f.rt, app, out, err);
        std::istringstream in(script);
        code = runner.run(in);
    }
    // Dumps are printed one after another, each opening with a line that is just a brace. The last
    // "\n{\n" therefore marks where the last dump starts, and +1 skips its newline. With a single
    // dump at the very start there is no match and parsing begins at 0. Nothing else may be
    // printed after the last dump, or the parse throws.
    Json dump() const {
        // The last dump printed.
        const std::string s = out.str();
        return Json::parse(s.substr(s.rfind("\n{\n") == std::string::npos ? 0 : s.rfind("\n{\n") + 1));
    }
};

// Searches depth first, a node before its children, and returns the first match or null. The
// pointer leads into the tree passed in, so that tree must outlive it. Each node needs a
// "children" key, even if empty, because a const lookup does not create one.
const Json* findNode(const Json& node, const std::function<bool(const Json&)>& pred) {
    if (pred(node)) return &node;
    for (auto& c : node["children"])
        if (auto* n = findNode(c, pred)) return n;
    return nullptr;
}
}  // namespace

TEST(Script, BadLinesExitTwoNamingTheLine) {
    // The second line is 5 bytes of "type " plus 65536 of text, just over the limit. The string is
    // a named local because the table below keeps only a pointer to its characters.
    const std::string longLine = "frames 1\ntype " + std::string(ScriptRunner::kMaxLineBytes, 'x') + "\nframes 1";
    const std::pair<const char*, const char*> cases[] = {
        {"bogus", "line 1: unknown command 'bogus'"},
        {"wait 1\n\n# fine\nwait x", "line 4: 'x' is not a number"},
        {"tap 50", "line 1: tap takes 2 arguments"},
        {"frames -3", "line 1: frames wants a whole number >= 0"},
        {"drag 1 2 3 4 0", "line 1: drag steps must be 1 to 10000"},
        {"key home", "line 1: key wants 'back' or a key code"},
        {"setting k float 1", "line 1: setting type is int, bool or string, not 'float'"},
        {"setting k int 9999999999", "line 1: '9999999999' is not an int"},
        {"tap-node color=red", "line 1: a selector is texture=NAME, text=TEXT or tag=N"},
        {"tap-node tag=x", "line 1: tag wants a whole number, not 'x'"},
        {"frames 2\ntap-node text=Nothing", "line 2: no visible node matches 'text=Nothing'"},
        {"wait nan", "line 1: 'nan' is not a number"},
        {longLine.c_str(), "line 2: longer than 65536 bytes"},
    };
    for (auto [script, message] : cases) {
        SCOPED_TRACE(script);
        ScriptRun r(script);
        EXPECT_EQ(r.code, 2);
        // Exact comparison: one message and nothing after it, so the run must stop at the first
        // bad line.
        EXPECT_EQ(r.err.str(), std::string(message) + "\n");
    }
}

TEST(Script, TapNodeTapsTheTopMostVisibleMatchAndDumpShowsIt) {
    // The app's hidden sprite has the same texture and tag and a higher z, so the first tap is
    // right only if invisible nodes are skipped. The wait of 0.1 is 4 frames of 0.025, enough for
    // the 0.05 scaling and the hide after it.
    ScriptRun r("tap-node texture=btn.png tag=7\nwait 0.1\ndump\ntap-node text=Play again\ndump");
    ASSERT_EQ(r.code, 0) << r.err.str();
    EXPECT_EQ(r.app.touches, (std::vector<std::string>{"b0", "e0", "b0", "e0"}));
    const Json d = r.dump();
    EXPECT_EQ(d["window"], Json::array({800, 480}));
    EXPECT_EQ(d["layer"], "TestSence");
    EXPECT_EQ(d["transitioning"], false);
    // z tells the tapped button (1) from the hidden duplicate (2), which shares its texture.
    auto* button = findNode(d["root"], [](const Json& n) { return n.value("texture", "") == "btn.png" && n["z"] == 1; });
    ASSERT_TRUE(button);
    EXPECT_EQ((*button)["visible"], false);  // the tap ran scale, then hide
    EXPECT_EQ((*button)["tag"], 7);
    // 100 by 40 scaled by 1.2 is 120 by 48; around the centre (200, 120) that puts the left edge
    // at 200 - 60 = 140 and the bottom at 120 - 24 = 96.
    EXPECT_EQ((*button)["box"], Json::array({140, 96, 120, 48}));
    auto* label = findNode(d["root"], [](const Json& n) { return n["type"] == "Label"; });
    ASSERT_TRUE(label);
    // rfind with position 0 tests for a prefix; the number after it is random.
    EXPECT_EQ((*label)["text"].get<std::string>().rfind("pressed ", 0), 0u);
    const std::vector<std::string> keys = {"type", "text", "tag", "z", "visible", "x", "y", "box",
                                           "scaleX", "scaleY", "rotation", "opacity", "color", "children"};
    std::vector<std::string> got;
    for (auto& [k, v] : label->items()) got.push_back(k);
    // Compares the order of the keys as well as their names.
    EXPECT_EQ(got, keys);
    EXPECT_EQ(r.f.eventsOf("sound").front()["name"], "ef_btn.mp3");
}

TEST(Script, GesturesKeysLifecycleAndSettings) {
    // The last line is no command at all; the run still ends with 0 because `key back` ended the
    // director and nothing after that is carried out.
    ScriptRun r("down 1 10 10\ndown 2 20 20\nmove 1 11 11\nup 2 20 20\ncancel 1\n"
          "drag 10 10 30 30 3\n"
          "setting savedItemNo int 3\nsetting flag bool true\nsetting name string two words\n"
          "background\nwait 1\nforeground\nwait 0.5\n"
          "key back\nwait 5\nbogus-after-exit");
    ASSERT_EQ(r.code, 0) << r.err.str();
    // `cancel 1` leaves no entry, since the app sets no handler for it. The drag uses touch id 0,
    // and its 3 steps give three moves between begin and end.
    EXPECT_EQ(r.app.touches, (std::vector<std::string>{"b1", "b2", "m1", "e2", "b0", "m0", "m0", "m0", "e0"}));
    // The fallbacks passed here differ from the stored values, so a setting that was never written
    // cannot pass.
    EXPECT_EQ(settings().getInt("savedItemNo", 1), 3);
    EXPECT_TRUE(settings().getBool("flag", false));
    EXPECT_EQ(settings().getString("name"), "two words");
    EXPECT_EQ(r.app.lifecycle, (std::vector<std::string>{"background", "foreground"}));
    // 5 gesture frames + 5 drag frames + 20 after foreground + the key frame; none while stopped.
    EXPECT_EQ(director().frameCount(), 31u);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(r.f.eventsOf("exit").size(), 1u);
}

TEST(Script, SameScriptAndSeedGiveTheSameEventLogBytes) {
    const std::string script = "wait 0.5\ntap 75 75\ntap-node texture=btn.png\ndrag 10 10 90 90\n"
                               "tap-node text=Play again\nwait 1\nkey back\n";
    // `seedRun` only labels a failure; both runs use the same seed and a new folder each.
    auto logOf = [&](int seedRun) {
        TempDir d;
        const std::string path = d.path() + "/events.jsonl";
        { ScriptRun r(script, path); EXPECT_EQ(r.code, 0) << seedRun << r.err.str(); }
        // The ScriptRun has gone out of scope by now, so its log is finished before it is read.
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    const std::string a = logOf(1), b = logOf(2);
    EXPECT_FALSE(a.empty());
    // Comparing hashes keeps a failure message to two numbers instead of two whole logs.
    EXPECT_EQ(std::hash<std::string>{}(a), std::hash<std::string>{}(b));
    EXPECT_NE(a.find(R"("type":"texture","name":"later.png","ok":true)"), std::string::npos);
    EXPECT_NE(a.find(R"("name":"loaded.mp3")"), std::string::npos);
}

TEST(Script, DumpDashWritesToTheOutputNotAFileNamedDash) {
    TempDir d;
    const auto before = std::filesystem::current_path();
    // From inside the temporary folder, a file named "-" written by mistake would land where the
    // last check looks for it.
    std::filesystem::current_path(d.path());
    ScriptRun r("wait 0.1\ndump -");
    // Goes back before the first ASSERT, which would leave the test at once and keep later tests
    // in a folder that is then deleted.
    std::filesystem::current_path(before);
    ASSERT_EQ(r.code, 0) << r.err.str();
    EXPECT_EQ(r.dump()["layer"], "TestSence");
    EXPECT_FALSE(std::filesystem::exists(d.path() + "/-"));
}

TEST(Script, ScreenshotWritesThePictureOfTheFrame) {
    TempDir d;
    const std::string png = d.path() + "/shot.png";
    ScriptRun r("wait 0.1\nscreenshot " + png + "\ndump " + d.path() + "/tree.json");
    ASSERT_EQ(r.code, 0) << r.err.str();
    TexturePtr shot = textures().load(png);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->size(), Size(800, 480));
    // The button's red is at its centre (200, 120 from the bottom = row 360 from the top).
    const uint8_t* px = &shot->pixels()[(size_t(360) * 800 + 200) * 4];
    EXPECT_GT(px[0], 150);
    EXPECT_LT(px[2], 80);
    std::ifstream tree(d.path() + "/tree.json");
    EXPECT_EQ(Json::parse(tree)["layer"], "TestSence");
}
