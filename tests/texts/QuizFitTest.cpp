// Every question and answer of the pack, in English and in Chinese, shown as a level shows it,
// stays inside its panel or card, clear of the card's border and letter badge, at two window
// sizes.
#include <gtest/gtest.h>

#include <sstream>

#include "app/AppDelegate.h"
#include "app/Keys.h"
#include "app/SceneHelpers.h"
#include "games/quiz/GameSence516.h"
#include "select/SelectFixture.h"
#include "texts/TextInk.h"
#include "engine/Settings.h"

using namespace engine;

namespace {

struct Window {
    const char* language;  // the pack's folder of localized files, "" for English
    int width, height;
};

// Room kept between a text and what bounds it, in design pixels of the 800 x 480 artwork.
constexpr float kCardMargin = 10;  // from the letter badge and the card's border
constexpr float kPanelMargin = 4;  // from the edges of the question band

std::string describe(const Rect& r) {
    std::ostringstream s;
    s << "[" << r.minX() << ", " << r.minY() << " .. " << r.maxX() << ", " << r.maxY() << "]";
    return s.str();
}

class QuizFit : public SelectTest, public ::testing::WithParamInterface<Window> {
public:
    QuizFit() : SelectTest("/dev/shm") {
        language = GetParam().language;
        width = GetParam().width;
        height = GetParam().height;
    }
    void SetUp() override {
        SelectTest::SetUp();
        loadLocalizedTexts();
        settings().setInt(prefs::userMaxScoreGame516, 1);  // no first-play tip
    }

    /// Shows level 1 asking question `n`.
    void show(int n) {
        settings().setString(prefs::qidStringGame516, std::to_string(n));
        start(GameSence516::createScene(1, false));
    }

    static const Label* labelTagged(int tag) {
        for (const Node* node : nodes())
            if (auto* l = dynamic_cast<const Label*>(node); l && l->tag() == tag && l->fontSize() == 50) return l;
        return nullptr;
    }
    static const Label* questionLabel() {
        for (const Node* node : nodes())
            if (auto* l = dynamic_cast<const Label*>(node); l && l->dimensions().width > 0) return l;
        return nullptr;
    }
    static const Sprite* sprite(const std::string& texture) {
        return dynamic_cast<const Sprite*>(firstWithTexture(texture));
    }

    /// Empty when the text fits; otherwise what is wrong.
    std::string misfit(const Label* text, const Sprite* under, float margin) const {
        if (!text || !under) return "text or picture missing";
        const auto ink = texttest::inkRect(*text);
        if (!ink) return "nothing drawn";
        // the picture's plain area under the middle of the text's box
        const Rect box = text->sceneBoundingBox();
        const Rect plain = texttest::plainAreaAround(*under, {box.minX() + box.size.width / 2,
                                                             box.minY() + box.size.height / 2});
        if (texttest::insideWithMargin(*ink, plain, margin * float(width) / 800, margin * float(height) / 480))
            return "";
        return "'" + text->string() + "' drawn at " + describe(*ink) + ", room " + describe(plain);
    }
};

TEST_P(QuizFit, EveryQuestionAndAnswerStaysInsideItsPanelAndCard) {
    int misfits = 0;
    for (int n = 1; n <= 300 && misfits < 20; ++n) {
        show(n);
        const std::string q = misfit(questionLabel(), sprite("game516_gamebg.png"), kPanelMargin);
        if (!q.empty()) ++misfits, ADD_FAILURE() << "question " << n << ": " << q;
        for (int card = 1; card <= 4; ++card) {
            const std::string a = misfit(labelTagged(card), sprite(scene::numbered("game516_answerbg_", card, ".png")),
                                         kCardMargin);
            if (!a.empty()) ++misfits, ADD_FAILURE() << "question " << n << " card " << card << ": " << a;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, QuizFit,
                         ::testing::Values(Window{"", 800, 480}, Window{"", 1280, 720}, Window{"zh-Hans", 800, 480},
                                           Window{"zh-Hans", 1280, 720}),
                         [](const auto& info) {
                             const std::string language = *info.param.language ? info.param.language : "en";
                             return (language == "zh-Hans" ? std::string("zhHans") : language) + "_" +
                                    std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
