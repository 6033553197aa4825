#pragma once
// Every way from one screen to a screen of another folder, in one place: app/Routes.cpp is the
// only file that includes the scene headers of every folder. Each route is the `createScene`
// call its scene class is known by.
#include <memory>

namespace engine {
class Scene;
}

namespace routes {

/// `createScene(level)` of a play scene.
using LevelScene = std::unique_ptr<engine::Scene> (*)(int level);
/// `GameSence516::createScene(id, isNew)`.
using QuizScene = std::unique_ptr<engine::Scene> (*)(int id, bool isNew);

/// `MenuSence::createScene()`.
std::unique_ptr<engine::Scene> menu();
/// `GateSence::createScene(itemNo, changeBgMusic)`: the family list.
std::unique_ptr<engine::Scene> families(int itemNo, bool changeBgMusic);

// What a level icon opens: null outside the family's levels.
LevelScene instrument(int level);
LevelScene babyChallenge(int level);
LevelScene hamster(int level);
QuizScene quiz();

// Back from a play scene to its family's level select.
std::unique_ptr<engine::Scene> instrumentSelect(int page);
std::unique_ptr<engine::Scene> babySelect(int page, bool changeMusic);
std::unique_ptr<engine::Scene> quizSelect(int page, bool changeMusic);
std::unique_ptr<engine::Scene> hamsterSelect(int page, bool changeMusic);

}  // namespace routes
