#pragma once
// A headless run of the game's menus on the deterministic clock, with a fresh data directory,
// the real asset pack and the event log kept in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/EventLog.h"
#include "engine/Runtime.h"
#include "engine/RuntimeTestSupport.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include <nlohmann/json.hpp>

class MenuWorld {
public:
    struct Options {
        int width = 800, height = 480;
        std::string feedbackUrl = "http://127.0.0.1:9";
        std::string policyUrl = "https://policy.test";
        std::string hostClass = "test/HostActivity";
        /// Settings directory to reuse (a later start of the same install); kept afterwards.
        std::string dataDir;
    };
    explicit MenuWorld(Options options);
    MenuWorld() : MenuWorld(Options{}) {}
    ~MenuWorld();

    engine::Runtime& runtime() { return *runtime_; }
    /// Runs `scene` as the first scene and steps one frame.
    void start(std::unique_ptr<engine::Scene> scene);
    void frames(int n);
    void wait(double seconds);
    /// Touch down and up at a window point, one frame each.
    void tap(engine::Vec2 p);
    /// Tap at the centre of a node's box.
    void tap(const engine::Node* node);
    void backKey();
    void type(const std::string& utf8);
    void backspace();

    /// The running scene's layer.
    engine::Node* layer() const;
    std::string layerName() const;
    /// First node (depth first, in the running scene) with this texture file, or null.
    engine::Node* byTexture(const std::string& file) const;
    /// Every direct child of the layer whose texture name starts with `prefix`.
    std::vector<engine::Node*> childrenWithTexturePrefix(const std::string& prefix) const;
    /// First node with this tag, or null.
    engine::Node* byTag(int tag) const;

    const std::vector<engine::Json>& events() const { return events_; }
    std::vector<engine::Json> eventsOf(const std::string& type) const;
    int settingInt(const std::string& key, int def) const;

private:
    std::unique_ptr<enginetest::TempDir> ownDir_;  // unless a data directory was given
    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<engine::Json> events_;
};
