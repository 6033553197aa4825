/*
 * Turns a label's text, font and layout settings into a texture and a content size, no sooner than
 * they are needed. Factories and setters store values and raise dirty_; texture() and draw() go
 * through syncContent(), which runs render() while the flag is up. render() settles the font file,
 * builds a key from its inputs and asks the cache shared by all labels, which draws a picture when
 * it holds none under that key.
 */
#include "engine/Label.h"

#include "core/NodeContext.h"
#include "core/NodeQuad.h"
#include "engine/Files.h"
#include "runtime/AssetReport.h"
#include "text/BMFont.h"
#include "text/RenderedLabels.h"
#include "text/TrueTypeText.h"

namespace engine {

namespace {
bool isFontFile(const std::string& name) {
    auto ends = [&](const char* ext) {
        const std::string e(ext);
        // The name must be longer than the ending, so a bare ".ttf" is not taken for a font file.
        return name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    return ends(".ttf") || ends(".ttc") || ends(".otf");
}

// System font names all map to the one sans font; a font file name is looked up in the pack.
std::string fontFileFor(Label::FontKind kind, const std::string& font, NodeContext& context) {
    if (kind == Label::FontKind::TrueType || isFontFile(font)) {
        std::string path = context.files().fullPath(font);
        if (!path.empty()) return path;
        // Only a TrueType label reports the miss; a system font name that merely ends like a file
        // falls back without a word.
        if (kind == Label::FontKind::TrueType)
            context.assetReport().missing(font, "font " + font,
                                          "missing asset " + font + " (not found); using the system font");
    }
    return kSystemFontFile;
}
}  // namespace

Label::Label() { setAnchor({0.5f, 0.5f}); }
Label::~Label() = default;

std::unique_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font,
                                                   float size) {
    auto l = std::make_unique<Label>();
    l->kind_ = FontKind::System;
    l->font_ = font;
    l->fontSize_ = size;
    l->text_ = text;
    l->rerender();
    return l;
}

std::unique_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& file, float size,
                                            Size dimensions, HAlign h, VAlign v) {
    auto l = std::make_unique<Label>();
    l->kind_ = FontKind::TrueType;
    l->font_ = file;
    l->fontSize_ = size;
    l->text_ = text;
    l->dimensions_ = dimensions;
    l->hAlign_ = h;
    l->vAlign_ = v;
    l->rerender();
    return l;
}

std::unique_ptr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text) {
    auto l = std::make_unique<Label>();
    l->kind_ = FontKind::Bitmap;
    l->font_ = fntFile;
    l->text_ = text;
    l->rerender();
    return l;
}

void Label::setString(const std::string& text) {
    // Setting the same text again keeps the current picture, so a caller may do it every frame for
    // the price of a comparison.
    if (text == text_) return;
    text_ = text;
    rerender();
}

void Label::setTextColor(Color3B c) {
    if (c == textColor_) return;
    textColor_ = c;
    rerender();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {width, height};
    rerender();
}

void Label::setAlignment(HAlign h, VAlign v) {
    hAlign_ = h;
    vAlign_ = v;
    rerender();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    rerender();
}

void Label::rerender() { dirty_ = true; }

const TexturePtr& Label::texture() const {
    syncContent();
    return texture_;
}

// Setters only mark the label; the text is drawn once, when its size or picture is needed.
void Label::syncContent() const {
    // The const accessors have to fill in texture_ and the content size after a change. The cast
    // is well defined only while the Label itself was not created const.
    if (dirty_) const_cast<Label*>(this)->render();
}

void Label::render() {
    // Lowered before the early return below, so a label whose bitmap font fails to load stays
    // empty until a setter marks it again, instead of trying at every draw.
    dirty_ = false;
    // Looked up every time, as before the picture was kept: a missing font is reported at each
    // text change, not only at the first.
    NodeContext& context = nodeContext();
    std::shared_ptr<BMFont> bitmap;
    std::string file;
    if (kind_ == FontKind::Bitmap) {
        bitmap = loadBMFont(font_, context);
        if (!bitmap) {
            setContentSize({0, 0});
            texture_ = nullptr;
            return;
        }
        file = context.files().fullPath(font_);  // the parsed font's own key
    } else {
        file = fontFileFor(kind_, font_, context);
    }
    // Keeps neighbouring fields apart: without it, file "a" at size 12 and file "a1" at size 2
    // would both read "a12.000000".
    const char sep = '\x1f';
    // Whatever the two renderers are given must be part of the key, or labels that differ only in
    // the omitted value would share one picture. color() and the opacity stay out because draw()
    // applies them, so a fade reuses the texture.
    const std::string key = std::to_string(int(kind_)) + sep + file + sep + std::to_string(fontSize_) + sep + text_ +
                            sep + std::to_string(textColor_.r) + ',' + std::to_string(textColor_.g) + ',' +
                            std::to_string(textColor_.b) + sep + std::to_string(dimensions_.width) + 'x' +
                            std::to_string(dimensions_.height) + sep + std::to_string(int(hAlign_)) + ',' +
                            std::to_string(int(vAlign_));
    // The lambda captures locals by reference, which holds because get() calls it before
    // returning, if at all, and does not store it.
    const RenderedLabel picture = renderedLabels().get(key, [&] {
        return bitmap ? renderBMFont(*bitmap, text_, textColor_, dimensions_, hAlign_, vAlign_)
                      : renderTrueType(context.fonts(), file, fontSize_, text_, textColor_, dimensions_, hAlign_, vAlign_,
                                         context.assetReport());
    });
    setContentSize(picture.size);
    // Empty text in a 100 x 20 box can still yield a picture of that size: the label keeps the
    // size, but has no texture to draw.
    texture_ = text_.empty() ? nullptr : picture.texture;
}

void Label::draw(DrawList& out, const Affine& toScene, uint8_t opacity) const {
    // Must come first, as it may replace both the texture and the content size read below.
    syncContent();
    if (texture_) addContentQuad(out, toScene, contentSize(), texture_, {0, 0, float(texture_->width()), float(texture_->height())}, color(), opacity);
}

}  // namespace engine
