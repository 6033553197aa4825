#pragma once
// A child (or a cat) on the screen: taps anywhere or on what is drawn, drags, several fingers
// at once, long presses, fingers left down across a scene change, back keys, typing, and the
// app sent to the background. Every choice comes from one seeded generator, so a run is
// repeated exactly from its seed.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "GameWorld.h"

namespace soak {

class Monkey {
public:
    explicit Monkey(uint64_t seed) : rng_(seed) {}

    /// One gesture on the running game (a few frames to a second and a half).
    void play(GameWorld& world);
    /// Lifts every finger still down (before the harness navigates).
    void liftAll(GameWorld& world);

    /// Gestures played, by kind.
    const std::map<std::string, long>& counts() const { return counts_; }
    /// Touches that landed on an exit control and were moved away (see awayFromExits).
    long exitsAvoided() const { return exitsAvoided_; }
    /// Touch events (down, move, up, cancel) and back keys sent so far.
    long inputs() const { return inputs_; }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    engine::Vec2 anywhere(const GameWorld& world);
    /// The centre of a drawn node (buttons are small; random points rarely find them).
    engine::Vec2 onSomething(const GameWorld& world);
    engine::Vec2 point(const GameWorld& world);
    /// Exit controls end the game, which the harness then relaunches. Most touches on them are
    /// moved elsewhere, so the rest of the menu gets its share; one in kExitShare goes through.
    engine::Vec2 awayFromExits(const GameWorld& world, engine::Vec2 p);
    std::string someText();

    void down(GameWorld& world, int id, engine::Vec2 p);
    void move(GameWorld& world, int id, engine::Vec2 p);
    void up(GameWorld& world, int id, engine::Vec2 p);

    void tap(GameWorld& world);
    void drag(GameWorld& world);
    void fingers(GameWorld& world);
    void longPress(GameWorld& world);
    void back(GameWorld& world);
    void type(GameWorld& world);
    void appSwitch(GameWorld& world);

    std::mt19937_64 rng_;
    std::map<int, engine::Vec2> held_;  ///< fingers down, by touch id
    std::map<std::string, long> counts_;
    long exitsAvoided_ = 0;
    long inputs_ = 0;
};

}  // namespace soak
