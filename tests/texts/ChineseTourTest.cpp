// The newcomer's tour (tests/tour/tour.txt) played in Simplified Chinese, in-process, with every
// label of every screen checked after each step: its text comes from the Chinese file, it is
// not empty, every character has a glyph in the font that draws it, and it stays inside the
// window and inside its own text box.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/AppDelegate.h"
#include "desktop/ScriptRunner.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/RuntimeConfig.h"
#include "engine/RuntimeTestSupport.h"
#include "engine/Scene.h"
#include "engine/TextStore.h"
#include "engine/backend/Headless.h"
#include "engine/backend/Fonts.h"
#include "engine/Utf8.h"
#include "texts/TextInk.h"

using namespace engine;

namespace {

TextStore storeOf(const std::string& file) {
    TextStore s;
    EXPECT_TRUE(s.loadPlistText([&] {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream b;
        b << in.rdbuf();
        return b.str();
    }(), file));
    return s;
}

// Fonts opened once for the glyph checks.
class Glyphs {
public:
    Glyphs() { TTF_Init(); }
    ~Glyphs() {
        for (auto& [file, font] : fonts_)
            if (font) TTF_CloseFont(font);
        TTF_Quit();
    }
    bool covers(const std::string& file, const std::string& text) {
        TTF_Font*& font = fonts_[file];
        if (!font) font = TTF_OpenFont(file.c_str(), 20);
        if (!font) return false;
        for (const CodePoint& cp : decodeUtf8(text))
            if (cp.value >= 0x20 && !TTF_GlyphIsProvided32(font, cp.value)) return false;
        return true;
    }

private:
    std::map<std::string, TTF_Font*> fonts_;
};

bool drawn(const Node* n) {
    for (; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

void collectLabels(const Node* n, std::vector<const Label*>& out) {
    if (auto* l = dynamic_cast<const Label*>(n); l && drawn(l)) out.push_back(l);
    for (const auto& c : n->children()) collectLabels(c.get(), out);
}

class ChineseTour : public ::testing::Test {
protected:
    void SetUp() override {
        zh_ = storeOf(std::string(PLAYROOM_ASSETS) + "/zh-Hans/strings.plist");
        const TextStore en = storeOf(std::string(PLAYROOM_ASSETS) + "/strings.plist");
        // A text of the English file that the Chinese one never shows would mean a gap.
        std::set<std::string> chinese;
        for (const auto& [key, text] : zh_.entries()) chinese.insert(text);
        for (const auto& [key, text] : en.entries())
            if (!chinese.count(text)) englishOnly_.insert(text);
    }

    /// Plays the tour in `language`, checking every screen when `check` is set; the number of
    /// empty labels after each line.
    std::vector<int> playTour(const std::string& language, bool check) {
        RuntimeConfig config;
        config.assetsDir = PLAYROOM_ASSETS;
        config.dataDir = dir_.path() + "/" + (language.empty() ? "en" : language);
        config.language = language;
        config.feedbackUrl = "http://127.0.0.1:9";  // refused at once: nothing leaves the machine
        config.policyUrl = "http://127.0.0.1:9";
        Runtime runtime(config, makeHeadlessBackend());
        auto app = makePlayroomApplication();
        std::vector<int> empty;
        EXPECT_TRUE(app->applicationDidFinishLaunching());
        std::ostringstream out, err;
        ScriptRunner runner(runtime, *app, out, err);
        std::ifstream script(std::string(PLAYROOM_SOURCE_DIR) + "/tests/tour/tour.txt");
        EXPECT_TRUE(script);
        for (std::string line; std::getline(script, line);) {
            std::string error;
            EXPECT_TRUE(runner.runLine(line, error)) << line << ": " << error;
            empty.push_back(emptyLabels());
            if (check) checkScreen(line);
        }
        return empty;
    }

    static int emptyLabels() {
        std::vector<const Label*> labels;
        if (Scene* scene = director().runningScene()) collectLabels(scene, labels);
        int n = 0;
        for (const Label* l : labels) n += l->string().empty();
        return n;
    }

    /// What is wrong with the labels on screen now, each problem once.
    /// Labels that show an English text, or characters without a glyph, or leave the window or
    /// their own box.
    void checkScreen(const std::string& step) {
        Scene* scene = director().runningScene();
        if (!scene) return;
        std::vector<const Label*> labels;
        collectLabels(scene, labels);
        const Size window = director().windowSize();
        for (const Label* l : labels) {
            ++labelsChecked_;
            const std::string& text = l->string();
            if (text.empty()) continue;  // compared with the English tour
            if (englishOnly_.count(text)) problem("English text '" + text + "'", step);
            if (l->fontKind() != Label::FontKind::Bitmap) {
                const std::string own = l->fontKind() == Label::FontKind::TrueType ? files().fullPath(l->fontName())
                                                                                   : std::string(kSystemFontFile);
                if (!glyphs_.covers(own, text) && !glyphs_.covers(kCjkFallbackFile, text))
                    problem("'" + text + "' has characters no font draws", step);
            }
            if (const auto ink = texttest::inkRect(*l);
                ink && !texttest::insideWithMargin(*ink, Rect(0, 0, window.width, window.height), 0, 0))
                problem("'" + text + "' leaves the window", step);
            if (l->dimensions().width > 0 && l->dimensions().height > 0 && l->fontKind() != Label::FontKind::Bitmap) {
                // the same text without a height limit: taller means lines were cut off
                auto whole = l->fontKind() == Label::FontKind::TrueType
                                 ? Label::createWithTTF(text, l->fontName(), l->fontSize())
                                 : Label::createWithSystemFont(text, l->fontName(), l->fontSize());
                whole->setDimensions(l->dimensions().width, 0);
                if (whole->contentSize().height > l->dimensions().height)
                    problem("'" + text + "' needs more lines than its box holds", step);
            }
        }
    }
    void problem(const std::string& what, const std::string& step) {
        if (problems_.insert(what).second) ADD_FAILURE() << what << " (after '" << step << "')";
    }

    enginetest::TempDir dir_;
    TextStore zh_;
    std::set<std::string> englishOnly_;
    Glyphs glyphs_;
    std::set<std::string> problems_;
    int labelsChecked_ = 0;
};

}  // namespace

TEST_F(ChineseTour, TheChineseFileHasEveryKeyWithAText) {
    const TextStore en = storeOf(std::string(PLAYROOM_ASSETS) + "/strings.plist");
    EXPECT_GT(en.size(), 1800u);
    for (const auto& [key, text] : en.entries()) EXPECT_FALSE(zh_.get(key).empty()) << key;
    std::set<std::string> questions;
    for (int n = 1; n <= 300; ++n) questions.insert(zh_.get("game516_ask_" + std::to_string(n)));
    EXPECT_EQ(questions.size(), 300u);
}

TEST_F(ChineseTour, EveryScreenShowsChineseThatFits) {
    const std::vector<int> english = playTour("", false);
    const std::vector<int> chinese = playTour("zh-Hans", true);
    ASSERT_EQ(chinese.size(), english.size());
    // A label the English tour fills and the Chinese one leaves empty is a missing text.
    for (size_t i = 0; i < chinese.size(); ++i)
        EXPECT_LE(chinese[i], english[i]) << "empty labels after line " << i + 1 << " of the tour";
    EXPECT_GT(labelsChecked_, 500);
}

// The browser build fetches the CJK and symbol fonts after the game starts and waits for them
// only in a localized pack: the pack's own texts must need no more than the system font,
// which draws any ASCII text without a fallback.
TEST(PackTexts, TheEnglishOnesAreAscii) {
    const TextStore en = storeOf(std::string(PLAYROOM_ASSETS) + "/strings.plist");
    for (const auto& [key, text] : en.entries())
        for (const CodePoint& cp : decodeUtf8(text)) EXPECT_LT(cp.value, 0x80u) << key << ": " << text;
}
