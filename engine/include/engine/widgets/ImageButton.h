#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace engine {

class ListView;

enum class ButtonEvent { Began, Moved, Ended, Canceled };

/// A button drawn from one image. While enabled and visible it claims touches that begin inside
/// it (swallowing them); `Ended` is sent when the touch is released inside it, `Canceled` when
/// it is released outside. Inside a list view the touch is shared with the list: once it
/// becomes a drag the button sends `Canceled` and the list scrolls.
class ImageButton : public Sprite {
public:
    static std::unique_ptr<ImageButton> create(const std::string& normalImage);
    ImageButton();
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// Accepted for layout code written for nine-slice buttons; the image is drawn whole.
    void setScale9Enabled(bool on) { scale9_ = on; }
    bool isScale9Enabled() const { return scale9_; }
    using Handler = std::function<void(ImageButton* sender, ButtonEvent event)>;
    void setHandler(Handler h) { handler_ = std::move(h); }
    const char* typeName() const override { return "ImageButton"; }
    std::optional<bool> dumpEnabled() const override { return enabled_; }

private:
    void send(ButtonEvent event);
    bool enabled_ = true;
    bool scale9_ = false;
    Handler handler_;
    ListView* sharedList_ = nullptr;  // the list sharing the current touch
    bool scrolledAway_ = false;       // the current touch became the list's drag
};

}  // namespace engine
