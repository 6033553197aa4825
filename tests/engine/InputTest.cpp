// Touch and key dispatch: top-most first, claims, swallowing, several touches at once.
#include <gtest/gtest.h>

#include "BareDirector.h"
#include "EngineTestSupport.h"

using namespace engine;
using namespace enginetest;
using K = InputEvent::Kind;

namespace {
// Drives touches and keys through a BareDirector and checks who hears them, in what order. A Stage
// runs an empty scene, and its listener() adds nodes that write what they hear into one shared
// log. A test builds its nodes, sends events, steps a frame, then compares the whole log, so order
// and absence are checked together. The listeners capture the Stage's address, so a Stage must
// stay where it is while its nodes live.
struct Stage {
    BareDirector d;
    std::string log;
    Stage() { d.runWithScene(Scene::create()); }
    Node* listener(const char* name, int z, bool claim, bool swallow = false, Node* parent = nullptr) {
        Node* n = (parent ? parent : d.runningScene())->add(Node::create(), z);
        // An entry is name, phase letter, touch id and a space: "high" hearing touch 1 begin adds
        // "highb1 ".
        n->setTouchListener(recordingListener(
            claim, [this, name](char phase, const Touch& t) { log += std::string(name) + phase + std::to_string(t.id) + " "; },
            swallow));
        return n;
    }
};
}  // namespace

TEST(Input, TouchesAreOfferedTopMostFirst) {
    Stage s;
    Node* low = s.listener("low", -1, false);
    s.listener("mid", 0, false);
    s.listener("high", 2, false);
    s.listener("child", 0, false, false, low);  // drawn above low, below the others
    touch(s.d, K::TouchDown, 1, 5, 5);
    s.d.stepFrame();
    // No listener claims, so the offer runs down through all four. The child's z of 0 counts only
    // among low's own children, which is why it comes after mid although both have 0.
    EXPECT_EQ(s.log, "highb1 midb1 childb1 lowb1 ");
}

TEST(Input, AClaimedTouchFollowsItsClaimersAndSwallowingHidesItBelow) {
    Stage s;
    s.listener("below", 0, true);
    s.listener("claims", 1, true);
    touch(s.d, K::TouchDown, 1, 5, 5);
    touch(s.d, K::TouchMove, 1, 6, 6);
    touch(s.d, K::TouchUp, 1, 7, 7);
    s.d.stepFrame();
    // A claim without swallowing leaves the touch on offer below, so both nodes follow it, with
    // the higher one first in each phase.
    EXPECT_EQ(s.log, "claimsb1 belowb1 claimsm1 belowm1 claimse1 belowe1 ");

    Stage t;
    t.listener("below", 0, true);
    t.listener("swallows", 1, true, true);
    touch(t.d, K::TouchDown, 1, 5, 5);
    touch(t.d, K::TouchUp, 1, 5, 5);
    t.d.stepFrame();
    // The node below would have claimed too, but it never hears the beginning, and so not the end
    // either.
    EXPECT_EQ(t.log, "swallowsb1 swallowse1 ");
}

TEST(Input, AListenerThatDoesNotClaimHearsNothingMoreOfThatTouch) {
    Stage s;
    s.listener("no", 0, false);
    touch(s.d, K::TouchDown, 1, 5, 5);
    touch(s.d, K::TouchMove, 1, 6, 6);
    touch(s.d, K::TouchCancel, 1, 6, 6);
    s.d.stepFrame();
    EXPECT_EQ(s.log, "nob1 ");
}

TEST(Input, SeveralTouchIdsAtOnceKeepTheirOwnClaimsAndStartPoints) {
    Stage s;
    Vec2 start2;
    Node* n = s.d.runningScene()->add(Node::create());
    n->setTouchListener(recordingListener(true, [&](char phase, const Touch& t) {
        s.log += std::string(1, phase) + std::to_string(t.id) + " ";
        if (phase == 'e' && t.id == 2) start2 = t.startLocation;
    }));
    // Touch 1 begins a frame before touch 2 and ends after it, so the two overlap across frames.
    touch(s.d, K::TouchDown, 1, 10, 10);
    s.d.stepFrame();
    touch(s.d, K::TouchDown, 2, 50, 60);
    s.d.stepFrame();
    touch(s.d, K::TouchMove, 1, 12, 12);
    touch(s.d, K::TouchUp, 2, 55, 65);
    touch(s.d, K::TouchUp, 1, 12, 12);
    touch(s.d, K::TouchUp, 3, 0, 0);  // never began: nobody hears it
    s.d.stepFrame();
    EXPECT_EQ(s.log, "b1 b2 m1 e2 e1 ");
    // Touch 2 is released at (55, 65), yet its start is still (50, 60), untouched by the later
    // positions of either finger.
    EXPECT_EQ(start2, Vec2(50, 60));
}

TEST(Input, ARemovedClaimerHearsNoMore) {
    Stage s;
    Node* n = s.listener("n", 0, true);
    touch(s.d, K::TouchDown, 1, 5, 5);
    s.d.stepFrame();
    n->removeFromParent();
    s.d.stepFrame();  // destroyed at the end of this frame
    // The release arrives when its claimer is already destroyed, so the claim must not lead to a
    // dead node.
    touch(s.d, K::TouchUp, 1, 5, 5);
    s.d.stepFrame();
    EXPECT_EQ(s.log, "nb1 ");
}

TEST(Input, KeyReleaseReachesEveryKeyListenerAndTextGoesToTheTextHandler) {
    Stage s;
    std::vector<std::string> heard;
    for (const char* name : {"a", "b"}) {
        Node* n = s.d.runningScene()->add(Node::create());
        auto l = std::make_unique<KeyListener>();
        l->released = [&heard, name](int code) { heard.push_back(std::string(name) + std::to_string(code)); };
        n->setKeyListener(std::move(l));
    }
    std::string typed;
    // A backspace carries no text here, so it is written as "<" to show its place after "hi".
    s.d.setTextHandler([&](const InputEvent& e) { typed += e.kind == K::Backspace ? "<" : e.text; });
    key(s.d, keys::back);
    InputEvent text{K::Text};
    text.text = "hi";
    s.d.queueInput(text);
    s.d.queueInput(InputEvent{K::Backspace});
    s.d.stepFrame();
    // Both nodes have the same z, and the one added later hears the key first. The 6 is the code
    // of keys::back.
    EXPECT_EQ(heard, (std::vector<std::string>{"b6", "a6"}));
    EXPECT_EQ(typed, "hi<");
}
