#pragma once
// One-by-one touch dispatch: a touch is offered top-most first; listeners whose `began`
// returns true claim it and get its moved/ended/cancelled; a swallowing claimer hides it from
// the listeners below. Claims hold weak references, so a destroyed node is simply skipped.
#include <map>
#include <memory>
#include <vector>

#include "core/NodeInternals.h"
#include "engine/Input.h"
#include "engine/Node.h"

namespace engine {

class TouchDispatcher {
public:
    enum class Phase { Moved, Ended, Cancelled };
    /// `stop` is polled after each handler (the scene is being replaced).
    template <class Stop>
    void began(Node* root, int id, Vec2 point, Stop stop);
    template <class Stop>
    void follow(int id, Vec2 point, Phase phase, Stop stop);
    void clear() { claims_.clear(); starts_.clear(); }

private:
    struct Claim {
        Node* node;
        std::weak_ptr<char> alive;
    };
    std::map<int, std::vector<Claim>> claims_;
    std::map<int, Vec2> starts_;
};

/// Nodes of `root`'s tree that have a touch (or key) listener, top-most first.
std::vector<Node*> touchTargets(Node* root);
std::vector<Node*> keyTargets(Node* root);

bool claimIsLive(Node* node, const std::weak_ptr<char>& alive);

template <class Stop>
void TouchDispatcher::began(Node* root, int id, Vec2 point, Stop stop) {
    claims_.erase(id);
    starts_[id] = point;
    const Touch touch{id, point, point};
    for (Node* n : touchTargets(root)) {
        TouchListener* l = n->touchListener();
        if (!n->isRunning() || !l || !l->enabled || !l->began) continue;
        const bool swallow = l->swallow;
        auto began = l->began;  // the handler may replace the listener
        const bool claimed = began(touch);
        if (claimed) claims_[id].push_back({n, n->internals().alive});
        if (stop() || (claimed && swallow)) break;
    }
}

template <class Stop>
void TouchDispatcher::follow(int id, Vec2 point, Phase phase, Stop stop) {
    auto it = claims_.find(id);
    if (it == claims_.end()) return;
    std::vector<Claim> claimers = it->second;
    const Touch touch{id, point, starts_[id]};
    if (phase != Phase::Moved) {
        claims_.erase(id);
        starts_.erase(id);
    }
    for (const Claim& c : claimers) {
        if (!claimIsLive(c.node, c.alive)) continue;
        TouchListener* l = c.node->touchListener();
        if (!l || !l->enabled) continue;
        auto& fn = phase == Phase::Moved ? l->moved : phase == Phase::Ended ? l->ended : l->cancelled;
        if (fn) {
            auto keep = fn;  // the handler may replace the listener
            keep(touch);
        }
        if (stop()) break;
    }
}

}  // namespace engine
