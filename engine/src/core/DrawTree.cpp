#include "core/DirectorImpl.h"
#include "engine/Draw.h"

namespace engine {

namespace {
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
