// Audio, files and the event log as a scene sees them through the runtime.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RuntimeTestSupport.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"

using namespace engine;
using namespace enginetest;

// Exercises the services a runtime offers: audio, files, the current-runtime pointer and the event
// log. Each test makes a RuntimeFixture, which gives it fresh folders and becomes current, so that
// audio(), files() and director() reach it. Results are read back from the events the fixture
// records, from the services themselves or from the written log.
TEST(Audio, EveryCallIsLoggedAndNamesResolveThroughThePack) {
    RuntimeFixture f;
    writeFile(f.assets + "ef_btn.mp3", "ID3");
    writeFile(f.assets + "bg.mp3", "ID3");
    audio().preloadEffect("ef_btn.mp3");
    audio().playEffect("ef_btn.mp3");
    audio().playEffect("gone.mp3");
    audio().stopAllEffects();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("bg.mp3", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    std::vector<std::string> seen;
    // Each event is flattened to type, name and loop flag, as in "music:bg.mp3:loop", so one
    // comparison checks both content and order.
    for (auto& e : f.events) {
        std::string s = e["type"];
        if (e.contains("name")) s += ":" + e["name"].get<std::string>();
        if (e.contains("loop")) s += e["loop"].get<bool>() ? ":loop" : ":once";
        seen.push_back(s);
    }
    // Preloading and asking whether music plays leave no event. The missing effect leaves two:
    // first the sound, then the missing asset.
    EXPECT_EQ(seen, (std::vector<std::string>{"sound:ef_btn.mp3", "sound:gone.mp3", "missing-asset:gone.mp3",
                                              "effects-stopped", "music:bg.mp3:loop", "music-stopped"}));
    EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"ef_btn.mp3", "gone.mp3"}));
}

// A long session plays an effect every few seconds for hours: what is kept stays bounded and
// always holds the latest, in order.
TEST(Audio, OnlyTheLatestEffectsAreKept) {
    RuntimeFixture f;
    const size_t n = Audio::kRecentEffects;
    for (size_t i = 0; i < 5 * n + 3; ++i) {
        audio().playEffect("e" + std::to_string(i) + ".mp3");
        // The list may grow to twice kRecentEffects before it is cut, so the bound holds after
        // each call and not just at the end.
        ASSERT_LE(audio().playedEffects().size(), 2 * n);
    }
    const auto& kept = audio().playedEffects();
    ASSERT_GE(kept.size(), n);
    // The last name is e(5n+2), and the others count back from it. If n are kept, the first is
    // e(4n+3).
    for (size_t k = 0; k < kept.size(); ++k)
        EXPECT_EQ(kept[k], "e" + std::to_string(5 * n + 3 - kept.size() + k) + ".mp3");
}

TEST(Files, SearchPathsWritableDirAndAtomicWrites) {
    RuntimeFixture f;
    writeFile(f.assets + "sub/a.txt", "hello");
    EXPECT_EQ(files().fullPath("sub/a.txt"), f.assets + "sub/a.txt");
    EXPECT_EQ(files().fullPath("nope.txt"), "");
    EXPECT_TRUE(files().exists("sub/a.txt"));
    std::string text;
    ASSERT_TRUE(files().readAll("sub/a.txt", text));
    EXPECT_EQ(text, "hello");
    const std::string& w = files().writableDir();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w.back(), '/');
    // The length is given because a plain string literal would end at the zero byte and leave that
    // case untested.
    const std::string bytes("a\0b\n", 4);
    ASSERT_TRUE(files().writeAtomically(w + "copy.bin", bytes));
    ASSERT_TRUE(files().readAll(w + "copy.bin", text));
    EXPECT_EQ(text, bytes);
    // Missing parent folders are not created; the write reports failure.
    EXPECT_FALSE(files().writeAtomically(w + "no/such/dir/x", "x"));
    EXPECT_TRUE(std::filesystem::exists(w + "settings.db"));
}

TEST(Runtime, RuntimesNestAndTheInnerOneIsCurrent) {
    RuntimeFixture outer;
    Runtime* o = &Runtime::current();
    {
        RuntimeFixture inner;
        // The newest runtime is current while it lives, and its end gives the place back to the
        // outer one.
        EXPECT_EQ(&Runtime::current(), inner.rt.get());
        EXPECT_NE(&Runtime::current(), o);
    }
    EXPECT_EQ(&Runtime::current(), o);
}

TEST(EventLog, LinesStartWithTimeFrameAndType) {
    TempDir d;
    {
        // The fixture lives in its own block so that the runtime is gone before the log file is
        // read.
        RuntimeFixture f(d.path() + "/events.jsonl");
        director().runWithScene(Scene::create());
        // Twelve frames of 0.025 s give the 0.3 and the frame number 12 seen in the later lines.
        for (int i = 0; i < 12; ++i) director().stepFrame();
        audio().playEffect("x.mp3");
        director().end();
    }
    std::ifstream in(d.path() + "/events.jsonl");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // x.mp3 does not exist, so a missing-asset line stands between the sound and the exit.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"t":0.0,"frame":0,"type":"scene","layer":"","transition":"none","duration":0.0})");
    EXPECT_EQ(lines[1], R"({"t":0.3,"frame":12,"type":"sound","name":"x.mp3"})");
    EXPECT_EQ(lines[3], R"({"t":0.3,"frame":12,"type":"exit"})");
}
