// The spoken quiz's table of clip lengths is an asset like any other: missing or damaged, a
// level still reads its question out and the speaker still plays every clip, one after
// another at a stand-in length, and one line says what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "AssetFarm.h"
#include "LogCapture.h"
#include "TestDriver.h"
#include "app/Keys.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Runtime.h"
#include "engine/RuntimeTestSupport.h"
#include "engine/Settings.h"
#include "engine/TextStore.h"
#include "games/quiz/GameSence516.h"

using namespace badinput;
using namespace engine;

TEST(SpeechTable, MissingOrDamagedTheQuizIsStillReadOutClipByClip) {
    struct Case {
        const char* what;
        std::optional<std::string> table;  // none: missing
        const char* says;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "no game516_speech.txt"},
        {"damaged", std::string("game516_ask_1.mp3 soon\n../../secret.mp3 1\ngame516_wire_1.mp3 -4\n\xff\xfe\n"
                                "game516_wire_2.mp3 99999\n"),
         "unreadable lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetFarm farm(PLAYROOM_ASSETS);
        std::filesystem::remove(farm.dir() + "game516_speech.txt");
        if (c.table) enginetest::writeFile(farm.dir() + "game516_speech.txt", *c.table);
        LogCapture log;
        enginetest::RuntimeFixture world(enginetest::RuntimeFixture::Pack{farm.dir(), 5});
        texts().loadPlist(files().fullPath("strings.plist"));
        settings().setInt(prefs::userMaxScoreGame516, 1);  // no first-play tip
        director().runWithScene(GameSence516::createScene(1, true));
        testdriver::frames(director(), 2);

        const Node* speaker = nullptr;
        for (const auto& child : director().runningScene()->children().front()->children())
            if (child->dumpTexture() == "game516_speaker.png") speaker = child.get();
        ASSERT_TRUE(speaker);
        const size_t from = world.events.size();
        testdriver::tap(director(), testdriver::centre(speaker), 1);
        testdriver::frames(director(), 40 * 25);

        std::vector<Json> clips;
        for (size_t i = from; i < world.events.size(); ++i)
            if (world.events[i]["type"] == "sound" && world.events[i]["name"] != "game516_di.mp3")
                clips.push_back(world.events[i]);
        ASSERT_EQ(clips.size(), 9u);  // the question, then four colours and answers
        for (size_t i = 1; i < clips.size(); ++i)
            EXPECT_GE(double(clips[i]["t"]) - double(clips[i - 1]["t"]), 0.1) << clips[i]["name"];
        EXPECT_EQ(log.naming("game516_speech.txt").size(), 1u);
        ASSERT_FALSE(log.naming(c.says).empty());
        EXPECT_EQ(log.errors(), 0);
    }
}
