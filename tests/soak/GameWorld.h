#pragma once
// The whole game in this process, as the headless runner starts it: a Runtime on the real asset
// pack, a fresh data directory, the desktop host for the consent answer and a development
// feedback server on 127.0.0.1. When the game ends itself (the menu's exit button or back key,
// the consent refusal) it is launched again on the same data directory, as a user would.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/HttpOptions.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/RuntimeTestSupport.h"

class LocalFeedbackServer;

namespace soak {

struct WorldOptions {
    unsigned seed = 1;  ///< the runner's --seed: it fixes every draw of the game's generator
    std::string assetsDir = PLAYROOM_ASSETS;
    std::string dataDir;      ///< "" for a fresh temporary directory
    std::string feedbackUrl;  ///< "" for a development feedback server on 127.0.0.1
    engine::HttpOptions http;
    /// Also sees every event of every launch.
    std::function<void(const engine::Json&)> onEvent;
};

class GameWorld {
public:
    explicit GameWorld(WorldOptions options);
    explicit GameWorld(unsigned seed) : GameWorld(seeded(seed)) {}
    ~GameWorld();

    engine::Runtime& runtime() { return *runtime_; }
    engine::Application& app() { return *app_; }
    const std::string& dataDir() const { return dataDir_; }

    /// Steps up to `n` frames; stops early when the game has ended.
    void frames(int n);
    /// Lets a running transition finish (and the frame after it).
    void settle();
    void queue(const engine::InputEvent& e) { runtime_->director().queueInput(e); }
    bool ended() const { return runtime_->director().hasEnded(); }
    /// A fresh launch on the same data directory when the game has ended; runs the loading
    /// scene into the menu. True when it relaunched.
    bool relaunchIfEnded();

    /// Frames stepped over every launch, and that as simulated seconds.
    long totalFrames() const { return totalFrames_; }
    double simulatedSeconds() const { return double(totalFrames_) * 0.025; }
    int launches() const { return launches_; }
    /// Event-log events of every launch, by type, and the asset names logged missing.
    const std::map<std::string, long>& eventCounts() const { return eventCounts_; }
    const std::set<std::string>& missingAssets() const { return missingAssets_; }

    /// Class name of the running scene's layer.
    std::string layer() const { return runtime_->director().runningLayerName(); }
    /// The running scene's first layer of class L, or null.
    template <class L>
    L* layerOf() const {
        engine::Scene* s = runtime_->director().runningScene();
        if (!s) return nullptr;
        for (const auto& child : s->children())
            if (auto* l = dynamic_cast<L*>(child.get())) return l;
        return nullptr;
    }
    /// Every node of the running scene that is drawn (itself and its parents visible).
    std::vector<const engine::Node*> visibleNodes() const;
    /// First drawn node showing `texture`, or null.
    const engine::Node* visibleWithTexture(const std::string& texture) const;
    /// Every node (drawn or not) showing `texture`.
    std::vector<const engine::Node*> withTexture(const std::string& texture) const;

    void touch(engine::InputEvent::Kind kind, int id, engine::Vec2 p);
    void tap(engine::Vec2 p);
    void tap(const engine::Node* node);
    void backKey();
    void drag(engine::Vec2 from, engine::Vec2 to, int steps);
    engine::Size window() const { return runtime_->director().windowSize(); }

    static engine::Vec2 centre(const engine::Node* node);

private:
    static WorldOptions seeded(unsigned seed) {
        WorldOptions o;
        o.seed = seed;
        return o;
    }
    void launch();

    WorldOptions options_;
    enginetest::TempDir dir_;
    std::string dataDir_;
    std::unique_ptr<LocalFeedbackServer> feedback_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::Application> app_;
    long totalFrames_ = 0;
    int launches_ = 0;
    std::map<std::string, long> eventCounts_;
    std::set<std::string> missingAssets_;
};

}  // namespace soak
