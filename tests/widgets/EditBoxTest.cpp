#include "engine/widgets/EditBox.h"

#include <gtest/gtest.h>

#include "widgets/WidgetTestSupport.h"

using namespace engine;

namespace {

struct RecordingDelegate : EditBoxDelegate {
    std::string heard;  // b = began, e = ended, c = changed, r = return
    std::vector<std::string> texts;
    void editBoxEditingDidBegin(EditBox*) override { heard += 'b'; }
    void editBoxEditingDidEnd(EditBox*) override { heard += 'e'; }
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        heard += 'c';
        texts.push_back(text);
    }
    void editBoxReturn(EditBox*) override { heard += 'r'; }
};

// A 528 x 228 box centred at (400, 240): it spans 136..664 x 126..354.
struct EditScene : widgettest::WidgetScene {
    EditBox* box = nullptr;
    RecordingDelegate delegate;
    EditScene() {
        addImage("field.png", 64, 32);
        box = scene->add(EditBox::create({528, 228}, "field.png"));
        box->setPosition(400, 240);
        box->setPlaceholder("please type");
        box->setMaxLength(500);
        box->setDelegate(&delegate);
    }
    // The label a player sees: the one visible child label.
    std::string shown() const {
        std::string out;
        for (const auto& c : box->children())
            if (auto* l = dynamic_cast<const Label*>(c.get()); l && l->isVisible()) out += l->string();
        return out;
    }
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

// Each run has its own focused box: focusing one in a second run leaves the first run's as it was.
TEST(EditBox, EachRunKeepsItsOwnFocusedBox) {
    EditScene first;
    first.tap(200, 200);
    {
        EditScene second;
        second.tap(200, 200);
        EXPECT_EQ(EditBox::focused(), second.box);
        EXPECT_TRUE(first.box->isFocused());
    }
    EXPECT_EQ(EditBox::focused(), first.box);
    first.type("still here");
    EXPECT_EQ(first.box->text(), "still here");
    EXPECT_EQ(first.delegate.heard, "bc");
}

TEST(EditBox, ATapFocusesItAndTypedTextArrives) {
    EditScene s;
    EXPECT_EQ(s.shown(), "please type");
    s.type("ignored");  // nothing is focused yet
    EXPECT_EQ(s.box->text(), "");

    s.tap(200, 200);
    EXPECT_TRUE(s.box->isFocused());
    EXPECT_EQ(EditBox::focused(), s.box);
    s.type("ab");
    s.type("你");
    EXPECT_EQ(s.box->text(), "ab你");
    EXPECT_EQ(s.shown(), "ab你");
    EXPECT_EQ(s.delegate.heard, "bcc");
    EXPECT_EQ(s.delegate.texts.back(), "ab你");
    EXPECT_EQ(s.box->dumpText(), "ab你");

    s.tap(700, 400);  // outside
    EXPECT_FALSE(s.box->isFocused());
    EXPECT_EQ(EditBox::focused(), nullptr);
    s.type("x");
    EXPECT_EQ(s.box->text(), "ab你");
}

TEST(EditBox, TheLimitCountsCharactersNotBytes) {
    EditScene s;
    s.tap(400, 240);
    s.type(repeat("a", 498));
    s.type("你好世界");  // only two fit
    EXPECT_EQ(s.box->text(), repeat("a", 498) + "你好");
    const size_t changes = s.delegate.texts.size();
    s.type("再");
    EXPECT_EQ(s.box->text(), repeat("a", 498) + "你好") << "the 501st character is refused";
    EXPECT_EQ(s.delegate.texts.size(), changes) << "a refused character changes nothing";

    s.box->setText("");
    s.type(repeat("中", 600));
    EXPECT_EQ(s.box->text(), repeat("中", 500));
}

TEST(EditBox, BackspaceRemovesWholeCharacters) {
    EditScene s;
    s.tap(400, 240);
    s.type("a你😀");
    s.backspace();
    EXPECT_EQ(s.box->text(), "a你");
    s.backspace();
    EXPECT_EQ(s.box->text(), "a");
    s.backspace();
    s.backspace();  // on empty text: nothing happens
    EXPECT_EQ(s.box->text(), "");
    EXPECT_EQ(s.shown(), "please type") << "the placeholder returns when the text is erased";
    EXPECT_EQ(s.delegate.heard, "bcccc");
}

TEST(EditBox, MalformedTextIsDropped) {
    EditScene s;
    s.tap(400, 240);
    s.type("a\xff" "b\xe4\xbd" "c\xed\xa0\x80" "d");  // stray byte, truncated, surrogate
    EXPECT_EQ(s.box->text(), "abcd");
}

TEST(EditBox, ADisabledBoxTakesNoFocusAndNoText) {
    EditScene s;
    s.box->setEnabled(false);
    s.tap(400, 240);
    EXPECT_FALSE(s.box->isFocused());
    s.box->insertText("x");
    EXPECT_EQ(s.box->text(), "");

    s.box->setEnabled(true);
    s.tap(400, 240);
    s.type("ok");
    s.box->setEnabled(false);  // disabling a focused box ends editing
    EXPECT_FALSE(s.box->isFocused());
    s.type("more");
    s.box->deleteBackward();
    EXPECT_EQ(s.box->text(), "ok");
    EXPECT_EQ(s.delegate.heard, "bce");
}

TEST(EditBox, ReturnEndsEditingOfASingleLineBox) {
    EditScene s;
    s.tap(400, 240);
    s.type("line\n");  // text that carries a line break is text
    EXPECT_EQ(s.box->text(), "line\n");
    s.box->setInputMode(InputMode::SingleLine);
    s.type("\n");
    EXPECT_EQ(s.box->text(), "line\n");
    EXPECT_FALSE(s.box->isFocused());
    EXPECT_EQ(s.delegate.heard, "bcre");
}

TEST(EditBox, ADestroyedBoxLeavesNoTextHandler) {
    EditScene s;
    s.tap(400, 240);
    ASSERT_TRUE(s.director().textHandler());
    s.box->removeFromParent();
    s.frames(1);
    EXPECT_EQ(EditBox::focused(), nullptr);
    EXPECT_FALSE(s.director().textHandler());
    s.type("nobody listens");
}

namespace {
// The visible text label of the box and the rows and columns of its picture that hold ink.
struct Ink {
    const Label* label = nullptr;
    int firstRow = -1, lastRow = -1, lastColumnOfLastRows = -1;
};
Ink inkOf(const EditBox& box) {
    Ink ink;
    for (const auto& c : box.children())
        if (auto* l = dynamic_cast<const Label*>(c.get()); l && l->isVisible()) ink.label = l;
    if (!ink.label || !ink.label->texture()) return ink;
    const Texture& t = *ink.label->texture();
    auto alpha = [&](int x, int y) { return t.pixels()[(size_t(y) * size_t(t.width()) + size_t(x)) * 4 + 3]; };
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (alpha(x, y) > 0) {
                if (ink.firstRow < 0) ink.firstRow = y;
                ink.lastRow = y;
            }
    // How far right the lowest 30 rows of ink reach.
    for (int y = std::max(0, ink.lastRow - 30); y <= ink.lastRow; ++y)
        for (int x = 0; x < t.width(); ++x)
            if (alpha(x, y) > 0) ink.lastColumnOfLastRows = std::max(ink.lastColumnOfLastRows, x);
    return ink;
}
}  // namespace

// The text keeps clear of the box's border, and a text longer than the box shows its last
// lines, so the line being typed stays in view.
TEST(EditBox, TextIsPaddedAndTheLastTypedLineStaysInView) {
    EditScene s;
    s.box->setFont("Arial", 30);
    s.tap(200, 200);
    s.type("short");
    Ink ink = inkOf(*s.box);
    ASSERT_TRUE(ink.label);
    const Rect inBox = ink.label->boundingBox();
    EXPECT_GE(inBox.minX(), 16);
    EXPECT_GE(228 - inBox.maxY(), 12);
    EXPECT_LE(inBox.maxX(), 528 - 16);
    EXPECT_GE(inBox.minY(), 12);

    // Many narrow lines, then a wide last one.
    s.type(repeat("i\n", 12) + "WWWWWWWWWW");
    ink = inkOf(*s.box);
    EXPECT_GT(ink.lastColumnOfLastRows, 200) << "the last line is not shown";
    EXPECT_LE(ink.label->boundingBox().size.height, 228 - 24);
    EXPECT_GE(ink.firstRow, 0);
    // Whole lines only: the top line's ink does not start at the label's very edge.
    EXPECT_GT(ink.firstRow, 0) << "a line is cut at the top";

    // Short again: back to the top of the box.
    for (int i = 0; i < 30; ++i) s.box->deleteBackward();
    ink = inkOf(*s.box);
    EXPECT_LT(ink.firstRow, 12);
}
