#pragma once
// Plays a baby challenge the way a child does, on the headless clock over the real asset pack
// with a fixed seed: open it as a level, touch, press back, and count the challenge's 0.1 s
// ticks (every 4th frame from its creation at 40 frames a second).
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "TestDriver.h"
#include "app/GameUtil.h"
#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Files.h"
#include "engine/RuntimeTestSupport.h"
#include "games/baby/BabyChallenge.h"

namespace babytest {

inline constexpr unsigned kSeed = 582;
/// The timer label's red; otherwise it is black.
inline constexpr engine::Color3B kRed{244, 39, 68};

/// What the timer label shows after a tick since the start touch.
struct Shown {
    int tick;
    const char* text;
    bool red;
};

/// Centre of a node's box in scene coordinates.
using testdriver::centre;

class BabyTest : public ::testing::Test {
protected:
    void SetUp() override { restart(kSeed); }
    void TearDown() override {
        expectNoMissingAssets();
        GameUtil::isEffectOpen = true;
        GameUtil::isSoundOpen = true;
    }

    /// A fresh runtime whose scenes seed rand() from `seed` (plus whole engine seconds).
    void restart(unsigned seed) {
        if (world_) expectNoMissingAssets();
        world_.reset();
        world_ = std::make_unique<enginetest::RuntimeFixture>(
            enginetest::RuntimeFixture::Pack{PLAYROOM_ASSETS, seed, width, height});
        engine::texts().loadPlist(engine::files().fullPath("strings.plist"));
        GameUtil::isEffectOpen = true;
        GameUtil::isSoundOpen = true;
    }

    /// Opens challenge class C as `level` (its createScene) as the running scene. No frame
    /// runs yet.
    template <class C>
    C* open(int level) {
        return static_cast<C*>(show(C::createScene(level)));
    }
    /// Shows a scene made by a `createScene`; returns its challenge layer (null if it has none).
    BabyChallenge* show(std::unique_ptr<engine::Scene> scene) {
        created_ = engine::director().frameCount();
        startFrame_ = 0;
        EXPECT_TRUE(scene);
        if (!scene) return nullptr;
        auto* layer = challengeIn(scene.get());
        engine::director().runWithScene(std::move(scene));
        return layer;
    }
    /// The seed the challenge opened now will draw with: srand(seed) reproduces its layout.
    unsigned seedNow() const { return engine::director().randomSeedNow(); }

    void frames(int n) { testdriver::frames(engine::director(), n); }
    /// Touch down and up at a window point within one frame.
    void tap(engine::Vec2 p) {
        queueTouch(engine::InputEvent::Kind::TouchDown, p);
        queueTouch(engine::InputEvent::Kind::TouchUp, p);
        step();
    }
    void tap(const engine::Node* node) {
        ASSERT_TRUE(node);
        tap(centre(node));
    }
    /// Several taps, one after the other, within one frame.
    void tapsInOneFrame(const std::vector<engine::Vec2>& points) {
        for (engine::Vec2 p : points) {
            queueTouch(engine::InputEvent::Kind::TouchDown, p);
            queueTouch(engine::InputEvent::Kind::TouchUp, p);
        }
        step();
    }
    /// The start touch, on an empty place; remembers its frame for ticksSinceStart.
    void startTouch() { tap(at(30, 97)); }
    void backKey() {
        testdriver::key(engine::director(), engine::keys::back);
        step();
    }

    /// Ticks run since the start touch, the one in its own frame included.
    int ticksSinceStart() const {
        if (!startFrame_) return 0;
        const auto now = engine::director().frameCount();
        return int(tickCountUpTo(now) - tickCountUpTo(startFrame_ - 1));
    }
    /// Runs frames up to and including the frame of tick `n` after the start touch.
    void runToTick(int n) {
        ASSERT_GT(startFrame_, 0u) << "no start touch yet";
        while (ticksSinceStart() < n) frames(1);
    }
    /// Runs frames until the next tick has run; at least one frame.
    void nextTick() {
        const int n = ticksSinceStart();
        runToTick(n + 1);
    }
    /// True when the next frame runs a tick.
    bool tickComesNext() const { return (engine::director().frameCount() + 1 - created_) % 4 == 0; }
    /// Runs frames until the next frame is not a tick frame nor the one after it, so that a
    /// touch and its pop's call-back land between two ticks.
    void clearOfTicks() {
        while (tickComesNext() || (engine::director().frameCount() + 2 - created_) % 4 == 0)
            frames(1);
    }

    /// The running scene's challenge layer.
    static BabyChallenge* running() { return challengeIn(engine::director().runningScene()); }
    std::string timerText() const { return running()->timerLabel()->string(); }
    /// Runs to each tick in turn and checks the timer label there, with the challenge going on.
    void expectClock(std::initializer_list<Shown> shown) {
        for (const Shown& s : shown) {
            SCOPED_TRACE("tick " + std::to_string(s.tick));
            runToTick(s.tick);
            EXPECT_EQ(timerText(), s.text);
            EXPECT_EQ(running()->timerLabel()->textColor(), s.red ? kRed : engine::colors::black);
            EXPECT_FALSE(running()->isFinished());
        }
    }

    engine::Vec2 at(float px, float py) const {
        return {float(width) / 100 * px, float(height) / 100 * py};
    }

    /// Direct children of the running challenge with this texture, in tree order.
    static std::vector<engine::Node*> withTexture(const std::string& file) {
        std::vector<engine::Node*> out;
        if (BabyChallenge* layer = running())
            for (const auto& c : layer->children())
                if (c->dumpTexture() == file) out.push_back(c.get());
        return out;
    }

    size_t mark() const { return world_->events.size(); }
    std::vector<engine::Json> eventsSince(size_t from, const std::string& type) const {
        return testdriver::eventsOf(world_->events, type, from);
    }
    /// Sound effects played since `from`, in order.
    std::vector<std::string> soundsSince(size_t from) const { return testdriver::soundsSince(world_->events, from); }
    /// Types of the audio events since `from` ("sound:NAME" or "effects-stopped").
    std::vector<std::string> audioSince(size_t from) const {
        std::vector<std::string> out;
        for (size_t i = from; i < world_->events.size(); ++i) {
            const auto& e = world_->events[i];
            if (e["type"] == "sound") out.push_back("sound:" + e["name"].get<std::string>());
            if (e["type"] == "effects-stopped") out.push_back("effects-stopped");
        }
        return out;
    }

    int width = 800, height = 480;

private:
    /// Every picture, sound and font the challenges name is in the pack.
    void expectNoMissingAssets() const {
        for (const auto& e : eventsSince(0, "missing-asset")) ADD_FAILURE() << e.dump();
    }
    void queueTouch(engine::InputEvent::Kind kind, engine::Vec2 p) { testdriver::touch(engine::director(), kind, 1, p); }
    /// One frame; the first frame in which the challenge hears a touch after opening is the
    /// start touch's.
    void step() {
        BabyChallenge* before = running();
        const bool wasStarted = before && before->isStarted();
        frames(1);
        if (before && !wasStarted && before == running() && before->isStarted())
            startFrame_ = engine::director().frameCount();
    }
    /// Tick frames of the challenge (created_ + 4k, k >= 1) up to and including `frame`.
    uint64_t tickCountUpTo(uint64_t frame) const {
        return frame > created_ ? (frame - created_) / 4 : 0;
    }
    static BabyChallenge* challengeIn(engine::Scene* scene) {
        if (!scene) return nullptr;
        for (const auto& c : scene->children())
            if (auto* l = dynamic_cast<BabyChallenge*>(c.get())) return l;
        return nullptr;
    }

    std::unique_ptr<enginetest::RuntimeFixture> world_;
    uint64_t created_ = 0;
    uint64_t startFrame_ = 0;
};

}  // namespace babytest
