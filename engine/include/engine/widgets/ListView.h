#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Node.h"

namespace engine {

/// A horizontally scrolling list. Drag scrolls it (with bounce past the ends); a tap without
/// significant movement selects the item under it and sends event 0 (start) then 1 (end).
class ListView : public Node {
public:
    static std::unique_ptr<ListView> create();
    ListView();
    void setBounceEnabled(bool on) { bounce_ = on; }
    void setItemsMargin(float margin);
    /// Appends an item; items are laid out left to right with the margin between them.
    Node* pushBackItem(std::unique_ptr<Node> item);
    size_t itemCount() const { return items_.size(); }
    Node* item(size_t index) const { return items_.at(index); }
    /// Scrolls at once so that the item's anchor point sits on the view's anchor point.
    void jumpToItem(int index, Vec2 itemAnchor, Vec2 viewAnchor);
    int selectedIndex() const { return selected_; }
    /// Where the scroll bar sits from its corner (kept; the list draws no bar).
    void setScrollBarPositionFromCorner(Vec2 p) { scrollBarCorner_ = p; }
    /// Select handler events.
    static constexpr int selectStart = 0, selectEnd = 1;
    /// Scroll handler event: the offset changed (drag, glide or spring back).
    static constexpr int scrolling = 0;
    using SelectHandler = std::function<void(ListView* sender, int eventType)>;
    using ScrollHandler = std::function<void(ListView* sender, int eventType)>;
    void setSelectHandler(SelectHandler h) { onSelect_ = std::move(h); }
    void setScrollHandler(ScrollHandler h) { onScroll_ = std::move(h); }
    /// Horizontal scroll offset of the inner container (0 = first item at the left edge).
    float scrollOffset() const;
    const char* typeName() const override { return "ListView"; }

    /// Touches claimed by a widget inside the list are shared with it, so a drag that starts
    /// on a button still scrolls the list and a tap on it still selects its item.
    void shareTouchBegan(const Touch& t);
    void shareTouchMoved(const Touch& t);
    void shareTouchEnded(const Touch& t);
    void shareTouchCancelled(const Touch& t);
    /// True once the current touch has moved far enough to be a drag rather than a tap.
    bool isDragging() const { return dragging_; }
    /// The list view a node sits in, or null.
    static ListView* enclosing(const Node* node);

private:
    bool bounce_ = false;
    float margin_ = 0;
    std::vector<Node*> items_;
    Node* inner_ = nullptr;
    int selected_ = -1;
    Vec2 scrollBarCorner_;
    SelectHandler onSelect_;
    ScrollHandler onScroll_;
    Vec2 touchStart_;
    float innerStartX_ = 0;
    bool dragging_ = false;
    float velocity_ = 0;  // inner container units per second, while gliding
    float lastMoveX_ = 0;
    bool touching_ = false;
    float contentWidth_ = 0;
    Size laidOutFor_;
    void layoutItems();
    void settle(float dt);
    float minOffsetX() const;
    void setInnerX(float x);
    void endTouch(const Touch& t, bool select);
};

}  // namespace engine
