#pragma once
// The scene-class face of a play scene opened at a level: its own static `id`, `createScene`
// that stores the level there, and `create`. `Self` is the scene class; `Base` is the frame it
// plays on, which declares `virtual int level() const` (read for the page back goes to).
#include <memory>

#include "app/SceneHelpers.h"
#include "engine/Scene.h"

template <class Self, class Base>
class LevelScene : public Base {
public:
    static inline int id = 1;

    static std::unique_ptr<engine::Scene> createScene(int level) {
        id = level;
        return engine::sceneWith(create());
    }
    static std::unique_ptr<Self> create() { return scene::createLayer<Self>(); }

protected:
    using Base::Base;
    int level() const override { return id; }
};
