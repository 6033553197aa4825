#pragma once
// The scene-class face of a baby challenge: its own static level number `id`, `createScene`
// and `create`, and the fresh copy the play-again button opens. `Base` is BabyChallenge or a
// family of challenges built on it (BalloonGridChallenge).
#include <memory>

#include "app/SceneHelpers.h"
#include "games/baby/BabyChallenge.h"

template <class Self, class Base = BabyChallenge>
class ChallengeScene : public Base {
public:
    /// The level this challenge was opened as (1 to 16); picks the page back goes to.
    static inline int id = 1;

    static std::unique_ptr<engine::Scene> createScene(int level) {
        id = level;
        return engine::sceneWith(create());
    }
    static std::unique_ptr<Self> create() { return scene::createLayer<Self>(); }

protected:
    using Base::Base;

    int level() const override { return id; }
    std::unique_ptr<engine::Scene> freshScene() const override {
        return engine::sceneWith(create());
    }
};
