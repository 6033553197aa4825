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
/// return key: the delegate hears `editBoxReturn` and the box loses focus.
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
    /// The focused edit box of the running scene, or null.
    static EditBox* focused();
    const char* typeName() const override { return "EditBox"; }
    std::string dumpText() const override { return text_; }
    std::optional<bool> dumpEnabled() const override { return enabled_; }

private:
    void refresh();
    void rebuildLabel(Label*& label, const std::string& font, float size, Color3B color);
    void changed();
    std::string text_;
    int maxLength_ = 0;
    InputMode mode_ = InputMode::Any;
    EditBoxDelegate* delegate_ = nullptr;
    bool enabled_ = true;
    Sprite* background_ = nullptr;
    Label* label_ = nullptr;             // the text
    Label* placeholderLabel_ = nullptr;  // shown while the text is empty
    std::string font_ = "Arial", placeholderFont_ = "Arial", placeholder_;
    float fontSize_ = 20, placeholderSize_ = 20;
    Color3B fontColor_ = colors::white, placeholderColor_ = colors::gray;
};

}  // namespace engine
