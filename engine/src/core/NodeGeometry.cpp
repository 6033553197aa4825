// Transforms: local = translate(position) . rotate(clockwise) . scale . translate(-anchor point).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Node.h"

namespace engine {

namespace {
// Finds the upright rectangle around the four transformed corners. Rotation or a negative scale
// can make any corner the extreme one, so all are compared: a 10 by 20 size turned by 90 degrees
// gives a 20 by 10 box.
Rect boxOf(const Affine& t, Size s) {
    const Vec2 p[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({s.width, s.height}),
                       t.apply({0, s.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Affine Node::localTransform() const {
    float cosr = 1, sinr = 0;
    if (rotation_ != 0) {
        const double rad = double(rotation_) * std::numbers::pi / 180.0;
        cosr = float(std::cos(rad));
        sinr = float(std::sin(rad));
    }
    Affine t;
    t.a = cosr * scaleX_;
    // At 90 degrees and scale 1 this is -1, so a step along x becomes a step down y, which is
    // clockwise with y pointing up.
    t.b = -sinr * scaleX_;
    t.c = sinr * scaleY_;
    t.d = cosr * scaleY_;
    const Size size = contentSize();
    const float ax = anchor_.x * size.width, ay = anchor_.y * size.height;
    // Chosen so that the anchor point lands exactly on position_. Unrotated, with scale 2, width
    // 100, anchor 0.5 and position 300, tx is 300 - 2 * 50 = 200.
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::sceneTransform() const {
    Affine t = localTransform();
    // The order matters: the node's own transform applies first, then each ancestor's, up to and
    // including the root's.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->localTransform());
    return t;
}

Rect Node::boundingBox() const { return boxOf(localTransform(), contentSize()); }
Rect Node::sceneBoundingBox() const { return boxOf(sceneTransform(), contentSize()); }
Vec2 Node::toNodeSpace(Vec2 scenePoint) const { return sceneTransform().inverse().apply(scenePoint); }
Vec2 Node::toSceneSpace(Vec2 nodePoint) const { return sceneTransform().apply(nodePoint); }

}  // namespace engine
