// The quiz played by ear, as a child who cannot read plays it: the question is heard when it
// appears, the speaker button says it again with each answer after its wire's colour, and
// speech stops for the sound of a cut and when the child leaves. In both languages.
#include <algorithm>

#include "QuizFixture.h"
#include "engine/Files.h"
#include "games/quiz/QuizSpeech.h"

using namespace engine;

namespace {

const char* kTick = "game516_di.mp3";

class QuizSpeechTest : public QuizTest, public ::testing::WithParamInterface<const char*> {
public:
    QuizSpeechTest() { language = GetParam(); }
    void SetUp() override {
        QuizTest::SetUp();
        storeRun({5, 0, 1});  // played before: no tip
    }

    /// The sounds since `from` but the countdown's ticks.
    std::vector<std::string> spokenSince(size_t from) const {
        auto sounds = soundsSince(from);
        std::erase(sounds, std::string(kTick));
        return sounds;
    }
    /// The answer texts on the four cards, A to D.
    static std::vector<std::string> shownAnswers() {
        std::vector<std::string> out;
        for (int n = 1; n <= 4; ++n)
            for (const Node* node : nodes())
                if (auto* l = dynamic_cast<const Label*>(node); l && l->tag() == n && l->fontSize() == 50)
                    out.push_back(node->dumpText());
        return out;
    }
    /// The clip is the language's own, so no prompt is heard in the other language.
    void expectOwnClip(const std::string& clip) const {
        const auto paths = files().fullPaths(clip);
        ASSERT_FALSE(paths.empty()) << clip;
        if (!language.empty()) {
            EXPECT_NE(paths.front().find("/" + language + "/"), std::string::npos) << paths.front();
        }
    }
    void pressSpeaker() { tap(firstWithTexture("game516_speaker.png")); }
};

}  // namespace

TEST_P(QuizSpeechTest, ALevelIsPlayedByEarFromItsSpokenQuestionAndAnswers) {
    const size_t from = mark();
    startLevel(1, true);
    frames(1);
    const int q = shownQuestion();
    ASSERT_GE(q, 1);
    EXPECT_EQ(spokenSince(from), std::vector<std::string>{quiz::questionClip(q)});

    // The speaker sits beside the question, large enough for a small finger.
    const Node* speaker = firstWithTexture("game516_speaker.png");
    ASSERT_TRUE(speaker);
    EXPECT_GE(speaker->sceneBoundingBox().size.width, 60);
    EXPECT_LE(speaker->sceneBoundingBox().maxY(), at(0, 18).y);

    const std::vector<std::string> answers = shownAnswers();
    ASSERT_EQ(answers.size(), 4u);
    size_t said = mark();
    pressSpeaker();
    frames(40 * 25);
    std::vector<std::string> expected{quiz::questionClip(q)};
    for (int n = 1; n <= 4; ++n) {
        expected.push_back(quiz::wireClip(n));
        expected.push_back(quiz::wordClip(answers[size_t(n - 1)]));
    }
    EXPECT_EQ(spokenSince(said), expected);
    for (const std::string& clip : expected) expectOwnClip(clip);
    EXPECT_TRUE(eventsOf("missing-asset", from).empty());

    // One after another, none over the one before: each waits for the length of the last.
    const auto sounds = eventsOf("sound", said);
    std::vector<Json> clips;
    std::copy_if(sounds.begin(), sounds.end(), std::back_inserter(clips), [](const Json& e) { return e["name"] != kTick; });
    for (size_t i = 1; i < clips.size(); ++i)
        EXPECT_GT(double(clips[i]["t"]) - double(clips[i - 1]["t"]), 0.2) << clips[i]["name"];

    // Heard, the child cuts the three wrong wires and wins.
    said = mark();
    cutWrongWires();
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(spokenSince(said), (std::vector<std::string>{"game516_right.mp3", "game516_right.mp3",
                                                            "game516_right.mp3", "game516_game_success.mp3"}));
}

TEST_P(QuizSpeechTest, SpeechStopsForTheSoundOfACutAndWhenTheChildLeaves) {
    startLevel(1, true);
    frames(1);
    const int right = rightWire();
    const int wrong = right == 1 ? 2 : 1;

    pressSpeaker();
    frames(60);
    size_t from = mark();
    cut(wrong);
    const auto stopped = eventsOf("effects-stopped", from);
    ASSERT_EQ(stopped.size(), 1u);
    const auto cutSound = eventsOf("sound", from);
    ASSERT_FALSE(cutSound.empty());
    EXPECT_EQ(cutSound[0]["name"], "game516_right.mp3");
    EXPECT_LE(double(stopped[0]["t"]), double(cutSound[0]["t"]));
    frames(40 * 20);
    EXPECT_EQ(spokenSince(from), std::vector<std::string>{"game516_right.mp3"});

    // Asked again, then the bomb goes off: the explosion is heard alone.
    pressSpeaker();
    frames(30);
    from = mark();
    cut(right);
    EXPECT_EQ(eventsOf("effects-stopped", from).size(), 1u);
    frames(40 * 20);
    EXPECT_EQ(spokenSince(from), (std::vector<std::string>{"game516_boon.mp3", "game516_game_fail.mp3"}));
}

TEST_P(QuizSpeechTest, LeavingSilencesTheQuestion) {
    startLevel(1, true);
    pressSpeaker();
    frames(30);
    const size_t from = mark();
    backKey();
    const auto stopped = eventsOf("effects-stopped", from);
    ASSERT_EQ(stopped.size(), 1u);
    frames(40 * 20);
    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_btn.mp3"});
}

INSTANTIATE_TEST_SUITE_P(Languages, QuizSpeechTest, ::testing::Values("", "zh-Hans"),
                         [](const auto& info) { return *info.param ? std::string("zhHans") : std::string("en"); });
