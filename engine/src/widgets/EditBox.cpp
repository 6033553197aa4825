/*
 * Shows a text field built from a stretched background and two labels, one for the text and one
 * for the placeholder, and edits the text while the box has focus. A touch that ends on the box
 * focuses it, and the node context then sends it input events until unfocus(). Typing and deleting
 * change text_ and go through changed(), which redraws and tells the delegate, while setText()
 * redraws without telling it. Both ways in clean the text first, so the code-point helpers can
 * rely on well-formed UTF-8.
 */
#include "engine/widgets/EditBox.h"

#include <algorithm>
#include <cmath>

#include "core/NodeContext.h"
#include "engine/Director.h"
#include "widgets/Utf8.h"
#include "widgets/WidgetTouch.h"

namespace engine {

namespace {

// Between the box's edge and its text: clear of a background's border and rounded corners.
constexpr float padX = 20, padY = 14;

bool isFontFile(const std::string& font) {
    auto endsWith = [&](const char* ext) {
        std::string_view e(ext);
        // The size test comes first because the subtraction would wrap for a name shorter than its
        // extension. Case counts, so "A.TTF" is taken as a system font.
        return font.size() >= e.size() && font.compare(font.size() - e.size(), e.size(), e) == 0;
    };
    return endsWith(".ttf") || endsWith(".otf");
}

bool isLineBreak(const std::string& s) { return s == "\n" || s == "\r" || s == "\r\n"; }

}  // namespace

std::unique_ptr<EditBox> EditBox::create(Size size, const std::string& backgroundImage) {
    auto box = std::make_unique<EditBox>();
    box->setContentSize(size);
    box->background_ = box->add(Sprite::create(backgroundImage), -1);
    Size image = box->background_->contentSize();
    box->background_->setPosition(size.width / 2, size.height / 2);
    // Scales each axis on its own: a 100 wide image in a 300 wide box gets 3. An image without a
    // size is left unscaled, which avoids dividing by zero.
    if (image.width > 0 && image.height > 0)
        box->background_->setScale(size.width / image.width, size.height / image.height);
    // Needs the content size set above, since rebuild() lays the label out from it. refresh() does
    // nothing until both labels exist, so the second call fills them.
    box->rebuild(box->textFace_);
    box->rebuild(box->placeholderFace_);
    return box;
}

EditBox::EditBox() {
    setAnchor({0.5f, 0.5f});
    auto listener = std::make_unique<TouchListener>();
    listener->swallow = true;
    listener->began = [this](const Touch& t) {
        if (enabled_ && hits(*this, t.location)) return true;
        // A touch elsewhere ends editing, but returns false so that this box does not claim it.
        if (isFocused()) unfocus();
        return false;
    };
    listener->ended = [this](const Touch& t) {
        // Tested again on release: the finger may have slid off, or the box may have been disabled
        // meanwhile.
        if (enabled_ && hits(*this, t.location)) focus();
    };
    setTouchListener(std::move(listener));
}

// The context holds this pointer and a handler that captures it, so both must go with the box.
// Unlike unfocus(), this does not call the delegate.
EditBox::~EditBox() {
    if (!focused_) return;
    nodeContext().setFocusedBox(nullptr, nullptr);
}

// Labels are made for one font, so a font change makes a new one.
void EditBox::rebuild(Face& face) {
    if (face.label) face.label->removeFromParent();
    const Size inside = insideSize();
    std::unique_ptr<Label> made;
    if (isFontFile(face.font)) {
        made = Label::createWithTTF("", face.font, face.size, inside, HAlign::Left, VAlign::Top);
    } else {
        made = Label::createWithSystemFont("", face.font, face.size);
        made->setDimensions(inside.width, inside.height);
        made->setAlignment(HAlign::Left, VAlign::Top);
    }
    made->setTextColor(face.color);
    made->setAnchor({0, 1});
    // The anchor is the label's top left corner, so y is its top edge: 86 in a box 100 high.
    made->setPosition(padX, contentSize().height - padY);
    face.label = add(std::move(made));
    refresh();
}

Size EditBox::insideSize() const {
    const Size box = contentSize();
    return {std::max(0.f, box.width - 2 * padX), std::max(0.f, box.height - 2 * padY)};
}

// Text taller than the box shows as many of its last lines as fit whole, as a text area
// scrolled to its end, so what is being typed stays in view.
void EditBox::showEnd(Label& label, const std::string& text) const {
    const Size inside = insideSize();
    // With height 0 the label grows to fit its wrapped text, so its content size tells how tall
    // the whole text is.
    label.setDimensions(inside.width, 0);
    label.setString(text);
    if (label.contentSize().height <= inside.height) {
        label.setDimensions(inside.width, inside.height);
        label.setAlignment(HAlign::Left, VAlign::Top);
        return;
    }
    // One line's height and the step from line to line, in this font.
    label.setDimensions(0, 0);
    label.setString("X");
    const float line = label.contentSize().height;
    label.setString("X\nX");
    const float step = label.contentSize().height - line;
    // With 72 inside, a line of 30 and a step of 34, floor(42 / 34) + 1 gives 2 lines, and the
    // label below becomes 64 high. At least one line is kept, cut to the inside height if even
    // that is too tall.
    const float lines = step > 0 ? std::max(1.f, std::floor((inside.height - line) / step) + 1) : 1;
    label.setString(text);
    label.setDimensions(inside.width, std::min(inside.height, (lines - 1) * step + line));
    label.setAlignment(HAlign::Left, VAlign::Bottom);
}

void EditBox::refresh() {
    if (!textFace_.label || !placeholderFace_.label) return;
    showEnd(*textFace_.label, text_);
    textFace_.label->setVisible(!text_.empty());
    placeholderFace_.label->setString(placeholder_);
    placeholderFace_.label->setVisible(text_.empty());
}

void EditBox::restyle(Face& face, const std::string& font, float size) {
    face.font = font;
    face.size = size;
    rebuild(face);
}

void EditBox::recolor(Face& face, Color3B c) {
    // Kept in the face as well, so that a label made later by rebuild() gets the same colour.
    face.color = c;
    if (face.label) face.label->setTextColor(c);
}

void EditBox::setFont(const std::string& font, float size) { restyle(textFace_, font, size); }
void EditBox::setFontColor(Color3B c) { recolor(textFace_, c); }
void EditBox::setPlaceholderFont(const std::string& font, float size) { restyle(placeholderFace_, font, size); }
void EditBox::setPlaceholderFontColor(Color3B c) { recolor(placeholderFace_, c); }

void EditBox::setFontSize(float size) {
    textFace_.size = size;
    if (textFace_.label) textFace_.label->setFontSize(size);
    refresh();
}

void EditBox::setPlaceholder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void EditBox::setEnabled(bool on) {
    enabled_ = on;
    if (!on) unfocus();
}

void EditBox::setText(const std::string& text) {
    std::string clean = utf8::wellFormed(text);
    // A limit of 0 or less means no limit.
    text_ = maxLength_ > 0 ? std::string(utf8::prefix(clean, size_t(maxLength_))) : clean;
    refresh();
}

bool EditBox::isFocused() const { return focused_; }

EditBox* EditBox::focused() { return nodeContext().focusedBox(); }

void EditBox::focus() {
    if (!enabled_ || isFocused()) return;
    NodeContext& context = nodeContext();
    // The other box goes first: its unfocus() clears the context's registration and would wipe out
    // this one if it ran later.
    if (EditBox* other = context.focusedBox()) other->unfocus();
    focused_ = true;
    context.setFocusedBox(this, [this](const InputEvent& e) {
        if (e.kind == InputEvent::Kind::Text) insertText(e.text);
        if (e.kind == InputEvent::Kind::Backspace) deleteBackward();
    });
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::unfocus() {
    if (!isFocused()) return;
    // Cleared before the delegate is called, so an unfocus() from inside the callback returns at
    // once.
    focused_ = false;
    nodeContext().setFocusedBox(nullptr, nullptr);
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::insertText(const std::string& typed) {
    if (!enabled_) return;
    // Outside InputMode::Any a line break is not inserted: the delegate hears the return first,
    // then the end of editing.
    if (mode_ != InputMode::Any && isLineBreak(typed)) {
        if (delegate_) delegate_->editBoxReturn(this);
        unfocus();
        return;
    }
    std::string clean = utf8::wellFormed(typed);
    if (maxLength_ > 0) {
        size_t have = utf8::length(text_);
        // With a limit of 10 and 8 present, 2 more code points fit. The comparison keeps the
        // unsigned subtraction from wrapping when the text is already over the limit.
        size_t room = have < size_t(maxLength_) ? size_t(maxLength_) - have : 0;
        clean = std::string(utf8::prefix(clean, room));
    }
    if (clean.empty()) return;
    text_ += clean;
    changed();
}

void EditBox::deleteBackward() {
    if (!enabled_ || text_.empty()) return;
    // Erases from the last code point's first byte to the end, so a multi-byte character goes
    // whole.
    text_.erase(utf8::lastStart(text_));
    changed();
}

void EditBox::changed() {
    refresh();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

}  // namespace engine
