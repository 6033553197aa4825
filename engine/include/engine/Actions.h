#pragma once
// Timed actions. Durations are seconds of engine time; time is counted in integer microseconds
// so that sequences of frame-sized steps end exactly where they should.
//
// Each step adds the frame interval before updating, so an action of duration d started at
// frame N finishes at frame N + d / interval. Instant actions take effect on their first step.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"
#include "engine/Types.h"

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;
    /// Fresh copy with no progress.
    virtual std::shared_ptr<Action> clone() const = 0;
    /// The opposite action (scale-by 1/k, move-by −d, fade-in for fade-out, frames backwards).
    /// Actions without an opposite return a clone.
    virtual std::shared_ptr<Action> reverse() const = 0;

    /// Called once before the first step.
    virtual void start(Node* target);
    /// Advances by dtMicros; returns nothing. isDone() tells when it ended.
    virtual void step(int64_t dtMicros) = 0;
    virtual bool isDone() const = 0;
    /// Called when the action is stopped or removed (also after it is done).
    virtual void stop();

    int64_t durationMicros() const { return duration_; }
    Node* target() const { return target_; }

protected:
    explicit Action(int64_t durationMicros = 0) : duration_(durationMicros) {}
    int64_t duration_;
    Node* target_ = nullptr;

private:
    friend class Node;
    bool bound_ = false;  ///< already run on a node: running it again runs a copy
};

using ActionPtr = std::shared_ptr<Action>;

/// A frame animation: textures shown in turn, `delay` seconds each.
struct Animation {
    std::vector<SpriteFramePtr> frames;
    float delay = 0.1f;
    bool restoreOriginalFrame = false;
    /// Loads each file through the texture cache (missing files are skipped with a
    /// `missing-asset` event).
    static Animation fromFiles(const std::vector<std::string>& files, float delay,
                               bool restoreOriginalFrame);
};

int64_t toMicros(double seconds);

namespace act {
ActionPtr scaleBy(float duration, float sx, float sy);
ActionPtr rotateBy(float duration, float degrees);
ActionPtr moveTo(float duration, Vec2 to);
ActionPtr moveBy(float duration, Vec2 delta);
ActionPtr fadeOut(float duration);
ActionPtr fadeIn(float duration);
/// Toggles visibility `times` times within `duration`, restoring the original visibility.
ActionPtr blink(float duration, int times);
ActionPtr delay(float duration);
ActionPtr hide();
ActionPtr show();
/// Removes the target from its parent (destroyed at the end of the frame).
ActionPtr removeSelf();
ActionPtr callback(std::function<void(Node*)> fn);
ActionPtr callback(std::function<void()> fn);
/// Composites hold copies of their steps, so one step object may appear in several of them.
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr repeatForever(ActionPtr inner);
ActionPtr repeat(ActionPtr inner, int times);
ActionPtr animate(const Animation& animation);
}  // namespace act

}  // namespace engine
