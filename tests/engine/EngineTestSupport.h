#pragma once
// Small helpers for driving a bare director frame by frame.
#include <functional>
#include <memory>

#include "TestDriver.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace enginetest {

/// A node that counts its live instances (to see when a scene's nodes are really destroyed).
class CountedNode : public engine::Node {
public:
    static inline int alive = 0;
    CountedNode() { ++alive; }
    ~CountedNode() override { --alive; }
};

/// A layer with a class name, so the director logs and reports it.
class NamedLayer : public engine::Layer {
public:
    explicit NamedLayer(const char* name) : name_(name) {}
    const char* className() const override { return name_; }

private:
    const char* name_;
};

inline std::unique_ptr<engine::Scene> sceneWithLayer(const char* name, NamedLayer** out = nullptr) {
    auto scene = engine::Scene::create();
    auto* layer = scene->add(std::make_unique<NamedLayer>(name));
    if (out) *out = layer;
    return scene;
}

/// A node with a content size at a position (anchor at its centre, like sprites).
inline std::unique_ptr<engine::Node> box(float x, float y, float w, float h) {
    auto n = engine::Node::create();
    n->setContentSize({w, h});
    n->setAnchor({0.5f, 0.5f});
    n->setPosition(x, y);
    return n;
}

using testdriver::frames;
using testdriver::key;
using testdriver::touch;

/// A touch listener whose began answers `claim` and which reports each phase to `log`.
inline std::unique_ptr<engine::TouchListener> recordingListener(
    bool claim, std::function<void(char phase, const engine::Touch&)> log, bool swallow = false) {
    auto l = std::make_unique<engine::TouchListener>();
    l->began = [=](const engine::Touch& t) {
        log('b', t);
        return claim;
    };
    l->moved = [=](const engine::Touch& t) { log('m', t); };
    l->ended = [=](const engine::Touch& t) { log('e', t); };
    l->cancelled = [=](const engine::Touch& t) { log('c', t); };
    l->swallow = swallow;
    return l;
}

}  // namespace enginetest
