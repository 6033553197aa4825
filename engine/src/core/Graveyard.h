#pragma once
// Removed nodes wait here until the end of the frame, so raw pointers taken during the frame
// stay valid. Main thread only.
#include <memory>

#include "engine/Node.h"

namespace engine {

/// Marks a node and its subtree as removed: not running, actions stopped, schedules gone.
void markDead(Node* node);
void buryNode(std::unique_ptr<Node> node);
/// markDead, then bury.
void retireNode(std::unique_ptr<Node> node);
/// Destroys every buried node (the director calls it at the end of each frame).
void destroyBuriedNodes();

}  // namespace engine
