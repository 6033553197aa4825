// Timed actions on the frame clock: when they start, how long they take, what reverse does,
// and that removal stops them.
#include <gtest/gtest.h>

#include <cmath>

#include "BareDirector.h"
#include "EngineTestSupport.h"
#include "engine/Actions.h"

using namespace engine;
using namespace enginetest;

namespace {
// A running scene with one 10 x 10 node centred on (100, 100). The scene owns the node, so the
// pointer is good only until the end of a frame in which the node has been removed.
struct Stage {
    BareDirector d;
    Node* node;
    Stage() {
        d.runWithScene(Scene::create());
        node = d.runningScene()->add(box(100, 100, 10, 10));
    }
};
}  // namespace

TEST(Action, InstantHeadOfASequenceStartedInATouchHandlerActsOnTheNextFrame) {
    Stage s;
    int counter = 0;
    auto l = std::make_unique<TouchListener>();
    l->began = [&](const Touch&) {
        // The node starts the sequence in the middle of a frame. If its instant steps ran at once,
        // the node would already be hidden when that frame ends.
        s.node->run(act::sequence({act::hide(), act::callback([&] { ++counter; })}));
        return true;
    };
    s.d.runningScene()->setTouchListener(std::move(l));
    touch(s.d, InputEvent::Kind::TouchDown, 1, 100, 100);
    s.d.stepFrame();  // the touch is handled in this frame
    EXPECT_TRUE(s.node->isVisible());
    EXPECT_EQ(counter, 0);
    s.d.stepFrame();  // hide and call-back together, one frame later
    EXPECT_FALSE(s.node->isVisible());
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(s.node->runningActionCount(), 0u);
}

TEST(Action, StepsOfASequenceEndExactlyOnTheirFrames) {
    Stage s;
    std::vector<uint64_t> at;
    auto mark = [&] { at.push_back(s.d.frameCount()); };
    s.node->run(act::sequence({act::delay(0.1f), act::callback(mark), act::moveBy(0.05f, {10, 0}),
                               act::callback(mark), act::callback(mark)}));
    frames(s.d, 10);
    // A frame lasts 0.025 s, so the delay ends on frame 4 and the move, two frames long, on frame
    // 6. The instant call-backs take no frame of their own, which is why both of the last two land
    // on 6.
    EXPECT_EQ(at, (std::vector<uint64_t>{4, 6, 6}));
    EXPECT_FLOAT_EQ(s.node->position().x, 110);
}

TEST(Action, ReverseUndoesTheAction) {
    struct Case {
        const char* name;
        ActionPtr forward;
        std::function<float(Node*)> read;
        // The value read when the forward action ends, and the one read when its reverse ends.
        float after, back;
    };
    const Case cases[] = {
        {"scaleBy", act::scaleBy(0.05f, 1.2f, 1.2f), [](Node* n) { return n->scaleX(); }, 1.2f, 1.0f},
        {"moveBy", act::moveBy(0.1f, {30, 0}), [](Node* n) { return n->position().x; }, 130, 100},
        {"rotateBy", act::rotateBy(0.9f, 180), [](Node* n) { return n->rotation(); }, 180, 0},
        {"fadeOut", act::fadeOut(0.05f), [](Node* n) { return float(n->opacity()); }, 0, 255},
        {"fadeIn", act::fadeIn(0.05f), [](Node* n) { return float(n->opacity()); }, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        // A new node is fully opaque, so a fade-in would have nothing to show, and its reverse
        // ends at 0, which has to be the starting value too.
        if (std::string(c.name) == "fadeIn") s.node->setOpacity(0);
        // One frame is 25000 microseconds. The durations above are whole numbers of frames: 0.05 s
        // is 2 and 0.9 s is 36.
        const int framesEach = int(c.forward->durationMicros() / 25000);
        // The reverse is made before anything has run, so it has to follow from the action's own
        // parameters and not from where the node ends up.
        s.node->run(act::sequence({c.forward, c.forward->reverse()}));
        frames(s.d, framesEach);
        EXPECT_NEAR(c.read(s.node), c.after, 1e-3);
        frames(s.d, framesEach);
        EXPECT_NEAR(c.read(s.node), c.back, 1e-3);
        EXPECT_EQ(s.node->runningActionCount(), 0u);
    }
}

TEST(Action, RepeatForeverKeepsItsPeriod) {
    Stage s;
    // Each half takes 0.6 s, which is 24 frames, so a cycle is 48. Over 50 cycles, a frame lost at
    // each restart or a scale that does not return exactly to its start would add up and show
    // here.
    auto grow = act::scaleBy(0.6f, 1.1f, 1.1f);
    s.node->run(act::repeatForever(act::sequence({grow, grow->reverse()})));
    for (int cycle = 0; cycle < 50; ++cycle) frames(s.d, 48);  // 1.2 s a cycle
    EXPECT_NEAR(s.node->scaleX(), 1.0f, 1e-4);
    // Half a cycle further on, the scale must be at its peak.
    frames(s.d, 24);
    EXPECT_NEAR(s.node->scaleX(), 1.1f, 1e-4);
    EXPECT_EQ(s.node->runningActionCount(), 1u);
}

TEST(Action, BlinkTogglesAndRestoresVisibility) {
    Stage s;
    s.node->run(act::blink(1.0f, 2));
    std::string seen;
    for (int i = 0; i < 40; ++i) {
        s.d.stepFrame();
        seen += s.node->isVisible() ? 'v' : '-';
    }
    // Two blinks in 40 frames give 20 to each, hidden for the first half and visible for the
    // second. Frame 20 falls at 0.5 s, where the second blink begins, so it is hidden again and
    // only nine visible frames come before it.
    EXPECT_EQ(seen.substr(0, 20), "----------vvvvvvvvv-");
    EXPECT_TRUE(s.node->isVisible());  // restored when it ends
}

TEST(Action, RemovingANodeStopsItsActionsAndRemoveSelfEndsTheSequence) {
    Stage s;
    int calls = 0;
    s.node->run(act::sequence({act::removeSelf(), act::callback([&] { ++calls; })}));
    Node* other = s.d.runningScene()->add(box(0, 0, 1, 1));
    // The delay is one frame long, so this call-back runs once in every frame for as long as the
    // node stays in the scene.
    other->run(act::repeatForever(act::sequence({act::delay(0.025f), act::callback([&] { ++calls; })})));
    s.d.stepFrame();
    EXPECT_EQ(s.d.runningScene()->children().size(), 1u);  // only `other` is left
    EXPECT_EQ(calls, 1);  // other's first call; the removed node's call-back never ran
    other->removeFromParent();
    // A removed node is destroyed when a frame ends, so this read has to come before the frames
    // below are run.
    EXPECT_EQ(other->runningActionCount(), 0u);
    frames(s.d, 5);
    EXPECT_EQ(calls, 1);
}

TEST(Action, StopAllActionsFromInsideACallbackEndsTheRestOfTheSequence) {
    Stage s;
    // The call-back stops the very sequence that is running it. The hide after it is instant and
    // would otherwise follow in the same frame, so the sequence must notice that it was stopped
    // before taking its next step.
    s.node->run(act::sequence({act::callback([&](Node* n) { n->stopAllActions(); }), act::hide()}));
    frames(s.d, 3);
    EXPECT_TRUE(s.node->isVisible());
}

TEST(Action, TheSameActionRunOnTwoNodesRunsAsTwoCopies) {
    Stage s;
    Node* second = s.d.runningScene()->add(box(0, 0, 1, 1));
    // A single action object is handed to both nodes. If they shared its progress, each frame
    // would advance it twice and the nodes would not both end 10 further on after two frames.
    auto move = act::moveBy(0.05f, {10, 0});
    s.node->run(move);
    second->run(move);
    frames(s.d, 2);
    EXPECT_FLOAT_EQ(s.node->position().x, 110);
    EXPECT_FLOAT_EQ(second->position().x, 10);
}

TEST(Action, RemovedNodeStaysValidUntilTheFrameEnds) {
    Stage s;
    auto* counted = s.d.runningScene()->add(std::make_unique<CountedNode>());
    // Counted after the node was added, so it includes that node.
    const int before = CountedNode::alive;
    bool readAfterRemoval = false;
    // The update runs in every frame. Clearing the pointer makes it act once and keeps it from
    // touching the node after its destruction.
    s.d.runningScene()->scheduleUpdate([&](float) {
        if (counted) {
            counted->removeFromParent();
            // Removal takes effect at once for the tree, as the parent is gone, but the object
            // still lives, so code further up the call stack can finish with it.
            readAfterRemoval = counted->parent() == nullptr && CountedNode::alive == before;
            counted = nullptr;
        }
    });
    s.d.stepFrame();
    EXPECT_TRUE(readAfterRemoval);
    EXPECT_EQ(CountedNode::alive, before - 1);  // gone at the end of that frame
}
