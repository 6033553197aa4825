// Transforms and bounding boxes, including rotated and nested nodes.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

using namespace engine;
using namespace enginetest;

namespace {
// Rotated boxes go through float sines and cosines, so the sides are compared within a small
// tolerance.
void expectRect(Rect r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}
}  // namespace

TEST(Geometry, BoundingBoxesOfScaledAndRotatedNodes) {
    struct Case {
        float sx, sy, rotation;
        Rect box;  // of a 100 x 40 node centred on (200, 100)
    };
    // The expected boxes are upright ones around the turned node, and the scale applies before the
    // rotation. In the last row the 100 x 40 node becomes 200 x 40 and then, turned, 40 wide and
    // 200 high, which puts its corner at (200 - 20, 100 - 100).
    const Case cases[] = {
        {1, 1, 0, {150, 80, 100, 40}},
        {2, 0.5f, 0, {100, 90, 200, 20}},
        {1, 1, 90, {180, 50, 40, 100}},
        {1, 1, -90, {180, 50, 40, 100}},
        {1, 1, 180, {150, 80, 100, 40}},
        // 45 degrees: half-diagonals (50 + 20) / sqrt 2 each way
        {1, 1, 45, {200 - 49.4975f, 100 - 49.4975f, 98.995f, 98.995f}},
        {2, 1, 90, {180, 0, 40, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << "x" << c.sy << " @" << c.rotation);
        auto n = box(200, 100, 100, 40);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        expectRect(n->boundingBox(), c.box.origin.x, c.box.origin.y, c.box.size.width, c.box.size.height);
    }
}

TEST(Geometry, RotationIsClockwiseOnScreen) {
    auto n = Node::create();
    n->setContentSize({10, 10});
    n->setRotation(90);
    // The content's right edge (10, 0) turns to point down.
    Vec2 p = n->localTransform().apply({10, 0});
    // The y axis points up, so down on the screen is negative y.
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST(Geometry, SceneBoxesComposeParentsAndPointsRoundTrip) {
    auto root = Node::create();
    root->setPosition(100, 50);
    root->setScale(2);
    Node* child = root->add(box(10, 10, 20, 10));
    child->setRotation(90);
    // In the parent's space the 20 x 10 box turns into 10 x 20 around (10, 10), so its corner is
    // (5, 0). The scene box then doubles that and moves it by (100, 50): 100 + 2 * 5 = 110, 50 + 0
    // = 50, with a size of 20 x 40.
    expectRect(child->boundingBox(), 5, 0, 10, 20);
    expectRect(child->sceneBoundingBox(), 110, 50, 20, 40);
    const Vec2 scenePoint{117, 63};
    // Going into the child's space and back passes through both nodes' scale, rotation and
    // position, so an inverse applied in the wrong order would miss the point.
    const Vec2 back = child->toSceneSpace(child->toNodeSpace(scenePoint));
    EXPECT_NEAR(back.x, scenePoint.x, 1e-3);
    EXPECT_NEAR(back.y, scenePoint.y, 1e-3);
}

TEST(Geometry, ChildrenAreOrderedByZThenArrival) {
    auto root = Node::create();
    Node* a = root->add(Node::create(), 1);
    Node* b = root->add(Node::create(), -1);
    Node* c = root->add(Node::create(), 1);
    Node* d = root->add(Node::create(), 0);
    std::vector<Node*> order;
    for (auto& ch : root->children()) order.push_back(ch.get());
    // Lower z comes first. The first and third nodes share z 1 and keep the order in which they
    // were added.
    EXPECT_EQ(order, (std::vector<Node*>{b, d, a, c}));
    b->setZOrder(5);
    // A changed z shows in the list at once, without a frame being run.
    EXPECT_EQ(root->children().back().get(), b);
}
