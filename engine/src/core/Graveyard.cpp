/*
 * Keeps removed nodes alive until the director destroys them in one go, after switching off each
 * subtree so that nothing in it runs again.
 */
#include "core/Graveyard.h"

#include <vector>

#include "core/NodeInternals.h"

namespace engine {

namespace {
std::vector<std::unique_ptr<Node>>& graveyard() {
    static std::vector<std::unique_ptr<Node>> nodes;
    return nodes;
}
}  // namespace

void markDead(Node* node) {
    node->setRunning(false);
    node->internals().dead = true;
    node->internals().stopActions();
    node->internals().clearSchedules();
    for (auto& c : node->children()) markDead(c.get());
}

void retireNode(std::unique_ptr<Node> node) {
    if (!node) return;
    markDead(node.get());
    buryNode(std::move(node));
}

void buryNode(std::unique_ptr<Node> node) { graveyard().push_back(std::move(node)); }

void destroyBuriedNodes() {
    // A destructor may bury more nodes; keep going until the yard stays empty.
    while (!graveyard().empty()) {
        // The swap empties the yard before any destructor runs, so a node buried by a destructor
        // lands in the shared vector and not in the batch being cleared.
        std::vector<std::unique_ptr<Node>> batch;
        batch.swap(graveyard());
        batch.clear();
    }
}

}  // namespace engine
