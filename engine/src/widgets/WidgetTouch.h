#pragma once
// Hit rules shared by the widgets: a widget answers a touch only while it and all its
// ancestors are visible, and only inside its box in scene coordinates.
#include "engine/Node.h"

namespace engine {

inline bool shownInTree(const Node& n) {
    for (const Node* p = &n; p; p = p->parent())
        if (!p->isVisible()) return false;
    return true;
}

inline bool hits(const Node& n, Vec2 scenePoint) {
    return n.isRunning() && shownInTree(n) && n.sceneBoundingBox().contains(scenePoint);
}

}  // namespace engine
