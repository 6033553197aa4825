#pragma once
// A headless run on the real asset pack with a fresh data directory: scenes are driven with
// queued touches and keys on the deterministic clock and checked through the node tree, the
// event log and the settings store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestDriver.h"
#include "app/GameUtil.h"
#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Label.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/RuntimeTestSupport.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/backend/Headless.h"
#include <nlohmann/json.hpp>

class SelectTest : public ::testing::Test {
public:
    /// The settings live in a fresh folder under `dataRoot`.
    explicit SelectTest(const std::string& dataRoot = "/tmp") : dataDir_(dataRoot) {}

    void SetUp() override {
        engine::RuntimeConfig config;
                config.width = width;
        config.height = height;
        config.assetsDir = PLAYROOM_ASSETS;
        config.language = language;
        config.dataDir = dataDir_.path() + "/data";
        runtime_ = std::make_unique<engine::Runtime>(config, engine::makeHeadlessBackend());
        runtime_->events().addObserver([this](const engine::Json& e) { events_.push_back(e); });
        GameUtil::isSoundOpen = true;
    }

    void TearDown() override { runtime_.reset(); }

    /// Shows `scene` at once (the first scene, or a replacement without transition) and runs
    /// one frame.
    void start(std::unique_ptr<engine::Scene> scene) {
        ASSERT_TRUE(scene);
        if (engine::director().runningScene())
            engine::director().replaceScene(std::move(scene));
        else
            engine::director().runWithScene(std::move(scene));
        frames(1);
    }

    void frames(int n) { testdriver::frames(engine::director(), n); }
    /// Lets a 1 s transition finish.
    void settle() { frames(45); }

    /// Queues one event of touch `id` for the next frame; events queued together share it.
    void queueTouch(engine::InputEvent::Kind kind, engine::Vec2 p, int id = 1) {
        testdriver::touch(engine::director(), kind, id, p);
    }
    void touch(engine::InputEvent::Kind kind, engine::Vec2 p, int id = 1) {
        queueTouch(kind, p, id);
        frames(1);
    }
    void tap(engine::Vec2 p) { testdriver::tap(engine::director(), p, 1); }
    void tap(const engine::Node* node) {
        ASSERT_TRUE(node);
        tap(centre(node));
    }
    /// Down at `from`, a few moves, up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        touch(engine::InputEvent::Kind::TouchDown, from);
        for (int i = 1; i <= 4; ++i)
            touch(engine::InputEvent::Kind::TouchMove, from + (to - from) * (float(i) / 4));
        touch(engine::InputEvent::Kind::TouchUp, to);
    }
    void backKey() {
        testdriver::key(engine::director(), engine::keys::back);
        frames(1);
    }

    /// Centre of a node's box in scene coordinates.
    static engine::Vec2 centre(const engine::Node* node) { return testdriver::centre(node); }
    /// Window point at (px, py) percent.
    engine::Vec2 at(float px, float py) const { return {width / 100.f * px, height / 100.f * py}; }

    /// The running scene's layer of class L (null if it is another).
    template <class L>
    L* layer() const {
        engine::Scene* s = engine::director().runningScene();
        if (!s) return nullptr;
        for (const auto& child : s->children())
            if (auto* l = dynamic_cast<L*>(child.get())) return l;
        return nullptr;
    }

    /// Every node of the running scene in tree order.
    static std::vector<const engine::Node*> nodes() {
        std::vector<const engine::Node*> out;
        if (auto* s = engine::director().runningScene()) collect(s, out);
        return out;
    }
    static std::vector<const engine::Node*> withTexture(const std::string& texture) {
        std::vector<const engine::Node*> out;
        for (const auto* n : nodes())
            if (n->dumpTexture() == texture) out.push_back(n);
        return out;
    }
    static const engine::Node* firstWithTexture(const std::string& texture) {
        auto all = withTexture(texture);
        return all.empty() ? nullptr : all.front();
    }
    /// Texts of the labels, in tree order.
    static std::vector<std::string> labelTexts() {
        std::vector<std::string> out;
        for (const auto* n : nodes())
            if (dynamic_cast<const engine::Label*>(n)) out.push_back(n->dumpText());
        return out;
    }

    /// Events of `type` logged since `from` (an index into the log).
    std::vector<engine::Json> eventsOf(const std::string& type, size_t from = 0) const {
        return testdriver::eventsOf(events_, type, from);
    }
    /// Names of the sound effects played since `from`.
    std::vector<std::string> soundsSince(size_t from) const { return testdriver::soundsSince(events_, from); }
    size_t mark() const { return events_.size(); }

    /// After a level icon was touched: with its play scene in the build (`wired`), a click and
    /// `layer` coming in through split columns; without it, nothing at all.
    void expectPlayScene(size_t from, bool wired, const std::string& layer) {
        const auto scenes = eventsOf("scene", from);
        const auto sounds = soundsSince(from);
        if (!wired) {
            EXPECT_TRUE(scenes.empty());
            EXPECT_TRUE(sounds.empty());
            return;
        }
        expectSceneChange(from, layer, "split-cols");
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front(), "ef_btn.mp3");
        settle();
    }
    /// Exactly one scene replacement since `from`: `layer` through a 1 s `transition` (the
    /// event log's name of it).
    void expectSceneChange(size_t from, const std::string& layer, const std::string& transition) {
        const auto scenes = eventsOf("scene", from);
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["layer"], layer);
        EXPECT_EQ(scenes[0]["transition"], transition);
        EXPECT_EQ(scenes[0]["duration"], 1.0);
    }

    int width = 800, height = 480;
    std::string language;  ///< the pack's folder of localized files ("" for English)

private:
    static void collect(const engine::Node* n, std::vector<const engine::Node*>& out) {
        out.push_back(n);
        for (const auto& c : n->children()) collect(c.get(), out);
    }

    enginetest::TempDir dataDir_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<engine::Json> events_;
};
