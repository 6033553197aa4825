#pragma once
// Text nodes. Text is rasterised into a texture with real font metrics (also headless), so
// content sizes and hit boxes are what a player sees.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Label : public Node {
public:
    enum class FontKind { System, TrueType, Bitmap };

    /// System font by name ("Arial" maps to Liberation Sans).
    static std::unique_ptr<Label> createWithSystemFont(const std::string& text,
                                                       const std::string& font, float size);
    /// TrueType file resolved through Files ("fonts/huawenyuanti.ttf"). `dimensions` 0 x 0 means
    /// the text's own size; otherwise the text wraps inside that box.
    static std::unique_ptr<Label> createWithTTF(const std::string& text, const std::string& file,
                                                float size, Size dimensions = {},
                                                HAlign h = HAlign::Left, VAlign v = VAlign::Top);
    /// BMFont text file (.fnt) with its page image(s).
    static std::unique_ptr<Label> createWithBMFont(const std::string& fntFile,
                                                   const std::string& text);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setTextColor(Color3B c);
    Color3B textColor() const { return textColor_; }
    void setDimensions(float width, float height);
    Size dimensions() const { return dimensions_; }
    void setAlignment(HAlign h, VAlign v = VAlign::Top);
    void setFontSize(float size);
    float fontSize() const { return fontSize_; }
    FontKind fontKind() const { return kind_; }
    const std::string& fontName() const { return font_; }
    /// The rendered text (null for an empty string).
    const TexturePtr& texture() const;

    const char* typeName() const override { return "Label"; }
    std::string dumpText() const override { return text_; }
    void draw(DrawList& out, const Affine& toScene, uint8_t opacity) const override;

    Label();
    ~Label() override;

protected:
    void syncContent() const override;

private:
    void rerender();
    void render();

    FontKind kind_ = FontKind::System;
    std::string font_;
    std::string text_;
    float fontSize_ = 12;
    Size dimensions_;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
    Color3B textColor_ = colors::white;
    TexturePtr texture_;
    mutable bool dirty_ = false;
};

}  // namespace engine
