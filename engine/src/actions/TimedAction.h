#pragma once
// Base of every action with a duration (instant actions have duration 0). Time is counted in
// integer microseconds; each step adds dt before the action updates.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Actions.h"

namespace engine {

/// Duration of actions that never end; small enough that sums of them cannot overflow.
inline constexpr int64_t kForeverMicros = std::numeric_limits<int64_t>::max() / 4;

inline int64_t addDurations(int64_t a, int64_t b) { return std::min(kForeverMicros, a + b); }

class TimedAction : public Action {
public:
    void start(Node* target) override {
        Action::start(target);
        elapsed_ = 0;
        stepped_ = false;
        begin();
    }
    void step(int64_t dtMicros) override {
        if (!target_) return;
        stepped_ = true;
        elapsed_ = std::min(duration_, elapsed_ + dtMicros);
        update(duration_ <= 0 ? 1.0 : double(elapsed_) / double(duration_));
    }
    bool isDone() const override { return stepped_ && elapsed_ >= duration_; }

protected:
    explicit TimedAction(int64_t durationMicros) : Action(std::max<int64_t>(0, durationMicros)) {}
    /// Captures the target's start values.
    virtual void begin() {}
    /// Applies progress t in [0, 1]; the target is set.
    virtual void update(double t) = 0;
    int64_t elapsed_ = 0;
    bool stepped_ = false;
};

}  // namespace engine
