// Interval schedules count engine time in integer microseconds, so they never drift.
#include <gtest/gtest.h>

#include "BareDirector.h"
#include "EngineTestSupport.h"

using namespace engine;
using namespace enginetest;

// Runs schedules on a BareDirector whose frames last 1/40 s and counts how often their callbacks
// fire. Frames are the only clock, so expected counts follow from arithmetic: 0.1 s is 4 frames,
// and 40,000 frames are 1000 s, giving 10,000 tenths. Callbacks may unschedule themselves, and
// nodes tick only inside the running scene.
TEST(Schedule, IntervalsNeverDriftOverAThousandSeconds) {
    BareDirector d;  // 1/40 s frames
    d.runWithScene(Scene::create());
    Node* n = d.runningScene()->add(Node::create());
    int tenths = 0, seconds = 0;
    std::vector<uint64_t> firstTenths;
    n->schedule("tick", 0.1f, [&](float) {
        if (++tenths <= 3) firstTenths.push_back(d.frameCount());
    });
    n->schedule("second", 1.0f, [&](float) { ++seconds; });
    frames(d, 40 * 1000);
    EXPECT_EQ(tenths, 10000);
    EXPECT_EQ(seconds, 1000);
    EXPECT_EQ(firstTenths, (std::vector<uint64_t>{4, 8, 12}));  // every 4th frame
}

TEST(Schedule, PerFrameUpdateGetsTheIntervalAndStopsWhenUnscheduled) {
    BareDirector d;
    d.runWithScene(Scene::create());
    Node* n = d.runningScene()->add(Node::create());
    int calls = 0;
    float lastDt = 0;
    n->scheduleUpdate([&](float dt) {
        lastDt = dt;
        // The update removes itself during its fifth call, so the other five of the ten frames
        // must pass it by.
        if (++calls == 5) n->unscheduleUpdate();
    });
    frames(d, 10);
    EXPECT_EQ(calls, 5);
    EXPECT_FLOAT_EQ(lastDt, 0.025f);
}

TEST(Schedule, KeyReplacesAndUnscheduleStopsWithinTheCallback) {
    BareDirector d;
    d.runWithScene(Scene::create());
    Node* n = d.runningScene()->add(Node::create());
    int a = 0, b = 0;
    n->schedule("k", 0.1f, [&](float) { ++a; });
    n->schedule("k", 0.1f, [&](float) {
        if (++b == 2) n->unschedule("k");
    });
    // Forty frames are one second, room for ten firings. A count of 2 therefore shows that the
    // callback stopped itself, and a count of 0 that the second schedule took the first one's
    // place.
    frames(d, 40);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(n->isScheduled("k"));
}

TEST(Schedule, NodesOutsideTheRunningSceneDoNotTick) {
    BareDirector d;
    d.runWithScene(Scene::create());
    auto detached = Node::create();
    int ticks = 0;
    detached->schedule("k", 0.025f, [&](float) { ++ticks; });
    frames(d, 10);
    EXPECT_EQ(ticks, 0);
    Node* n = d.runningScene()->add(std::move(detached));
    frames(d, 4);
    // The interval is exactly one frame, so four frames give four ticks. The ten frames spent
    // detached are not made up for.
    EXPECT_EQ(ticks, 4);
    n->removeFromParent();
    frames(d, 4);
    EXPECT_EQ(ticks, 4);
}

TEST(Schedule, AStoppedLoopRunsNoFramesAndTimeStands) {
    BareDirector d;
    d.runWithScene(Scene::create());
    int ticks = 0;
    d.runningScene()->schedule("k", 0.025f, [&](float) { ++ticks; });
    d.stopAnimation();
    frames(d, 10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(d.frameCount(), 0u);
    d.startAnimation();
    frames(d, 2);
    EXPECT_EQ(ticks, 2);
    // Two frames of 0.025 s make 0.05 s. The ten steps while stopped added nothing to the time.
    EXPECT_DOUBLE_EQ(d.time(), 0.05);
}
