/*
 * Scrolls a row of items sideways by moving one inner node, whose x rests between minOffsetX() and
 * 0. A touch that wanders past the tap slop becomes a drag, which moves the inner node and records
 * a velocity; one that stays within it selects the item under it. While no touch is held, the
 * per-frame settle() springs the row back or lets it glide on that velocity. Drags, glides and
 * jumps all move the row through setInnerX, which tells the scroll callback.
 */
#include "engine/widgets/ListView.h"

#include <algorithm>
#include <cmath>

#include "core/NodeContext.h"
#include "widgets/WidgetTouch.h"

namespace engine {

namespace {
constexpr float tapSlop = 10;            // scene pixels a tap may wander and still select
constexpr float rubberBand = 0.5f;       // how far the list follows a drag past its ends
constexpr float springBack = 0.3f;       // part of the overshoot recovered each frame
constexpr float glideKept = 0.9f;        // velocity kept from one frame to the next after a flick
constexpr float glideStop = 5;           // units per second below which a glide ends
constexpr float settledWithin = 0.5f;    // overshoot small enough to snap home
}  // namespace

std::unique_ptr<ListView> ListView::create() { return std::make_unique<ListView>(); }

ListView::ListView() {
    inner_ = add(Node::create());
    auto listener = std::make_unique<TouchListener>();
    listener->swallow = true;
    listener->began = [this](const Touch& t) {
        if (!hits(*this, t.location)) return false;
        shareTouchBegan(t);
        return true;
    };
    listener->moved = [this](const Touch& t) { shareTouchMoved(t); };
    listener->ended = [this](const Touch& t) { shareTouchEnded(t); };
    listener->cancelled = [this](const Touch& t) { shareTouchCancelled(t); };
    setTouchListener(std::move(listener));
    scheduleUpdate([this](float dt) { settle(dt); });
}

ListView* ListView::enclosing(const Node* node) {
    for (Node* p = node ? node->parent() : nullptr; p; p = p->parent())
        if (auto* list = dynamic_cast<ListView*>(p)) return list;
    return nullptr;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    layoutItems();
}

Node* ListView::pushBackItem(std::unique_ptr<Node> item) {
    Node* raw = inner_->add(std::move(item));
    if (!raw) return nullptr;
    items_.push_back(raw);
    layoutItems();
    return raw;
}

// Items sit left to right by their bounding boxes, centred on the view's height.
void ListView::layoutItems() {
    const Size view = contentSize();
    float x = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        Node* item = items_[i];
        // Measured at the origin, the box gives its own offset from the item's position, so the
        // next step can put its left edge exactly at x whatever the anchor.
        item->setPosition(0, 0);
        Rect box = item->boundingBox();
        item->setPosition(x - box.minX(), (view.height - box.size.height) / 2 - box.minY());
        // The margin goes only between items: widths 100 and 50 with margin 10 start at 0 and 110,
        // and the content is 160 wide.
        x += box.size.width + (i + 1 < items_.size() ? margin_ : 0);
    }
    contentWidth_ = x;
    inner_->setContentSize({x, view.height});
    laidOutFor_ = view;
}

// A 500 wide row in a 300 wide view can move to -200; a row that fits gives 0, so it has no room
// to scroll.
float ListView::minOffsetX() const { return std::min(0.f, contentSize().width - contentWidth_); }

float ListView::scrollOffset() const { return -inner_->position().x; }

void ListView::setInnerX(float x) {
    // An unchanged position makes no callback, so a list at rest stays quiet.
    if (x == inner_->position().x) return;
    inner_->setPosition(x, 0);
    if (onScroll_) onScroll_(this, scrolling);
}

void ListView::jumpToItem(int index, Vec2 itemAnchor, Vec2 viewAnchor) {
    if (index < 0 || size_t(index) >= items_.size()) return;
    // Brings the boxes and content width up to date with the view's present size before they are
    // measured.
    layoutItems();
    Rect box = items_[size_t(index)]->boundingBox();
    float itemX = box.minX() + itemAnchor.x * box.size.width;
    float viewX = viewAnchor.x * contentSize().width;
    velocity_ = 0;
    // With view 300, content 500 and an item from 400 to 500, centring asks for 150 - 450 = -300,
    // and the clamp stops at -200.
    setInnerX(std::clamp(viewX - itemX, minOffsetX(), 0.f));
}

void ListView::shareTouchBegan(const Touch& t) {
    touching_ = true;
    dragging_ = false;
    velocity_ = 0;
    touchStart_ = t.location;
    innerStartX_ = inner_->position().x;
    lastMoveX_ = toNodeSpace(t.location).x;
}

void ListView::shareTouchMoved(const Touch& t) {
    if (!touching_) return;
    Vec2 moved = t.location - touchStart_;
    // Once set, this holds until the touch ends, so a finger that returns to its start does not
    // become a tap.
    if (!dragging_ && std::hypot(moved.x, moved.y) >= tapSlop) dragging_ = true;
    if (!dragging_) return;
    const float local = toNodeSpace(t.location).x;
    // Worked out from the start of the touch, not from the last position, so the rubber band's
    // halving does not build up from move to move.
    float x = innerStartX_ + (local - toNodeSpace(touchStart_).x);
    const float min = minOffsetX();
    if (x > 0) x = bounce_ ? x * rubberBand : 0;
    // With min at -200, a drag to -240 shows at -220 when bouncing, or stops at -200.
    if (x < min) x = bounce_ ? min + (x - min) * rubberBand : min;
    const float interval = float(nodeContext().frameInterval());
    velocity_ = interval > 0 ? (local - lastMoveX_) / interval : 0;
    lastMoveX_ = local;
    setInnerX(x);
}

void ListView::shareTouchEnded(const Touch& t) { endTouch(t, true); }

void ListView::shareTouchCancelled(const Touch& t) { endTouch(t, false); }

void ListView::endTouch(const Touch& t, bool select) {
    if (!touching_) return;
    touching_ = false;
    const bool wasTap = !dragging_;
    dragging_ = false;
    if (!wasTap) return;  // the list glides on from the drag's last velocity
    velocity_ = 0;
    // Items can reach past the list's edge, so the touch must also lie inside the list itself.
    if (!select || !sceneBoundingBox().contains(t.location)) return;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (!hits(*items_[i], t.location)) continue;
        // Stored before the callbacks run, so they can already read the new selection.
        selected_ = int(i);
        if (onSelect_) onSelect_(this, selectStart);
        if (onSelect_) onSelect_(this, selectEnd);
        return;
    }
}

// Each frame without a finger on it: spring back inside the ends, or glide and slow down.
void ListView::settle(float dt) {
    if (laidOutFor_ != contentSize()) layoutItems();
    if (touching_) return;
    const float x = inner_->position().x;
    const float min = minOffsetX();
    if (x > 0 || x < min) {
        // A glide that runs past an end stops here and the spring takes over: an overshoot of 20
        // shrinks to 14, then 9.8, until less than 0.5 is left.
        velocity_ = 0;
        const float home = x > 0 ? 0 : min;
        float next = x + (home - x) * springBack;
        if (std::abs(home - next) < settledWithin) next = home;
        setInnerX(next);
        return;
    }
    if (velocity_ == 0) return;
    float next = x + velocity_ * dt;
    if (!bounce_) next = std::clamp(next, min, 0.f);
    // The loss is per frame, whatever dt is: at 60 frames a second a velocity of 600 moves the row
    // 10 units, then 9.
    velocity_ *= glideKept;
    if (std::abs(velocity_) < glideStop) velocity_ = 0;
    setInnerX(next);
}

}  // namespace engine
