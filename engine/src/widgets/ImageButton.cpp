/*
 * A button that turns touches into ButtonEvents and shares them with the list around it, so that a
 * drag starting on the button can still scroll the list. A press sends Began and is closed by a
 * single Ended or Canceled; once the list starts dragging, the button cancels and stays silent for
 * the rest of that touch.
 */
#include "engine/widgets/ImageButton.h"

#include "engine/widgets/ListView.h"
#include "widgets/WidgetTouch.h"

namespace engine {

std::unique_ptr<ImageButton> ImageButton::create(const std::string& normalImage) {
    auto button = std::make_unique<ImageButton>();
    button->setTexture(normalImage);
    return button;
}

ImageButton::ImageButton() {
    auto listener = std::make_unique<TouchListener>();
    listener->swallow = true;
    listener->began = [this](const Touch& t) {
        if (!enabled_ || !hits(*this, t.location)) return false;
        // A button scrolled out of its list's box is hidden by the list.
        ListView* list = ListView::enclosing(this);
        if (list && !hits(*list, t.location)) return false;
        sharedList_ = list;
        scrolledAway_ = false;
        if (sharedList_) sharedList_->shareTouchBegan(t);
        send(ButtonEvent::Began);
        return true;
    };
    listener->moved = [this](const Touch& t) {
        if (sharedList_) {
            // The list sees the move first, so isDragging() already reflects it.
            sharedList_->shareTouchMoved(t);
            if (sharedList_->isDragging() && !scrolledAway_) {
                scrolledAway_ = true;
                send(ButtonEvent::Canceled);
            }
        }
        if (!scrolledAway_) send(ButtonEvent::Moved);
    };
    listener->ended = [this](const Touch& t) {
        // The list hears the end even after the button has cancelled, since it is still following
        // the drag.
        if (sharedList_) sharedList_->shareTouchEnded(t);
        sharedList_ = nullptr;
        if (scrolledAway_) return;
        // Releasing outside the button, or after it was disabled mid-press, counts as a cancel.
        send(enabled_ && hits(*this, t.location) ? ButtonEvent::Ended : ButtonEvent::Canceled);
    };
    listener->cancelled = [this](const Touch& t) {
        if (sharedList_) sharedList_->shareTouchCancelled(t);
        sharedList_ = nullptr;
        if (!scrolledAway_) send(ButtonEvent::Canceled);
    };
    setTouchListener(std::move(listener));
}

void ImageButton::send(ButtonEvent event) {
    if (handler_) handler_(this, event);
}

}  // namespace engine
