// Sequences and repeats. Time left over when a step ends flows into the next step, so an
// instant step costs no time and steps end exactly where their durations say.
#include <algorithm>

#include "actions/TimedAction.h"
#include "engine/Actions.h"

namespace engine {

namespace {

/// Runs `a` for `dt`, counting into `elapsed`; returns the time past its end once it is done,
/// -1 while it still runs.
int64_t runChild(Action& a, int64_t dt, int64_t& elapsed) {
    // With 90000 of 100000 microseconds done, a step of 16000 brings `elapsed` to 106000 and
    // returns 6000. A finished action is stopped here, so callers must not stop it again.
    a.step(dt);
    elapsed += dt;
    if (!a.isDone()) return -1;
    a.stop();
    return std::max<int64_t>(0, elapsed - a.durationMicros());
}

int64_t totalOf(const std::vector<ActionPtr>& steps) {
    int64_t total = 0;
    for (auto& s : steps) total = addDurations(total, s->durationMicros());
    return total;
}

class Sequence : public Action {
public:
    // The base class is initialised first, so the total is taken before the steps are moved away.
    explicit Sequence(std::vector<ActionPtr> steps) : Action(totalOf(steps)), steps_(std::move(steps)) {}
    ActionPtr clone() const override {
        std::vector<ActionPtr> copy;
        for (auto& s : steps_) copy.push_back(s->clone());
        return std::make_shared<Sequence>(std::move(copy));
    }
    ActionPtr reverse() const override {
        std::vector<ActionPtr> back;
        // Both the order and each step are reversed: A, B becomes reversed B, reversed A.
        for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) back.push_back((*it)->reverse());
        return std::make_shared<Sequence>(std::move(back));
    }
    void start(Node* target) override {
        Action::start(target);
        // Only resets the state. Each child is started in `step` when its turn comes, so it begins
        // from what the previous one left behind.
        index_ = 0;
        childStarted_ = false;
        stepped_ = false;
    }
    void step(int64_t dt) override {
        stepped_ = true;
        int64_t remaining = dt;
        while (target_ && index_ < steps_.size()) {
            Action& child = *steps_[index_];
            if (!childStarted_) {
                child.start(target_);
                childStarted_ = true;
                childElapsed_ = 0;
            }
            const int64_t left = runChild(child, remaining, childElapsed_);
            if (left < 0 || !target_) return;  // still running, or stopped from inside
            remaining = left;
            ++index_;
            childStarted_ = false;
        }
    }
    // Even an empty sequence needs one step before it counts as done.
    bool isDone() const override { return stepped_ && index_ >= steps_.size(); }
    void stop() override {
        // Only the current child can be running: earlier ones were stopped by runChild and later
        // ones have not started.
        if (childStarted_ && index_ < steps_.size()) steps_[index_]->stop();
        childStarted_ = false;
        Action::stop();
    }

private:
    std::vector<ActionPtr> steps_;
    size_t index_ = 0;
    bool childStarted_ = false, stepped_ = false;
    int64_t childElapsed_ = 0;
};

/// `times` < 0 repeats forever.
class Repeat : public Action {
public:
    Repeat(ActionPtr inner, int times)
        : Action(times < 0 ? kForeverMicros
                           : std::min(kForeverMicros, inner->durationMicros() * std::max(0, times))),
          inner_(std::move(inner)), times_(times) {}
    ActionPtr clone() const override { return std::make_shared<Repeat>(inner_->clone(), times_); }
    ActionPtr reverse() const override { return std::make_shared<Repeat>(inner_->reverse(), times_); }
    void start(Node* target) override {
        Action::start(target);
        done_ = 0;
        stepped_ = false;
        // With zero repeats the inner action is never started, and the first step finishes the
        // whole.
        if (times_ != 0) startCycle();
    }
    void step(int64_t dt) override {
        stepped_ = true;
        int64_t remaining = dt;
        while (target_ && !finished()) {
            const int64_t left = runChild(*inner_, remaining, innerElapsed_);
            if (left < 0 || !target_) return;
            ++done_;
            // Time left over is not lost: an enclosing action works it out from the total
            // duration. Two repeats of 100000 given 250000 leave 50000.
            if (finished()) return;
            startCycle();
            // An inner action that takes no time runs one cycle a frame when repeated forever.
            if (inner_->durationMicros() <= 0 && times_ < 0) return;
            remaining = left;
        }
    }
    bool isDone() const override { return stepped_ && finished(); }
    void stop() override {
        // Between runChild stopping the inner action and the next cycle its target is null, so it
        // is not stopped twice.
        if (!finished() && inner_->target()) inner_->stop();
        Action::stop();
    }

private:
    // A negative count never finishes.
    bool finished() const { return times_ >= 0 && done_ >= times_; }
    void startCycle() {
        inner_->start(target_);
        innerElapsed_ = 0;
    }
    ActionPtr inner_;
    int times_;
    int done_ = 0;
    bool stepped_ = false;
    int64_t innerElapsed_ = 0;
};

}  // namespace

namespace act {
ActionPtr sequence(std::vector<ActionPtr> steps) {
    std::vector<ActionPtr> own;
    // Cloning gives each step its own progress, so a caller may reuse an action or list it twice.
    // Null steps are dropped.
    for (auto& s : steps)
        if (s) own.push_back(s->clone());
    return std::make_shared<Sequence>(std::move(own));
}
ActionPtr repeatForever(ActionPtr inner) {
    // A null action becomes an empty sequence, so callers always get a usable action that ends on
    // its first step.
    return inner ? std::make_shared<Repeat>(inner->clone(), -1) : sequence({});
}
ActionPtr repeat(ActionPtr inner, int times) {
    // Negative counts become 0 here, since Repeat would take them as forever.
    return inner ? std::make_shared<Repeat>(inner->clone(), std::max(0, times)) : sequence({});
}
}  // namespace act

}  // namespace engine
