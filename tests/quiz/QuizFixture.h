#pragma once
// Quiz levels played as a child plays them: wires found on screen and tapped, the right answer
// known from the localized texts behind the question that is shown, time passing on the
// deterministic clock from a fixed seed.
#include <map>
#include <string>

#include "app/Keys.h"
#include "app/SceneHelpers.h"
#include "games/quiz/GameSence516.h"
#include "games/quiz/QuizQuestions.h"
#include "select/SelectFixture.h"
#include "engine/Director.h"
#include "engine/Settings.h"

class QuizTest : public SelectTest {
public:
    static constexpr unsigned kSeed = 516;

    // Every result stores three settings: kept in memory, a whole run takes no disk syncs.
    QuizTest() : SelectTest("/dev/shm") {}

    void SetUp() override {
        SelectTest::SetUp();
        engine::director().setSeedBase(kSeed);
        ASSERT_TRUE(engine::texts().loadPlist("strings.plist"));
        for (const auto& [key, text] : engine::texts().entries())
            if (key.rfind("game516_ask_", 0) == 0)
                questionByText_[text] = std::stoi(key.substr(std::string("game516_ask_").size()));
    }

    void startLevel(int level, bool isNew) { start(GameSence516::createScene(level, isNew)); }
    GameSence516* quiz() const { return layer<GameSence516>(); }

    /// Wire n (1 ... 4), intact or cut.
    static const engine::Node* wire(int n) {
        if (auto* w = firstWithTexture(scene::numbered("game516_line_", n, ".png"))) return w;
        return firstWithTexture(scene::numbered("game516_cutline_", n, ".png"));
    }
    static bool isCut(int n) {
        return firstWithTexture(scene::numbered("game516_cutline_", n, ".png")) != nullptr;
    }
    void cut(int n) { tap(wire(n)); }

    /// The question shown on screen (0 if none is).
    int shownQuestion() const {
        for (const std::string& text : labelTexts()) {
            auto it = questionByText_.find(text);
            if (it != questionByText_.end()) return it->second;
        }
        return 0;
    }
    /// The wire of the right answer of the shown question.
    int rightWire() const { return quiz::rightAnswerOf(shownQuestion()); }
    void cutWrongWires() {
        const int right = rightWire();
        for (int n = 1; n <= 4; ++n)
            if (n != right) cut(n);
    }

    /// Runs frames until the result button is up (the sign takes 1.5 s); false if it never is.
    bool waitForResult() {
        for (int i = 0; i < 100; ++i) {
            if (resultButton()) return true;
            frames(1);
        }
        return false;
    }
    static const engine::Node* resultButton() {
        if (auto* b = firstWithTexture("game516_resultbtn_next.png")) return b;
        return firstWithTexture("game516_resultbtn_back.png");
    }
    static bool isBonusLevel() { return firstWithTexture("game516_life_jlg.png") != nullptr; }

    /// The label drawn over a badge, or the countdown.
    static std::string textAt(engine::Vec2 position) {
        for (const auto* n : nodes())
            if (dynamic_cast<const engine::Label*>(n) && n->position() == position)
                return n->dumpText();
        return "<none>";
    }
    std::string levelText() const { return textAt(at(9.2f, 93.2f)); }
    std::string livesText() const { return textAt(at(9.2f, 86.2f)); }
    std::string countdownText() const { return textAt(at(50, 44)); }

    struct Run {
        int lives, finished, best;
        bool operator==(const Run&) const = default;
    };
    static Run storedRun() {
        auto& s = engine::settings();
        return {s.getInt(prefs::userLifeGame516, 5), s.getInt(prefs::finishGateIdGame516, 0),
                s.getInt(prefs::userMaxScoreGame516, 0)};
    }
    static void storeRun(Run r) {
        auto& s = engine::settings();
        s.setInt(prefs::userLifeGame516, r.lives);
        s.setInt(prefs::finishGateIdGame516, r.finished);
        s.setInt(prefs::userMaxScoreGame516, r.best);
    }

private:
    std::map<std::string, int> questionByText_;
};

inline void PrintTo(const QuizTest::Run& r, std::ostream* os) {
    *os << "{lives " << r.lives << ", finished " << r.finished << ", best " << r.best << "}";
}
