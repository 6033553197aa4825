#pragma once
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string& text) { (void)text; }
    virtual void editBoxReturn(EditBox*) {}
};

enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };

/// A text field over a background image. A touch released inside focuses it while it is
/// enabled; typed text (SDL text input on the desktop, `type` / `backspace` in a script) goes
/// to the focused box. A line break typed into a box that is not `InputMode::Any` is the
/// return key: the delegate hears `editBoxReturn` and the box loses focus. Text taller than
/// the box shows its last lines.
class EditBox : public Node {
public:
    static std::unique_ptr<EditBox> create(Size size, const std::string& backgroundImage);
    EditBox();
    ~EditBox() override;
    void setFont(const std::string& font, float size);
    void setFontSize(float size);
    void setFontColor(Color3B c);
    void setPlaceholder(const std::string& text);
    void setPlaceholderFont(const std::string& font, float size);
    void setPlaceholderFontColor(Color3B c);
    /// Maximum length in characters (UTF-8 code points). 0 = unlimited.
    void setMaxLength(int chars) { maxLength_ = chars; }
    int maxLength() const { return maxLength_; }
    void setInputMode(InputMode m) { mode_ = m; }
    void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    bool isFocused() const;
    void focus();
    void unfocus();
    /// Text input for the focused box: inserts what fits within the maximum length (malformed
    /// UTF-8 is dropped). Ignored while disabled.
    void insertText(const std::string& utf8);
    void deleteBackward();
    /// The focused edit box of this run, or null.
    static EditBox* focused();
    const char* typeName() const override { return "EditBox"; }
    std::string dumpText() const override { return text_; }
    std::optional<bool> dumpEnabled() const override { return enabled_; }

private:
    /// Font, size and colour of one of the two labels (the text and the placeholder).
    struct Face {
        std::string font;
        float size;
        Color3B color;
        Label* label = nullptr;
    };
    void refresh();
    Size insideSize() const;
    void showEnd(Label& label, const std::string& text) const;
    void rebuild(Face& face);
    void restyle(Face& face, const std::string& font, float size);
    void recolor(Face& face, Color3B c);
    void changed();
    std::string text_;
    int maxLength_ = 0;
    InputMode mode_ = InputMode::Any;
    EditBoxDelegate* delegate_ = nullptr;
    bool enabled_ = true;
    bool focused_ = false;
    Sprite* background_ = nullptr;
    std::string placeholder_;
    Face textFace_{"Arial", 20, colors::white};
    Face placeholderFace_{"Arial", 20, colors::gray};  // shown while the text is empty
};

}  // namespace engine
