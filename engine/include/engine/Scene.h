#pragma once
#include <memory>

#include "engine/Node.h"

namespace engine {

/// Root of a screen. Content size is the window size.
class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    const char* typeName() const override { return "Scene"; }
};

/// A full-window node that scenes derive from. `className()` is what the event log and the
/// dump call the layer (e.g. "MenuSence").
class Layer : public Node {
public:
    Layer();
    /// Base initialisation; false means set-up failed.
    virtual bool init();
    virtual const char* className() const { return "Layer"; }
    const char* typeName() const override { return "Layer"; }
};

/// Wraps a layer made by `T::create()` into a new scene; null scene if the layer is null.
template <class L>
std::unique_ptr<Scene> sceneWith(std::unique_ptr<L> layer) {
    if (!layer) return nullptr;
    auto scene = Scene::create();
    scene->add(std::move(layer));
    return scene;
}

}  // namespace engine
