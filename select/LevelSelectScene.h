#pragma once
// The scene-class face of a level select, as app/LevelScene.h is for the play scenes: the
// class's own static page `curentPageNo`, `create`, and `sceneAt`, which every `createScene`
// ends with once it has stored what else it is given.
#include <memory>

#include "app/SceneHelpers.h"
#include "engine/Scene.h"
#include "select/LevelSelectLayer.h"

template <class Self>
class LevelSelectScene : public LevelSelectLayer {
public:
    static inline int curentPageNo = 1;
    static std::unique_ptr<Self> create() { return scene::createLayer<Self>(); }

protected:
    using LevelSelectLayer::LevelSelectLayer;
    static std::unique_ptr<engine::Scene> sceneAt(int page) {
        curentPageNo = page;
        return engine::sceneWith(create());
    }
};
