/*
 * Keeps each node's children in draw order, moves nodes in and out of the tree, and records the
 * actions and schedules that the frame loop steps. A child added under a running parent is
 * switched on with its subtree. A removed one is marked dead and buried, and from then on it takes
 * no new work. Work started now is stamped with the next frame's number, so it never runs in the
 * current frame.
 */
#include "engine/Node.h"

#include <algorithm>

#include "core/Graveyard.h"
#include "core/NodeContext.h"
#include "core/NodeInternals.h"
#include "engine/Actions.h"
#include "engine/Scene.h"

namespace engine {

namespace {
uint64_t nextArrival = 1;

// Lower z comes first and ties go to the earlier arrival: z -1 precedes z 0, and of two nodes at z
// 0, arrival 7 precedes arrival 9.
bool drawsBefore(const std::unique_ptr<Node>& l, const std::unique_ptr<Node>& r) {
    if (l->zOrder() != r->zOrder()) return l->zOrder() < r->zOrder();
    return l->orderOfArrival() < r->orderOfArrival();
}

// The frame an action or schedule started now first runs in.
uint64_t nextFrameNumber() { return nodeContext().frameCount() + 1; }
}  // namespace


Node::Node() : in_(std::make_unique<Internals>()) {}

// Nodes that leave a tree were stopped when they left; what remains here is dropped without
// calling stop(), since a derived part (a sprite's frame) no longer exists.
Node::~Node() { children_.clear(); }

void Node::addChildNode(std::unique_ptr<Node> child, int z, int tag) {
    Node* raw = child.get();
    if (raw->parent_) return;  // a node has one parent; the unique_ptr makes this unreachable
    raw->parent_ = this;
    raw->z_ = z;
    if (tag != -1) raw->tag_ = tag;
    raw->arrival_ = nextArrival++;
    // Relies on children_ being sorted already. With z values 0, 0, 5 present, a new child of z 0
    // goes in at index 2: behind its equals, since its arrival number is the highest.
    auto at = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(at, std::move(child));
    // Under a stopped parent the child stays off until setRunning(true) on the parent reaches it.
    if (running_) raw->setRunning(true);
}

void Node::removeFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // Ownership has to leave the vector before the erase, which would otherwise destroy this node
    // while its own method is still running.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    retireNode(std::move(self));
}

void Node::removeAllChildren() {
    std::vector<std::unique_ptr<Node>> removed;
    removed.swap(children_);
    for (auto& c : removed) {
        c->parent_ = nullptr;
        retireNode(std::move(c));
    }
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Gives null when the topmost node is not a Scene, as in a tree that has not been attached to
    // one yet.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setZOrder(int z) {
    z_ = z;
    if (parent_) parent_->sortChildren();
}

void Node::sortChildren() { std::stable_sort(children_.begin(), children_.end(), drawsBefore); }

void Node::setRunning(bool running) {
    // A dead node can still be switched off but never on again, so a node in the graveyard cannot
    // come back to life.
    if (running && in_->dead) return;
    running_ = running;
    for (auto& c : children_) c->setRunning(running);
}

void Node::draw(DrawList&, const Affine&, uint8_t) const {}

// --- actions ------------------------------------------------------------------------------

Action* Node::run(std::shared_ptr<Action> action) {
    if (!action) return nullptr;
    if (action->bound_) action = action->clone();  // already run somewhere: its own copy
    action->bound_ = true;
    Action* raw = action.get();
    if (in_->dead) return raw;
    in_->actions.push_back({std::move(action), nextFrameNumber()});
    return raw;
}

void Node::stopAllActions() { in_->stopActions(); }

size_t Node::runningActionCount() const {
    // Removed actions may stay in the vector until it is compacted, so its size alone could be too
    // high.
    return size_t(std::count_if(in_->actions.begin(), in_->actions.end(),
                                [](const Internals::RunningAction& a) { return !a.removed; }));
}

// --- scheduling ---------------------------------------------------------------------------

void Node::scheduleUpdate(Tick fn) {
    if (in_->dead) return;
    // A node has one update function; a second call replaces the first and its starting frame.
    in_->update = std::move(fn);
    in_->updateFirstFrame = nextFrameNumber();
}

void Node::unscheduleUpdate() { in_->update = nullptr; }

bool Node::isUpdateScheduled() const { return bool(in_->update); }

void Node::schedule(const std::string& key, float interval, Tick fn) {
    if (in_->dead) return;
    // A key names at most one live schedule. Scheduling it again drops the old entry with its
    // elapsed time, and counting restarts from 0.
    unschedule(key);
    in_->intervals.push_back({key, toMicros(interval), 0, std::move(fn), nextFrameNumber()});
}

void Node::unschedule(const std::string& key) {
    // Entries are marked before compacting because a callback may unschedule while the director is
    // stepping this list; erasing at that point would disturb the iteration.
    for (auto& s : in_->intervals)
        if (s.key == key) s.removed = true;
    in_->compact();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(in_->intervals.begin(), in_->intervals.end(),
                       [&](const Internals::Interval& s) { return !s.removed && s.key == key; });
}

// --- input --------------------------------------------------------------------------------

void Node::setTouchListener(std::unique_ptr<TouchListener> listener) { touch_ = std::move(listener); }
void Node::setKeyListener(std::unique_ptr<KeyListener> listener) { key_ = std::move(listener); }

}  // namespace engine
