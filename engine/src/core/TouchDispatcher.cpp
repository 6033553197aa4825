#include "core/TouchDispatcher.h"

#include <algorithm>

namespace engine {

namespace {
// Draw order: children below zero, the node, the other children. Listeners of hidden nodes
// still hear touches, as on the device; widgets check their own visibility.
template <class Has>
void collect(Node* n, std::vector<Node*>& out, Has has) {
    const auto& kids = n->children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) collect(kids[i].get(), out, has);
    if (has(n)) out.push_back(n);
    for (; i < kids.size(); ++i) collect(kids[i].get(), out, has);
}
}  // namespace

std::vector<Node*> touchTargets(Node* root) {
    std::vector<Node*> out;
    if (root) collect(root, out, [](Node* n) { return n->touchListener() != nullptr; });
    std::reverse(out.begin(), out.end());
    return out;
}

std::vector<Node*> keyTargets(Node* root) {
    std::vector<Node*> out;
    if (root) collect(root, out, [](Node* n) { return n->keyListener() != nullptr; });
    std::reverse(out.begin(), out.end());
    return out;
}

bool claimIsLive(Node* node, const std::weak_ptr<char>& alive) {
    return !alive.expired() && node->isRunning();
}

}  // namespace engine
