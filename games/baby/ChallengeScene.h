#pragma once
// The scene-class face of a baby challenge: its own static level number `id`, `createScene`
// and `create` (LevelScene), and the fresh copy the play-again button opens. `Base` is
// BabyChallenge or a family of challenges built on it (BalloonGridChallenge).
#include <memory>

#include "app/LevelScene.h"
#include "games/baby/BabyChallenge.h"

template <class Self, class Base = BabyChallenge>
class ChallengeScene : public LevelScene<Self, Base> {
protected:
    using LevelScene<Self, Base>::LevelScene;

    std::unique_ptr<engine::Scene> freshScene() const override {
        return engine::sceneWith(LevelScene<Self, Base>::create());
    }
};
