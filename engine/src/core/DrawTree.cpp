/*
 * Turns a node tree into a flat draw list and tells which scene a transition shows at a given
 * progress. drawTree starts with a default Affine, and walk hands each node's combined transform
 * down to its children, so placement accumulates from the root.
 */
#include "core/DirectorImpl.h"
#include "engine/Draw.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Relies on the children being sorted by z: the first loop ends at the first child that isn't
// negative, and the second goes on from the same index. Children at -1, 0 and 2 give the order -1,
// node, 0, 2. A hidden node returns before its children, so its whole subtree is left out.
void walk(const Node* n, const Affine& parent, DrawList& out) {
    if (!n->isVisible()) return;
    const Affine t = n->localTransform().then(parent);
    const auto& kids = n->children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) walk(kids[i].get(), t, out);
    n->draw(out, t, n->opacity());
    for (; i < kids.size(); ++i) walk(kids[i].get(), t, out);
}
}  // namespace

void drawTree(const Node* root, DrawList& out) {
    if (root) walk(root, Affine{}, out);
}

namespace {
// The half a transition is in, where it shows one scene at a time; Both where it shows both.
enum class Shown { Outgoing, Incoming, Both };

Shown shownBy(TransitionKind kind, float progress) {
    const float p = std::clamp(progress, 0.f, 1.f);
    switch (kind) {
        case TransitionKind::None: return Shown::Incoming;
        case TransitionKind::Fade:
        case TransitionKind::RotoZoom: return p < 0.5f ? Shown::Outgoing : Shown::Incoming;
        case TransitionKind::FlipX:
        // The cosine changes sign at the halfway point: at p = 0.25 it is about 0.71 and the
        // outgoing scene shows, at 0.75 about -0.71 and the incoming one does.
        case TransitionKind::FlipY: return std::cos(3.14159265358979f * p) >= 0 ? Shown::Outgoing : Shown::Incoming;
        default: return Shown::Both;
    }
}
}  // namespace

bool transitionShowsOutgoing(TransitionKind kind, float progress) { return shownBy(kind, progress) != Shown::Incoming; }
bool transitionShowsIncoming(TransitionKind kind, float progress) { return shownBy(kind, progress) != Shown::Outgoing; }

const char* transitionName(TransitionKind kind) {
    switch (kind) {
        case TransitionKind::None: return "none";
        case TransitionKind::Fade: return "fade";
        case TransitionKind::FadeDown: return "fade-down";
        case TransitionKind::FadeTR: return "fade-tr";
        case TransitionKind::FlipX: return "flip-x";
        case TransitionKind::FlipY: return "flip-y";
        case TransitionKind::SlideInLeft: return "slide-in-left";
        case TransitionKind::SlideInRight: return "slide-in-right";
        case TransitionKind::SplitCols: return "split-cols";
        case TransitionKind::RotoZoom: return "roto-zoom";
    }
    return "none";
}

}  // namespace engine
