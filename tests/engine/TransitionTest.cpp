// Scene replacement: both scenes run during a transition, no input reaches them, and the
// outgoing scene is destroyed with everything it owns when the transition ends.
#include <gtest/gtest.h>

#include "BareDirector.h"
#include "EngineTestSupport.h"
#include "engine/Actions.h"
#include "engine/EventLog.h"
#include <nlohmann/json.hpp>

using namespace engine;
using namespace enginetest;
using K = InputEvent::Kind;

namespace {
// A scene of counted nodes, one ticking, one acting, one listening.
struct CountedScene {
    // A test moves this pointer into the director, while the counters stay behind and can still be
    // read after the scene has been destroyed.
    std::unique_ptr<Scene> scene;
    int ticks = 0, acts = 0, touches = 0;
    // The callbacks below capture this object's address, so it must not move and must outlive
    // every frame its scene runs. That is why the tests keep it behind a unique_ptr.
    explicit CountedScene(const char* name) {
        NamedLayer* layer;
        scene = sceneWithLayer(name, &layer);
        // Ten nodes make each living scene worth ten in CountedNode::alive, so the count tells how
        // many scenes exist.
        for (int i = 0; i < 10; ++i) layer->add(std::make_unique<CountedNode>());
        layer->schedule("tick", 0.1f, [this](float) { ++ticks; });
        layer->run(act::repeatForever(act::sequence({act::delay(0.05f), act::callback([this] { ++acts; })})));
        auto l = std::make_unique<TouchListener>();
        // The comma expression counts the touch and then returns true, whatever the count.
        l->began = [this](const Touch&) { return ++touches, true; };
        layer->setTouchListener(std::move(l));
    }
};
}  // namespace

TEST(Transition, OutgoingSceneRunsUntilTheEndThenIsDestroyedAndInputWaits) {
    const int before = CountedNode::alive;
    BareDirector d;
    std::vector<std::string> scenes;
    EventLog log;
    // Each scene event becomes one string, layer/transition/duration. A duration of 1.0 prints as
    // "1.000000" and is cut to "1.0".
    log.addObserver([&](const Json& e) {
        if (e["type"] == "scene")
            scenes.push_back(e["layer"].get<std::string>() + "/" + e["transition"].get<std::string>() + "/" +
                             std::to_string(e["duration"].get<double>()).substr(0, 3));
    });
    d.setEventLog(&log);
    auto first = std::make_unique<CountedScene>("First");
    auto second = std::make_unique<CountedScene>("Second");
    d.runWithScene(std::move(first->scene));
    // A frame lasts 1/40 s, so four frames make 0.1 s: one tick of the 0.1 s timer and two rounds
    // of the 0.05 s action.
    frames(d, 4);
    EXPECT_EQ(first->ticks, 1);
    d.replaceScene(std::move(second->scene), Transition::fade(1.0f));
    EXPECT_TRUE(d.isTransitioning());
    EXPECT_EQ(d.runningLayerName(), "Second");
    EXPECT_EQ(CountedNode::alive, before + 20);

    // Stops one frame short of the end, so the transition can be examined at 39/40. Each touch has
    // its own id and is sent before the frame that would deliver it.
    for (int i = 0; i < 39; ++i) {
        touch(d, K::TouchDown, i, 1, 1);
        d.stepFrame();
    }
    EXPECT_TRUE(d.isTransitioning());
    EXPECT_EQ(d.lastFrame().transition, TransitionKind::Fade);
    EXPECT_NEAR(d.lastFrame().progress, 39 / 40.0, 1e-6);
    d.stepFrame();  // the 40th frame ends the 1 s transition
    EXPECT_FALSE(d.isTransitioning());
    EXPECT_EQ(CountedNode::alive, before + 10);
    EXPECT_EQ(first->touches + second->touches, 0);
    // Both scenes ran all 40 frames of the transition.
    EXPECT_EQ(first->ticks, 1 + 10);
    EXPECT_EQ(second->ticks, 10);
    EXPECT_EQ(first->acts, 2 + 20);

    // The outgoing scene is gone, so its counters must stand still. If it still ran, the 40 frames
    // below would add 10 ticks and 20 acts.
    const int firstTicks = first->ticks, firstActs = first->acts;
    touch(d, K::TouchDown, 99, 1, 1);
    frames(d, 40);
    EXPECT_EQ(first->ticks, firstTicks);
    EXPECT_EQ(first->acts, firstActs);
    // Exactly one touch: the 39 sent during the transition were dropped, not held back and
    // delivered afterwards.
    EXPECT_EQ(second->touches, 1);
    EXPECT_EQ(scenes, (std::vector<std::string>{"First/none/0.0", "Second/fade/1.0"}));
}

TEST(Transition, ASecondReplaceDuringATransitionTakesOver) {
    const int before = CountedNode::alive;
    {
        // The inner block destroys the director before the last check, which then shows that the
        // scene it still held was freed too.
        BareDirector d;
        auto a = std::make_unique<CountedScene>("A");
        auto b = std::make_unique<CountedScene>("B");
        auto c = std::make_unique<CountedScene>("C");
        d.runWithScene(std::move(a->scene));
        d.replaceScene(std::move(b->scene), Transition::flipX(1.0f));
        // A quarter of the 40-frame flip, so the next replacement arrives while A and B are both
        // alive.
        frames(d, 10);
        // Asked from inside a frame, as a scene's handler would.
        d.runningScene()->run(act::callback([&] { d.replaceScene(std::move(c->scene), Transition::fadeDown(1.0f)); }));
        frames(d, 2);
        EXPECT_EQ(d.runningLayerName(), "C");
        EXPECT_TRUE(d.isTransitioning());
        EXPECT_EQ(CountedNode::alive, before + 20);  // A is gone, B is leaving
        // The second transition began within the last two frames and lasts 40, so this is enough
        // to finish it.
        frames(d, 40);
        EXPECT_FALSE(d.isTransitioning());
        EXPECT_EQ(CountedNode::alive, before + 10);
        const int bTicks = b->ticks;
        // Eight frames are 0.2 s, time for two ticks if B were still scheduled.
        frames(d, 8);
        EXPECT_EQ(b->ticks, bTicks);
    }
    EXPECT_EQ(CountedNode::alive, before);
}

TEST(Transition, AnImmediateReplaceFromAHandlerDropsTheRestOfThatFramesInput) {
    BareDirector d;
    auto a = std::make_unique<CountedScene>("A");
    auto b = std::make_unique<CountedScene>("B");
    d.runWithScene(std::move(a->scene));
    auto l = std::make_unique<TouchListener>();
    // Kept as a raw pointer because the handler empties b->scene, and the check at the end needs
    // the address.
    Scene* incoming = b->scene.get();
    l->began = [&](const Touch&) {
        // The test makes the handler call replaceScene once at most: after the move b->scene is
        // null, and a later touch skips the call.
        if (b->scene) d.replaceScene(std::move(b->scene));
        return true;
    };
    d.runningScene()->add(Node::create(), 5)->setTouchListener(std::move(l));
    // Both touches are queued before one frame, so the first replaces the scene while the second
    // is still waiting.
    touch(d, K::TouchDown, 1, 1, 1);
    touch(d, K::TouchDown, 2, 1, 1);
    d.stepFrame();
    EXPECT_EQ(d.runningScene(), incoming);
    EXPECT_EQ(a->touches, 0);  // the layer below never heard touch 1 or 2
    // The second touch must not pass to the incoming scene either, although that scene is already
    // the running one.
    EXPECT_EQ(b->touches, 0);
}
