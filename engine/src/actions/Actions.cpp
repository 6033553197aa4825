// The actions that change one property of their target over time, and the instant ones.
#include "engine/Actions.h"

#include <cmath>

#include "actions/TimedAction.h"
#include "engine/Node.h"

namespace engine {

// Rounds to the nearest microsecond instead of truncating, because a float such as 0.7f widens to
// 0.69999999 and truncation would give 699999 rather than 700000.
int64_t toMicros(double seconds) { return std::llround(seconds * 1e6); }

void Action::start(Node* target) { target_ = target; }
// Once this has run the target is null, so an override that still needs the node must use it
// first, as Blink does.
void Action::stop() { target_ = nullptr; }

namespace {

// Does not clamp: a t outside 0..1 extrapolates past the end values.
float lerp(float a, float b, double t) { return float(a + (b - a) * t); }

// Multiplies the scale the node has when the action begins: from 0.5 with factor 3, halfway gives
// 0.5 + (1.5 - 0.5) * 0.5 = 1.0.
class ScaleBy : public TimedAction {
public:
    ScaleBy(int64_t d, float kx, float ky) : TimedAction(d), kx_(kx), ky_(ky) {}
    ActionPtr clone() const override { return std::make_shared<ScaleBy>(duration_, kx_, ky_); }
    ActionPtr reverse() const override {
        // The reciprocal undoes the scaling. A factor of 0 has no inverse, so it stays 0 and the
        // reverse also shrinks that axis to nothing.
        return std::make_shared<ScaleBy>(duration_, kx_ ? 1 / kx_ : 0, ky_ ? 1 / ky_ : 0);
    }

private:
    void begin() override { x0_ = target_->scaleX(), y0_ = target_->scaleY(); }
    void update(double t) override {
        target_->setScale(lerp(x0_, x0_ * kx_, t), lerp(y0_, y0_ * ky_, t));
    }
    float kx_, ky_, x0_ = 1, y0_ = 1;
};

class RotateBy : public TimedAction {
public:
    RotateBy(int64_t d, float deg) : TimedAction(d), deg_(deg) {}
    ActionPtr clone() const override { return std::make_shared<RotateBy>(duration_, deg_); }
    ActionPtr reverse() const override { return std::make_shared<RotateBy>(duration_, -deg_); }

private:
    void begin() override { r0_ = target_->rotation(); }
    // The angle is not wrapped: 350 turned by 20 ends at 370.
    void update(double t) override { target_->setRotation(lerp(r0_, r0_ + deg_, t)); }
    float deg_, r0_ = 0;
};

class MoveTo : public TimedAction {
public:
    MoveTo(int64_t d, Vec2 to) : TimedAction(d), to_(to) {}
    ActionPtr clone() const override { return std::make_shared<MoveTo>(duration_, to_); }
    // The target position alone does not say where the move came from, so the reverse is the same
    // move and does not lead back.
    ActionPtr reverse() const override { return clone(); }

private:
    void begin() override { p0_ = target_->position(); }
    void update(double t) override {
        target_->setPosition(lerp(p0_.x, to_.x, t), lerp(p0_.y, to_.y, t));
    }
    Vec2 to_, p0_;
};

class MoveBy : public TimedAction {
public:
    MoveBy(int64_t d, Vec2 delta) : TimedAction(d), delta_(delta) {}
    ActionPtr clone() const override { return std::make_shared<MoveBy>(duration_, delta_); }
    ActionPtr reverse() const override {
        return std::make_shared<MoveBy>(duration_, Vec2{-delta_.x, -delta_.y});
    }

private:
    void begin() override { p0_ = target_->position(); }
    void update(double t) override {
        // Each step is worked out from the starting position, not the current one, so rounding
        // does not build up, but a position set by other code during the move is overwritten.
        target_->setPosition(lerp(p0_.x, p0_.x + delta_.x, t), lerp(p0_.y, p0_.y + delta_.y, t));
    }
    Vec2 delta_, p0_;
};

/// Fade to an opacity; fade-out and fade-in are each other's reverse.
class Fade : public TimedAction {
public:
    // `reverseTo` is the opacity that reverse() fades to; reversing swaps the two, so reversing
    // twice gives the first fade again.
    Fade(int64_t d, uint8_t to, uint8_t reverseTo) : TimedAction(d), to_(to), reverseTo_(reverseTo) {}
    ActionPtr clone() const override { return std::make_shared<Fade>(duration_, to_, reverseTo_); }
    ActionPtr reverse() const override { return std::make_shared<Fade>(duration_, reverseTo_, to_); }

private:
    void begin() override { o0_ = target_->opacity(); }
    void update(double t) override {
        // The difference is signed, so fading down works: from 200 to 0 at t = 0.25 gives 150. The
        // cast relies on t staying within 0..1.
        target_->setOpacity(uint8_t(std::lround(o0_ + (int(to_) - int(o0_)) * t)));
    }
    uint8_t to_;
    uint8_t reverseTo_;
    uint8_t o0_ = 255;
};

/// Hidden in the first half of each of `times` slices; the original visibility comes back at
/// the end.
class Blink : public TimedAction {
public:
    // At least one blink, since update() divides by this count.
    Blink(int64_t d, int times) : TimedAction(d), times_(std::max(1, times)) {}
    ActionPtr clone() const override { return std::make_shared<Blink>(duration_, times_); }
    ActionPtr reverse() const override { return clone(); }
    // Puts the visibility back even when the blink is cut short; this must come before the base
    // stop, while the target is still set.
    void stop() override {
        if (target_) target_->setVisible(wasVisible_);
        TimedAction::stop();
    }

private:
    void begin() override { wasVisible_ = target_->isVisible(); }
    void update(double) override {
        const int64_t slice = duration_ / times_;
        // A duration shorter than `times` microseconds gives a slice of 0, which would make the
        // remainder below a division by zero.
        if (slice <= 0) return;
        // With 1000000 us and 4 blinks a slice is 250000: at 100000 the node is hidden, at 150000
        // shown. At an exact multiple the remainder is 0, which means hidden, so the final state
        // depends on stop().
        target_->setVisible((elapsed_ % slice) * 2 > slice);
    }
    int times_;
    bool wasVisible_ = true;
};

class Delay : public TimedAction {
public:
    explicit Delay(int64_t d) : TimedAction(d) {}
    ActionPtr clone() const override { return std::make_shared<Delay>(duration_); }
    ActionPtr reverse() const override { return clone(); }

private:
    void update(double) override {}
};

class SetVisible : public TimedAction {
public:
    explicit SetVisible(bool visible) : TimedAction(0), visible_(visible) {}
    ActionPtr clone() const override { return std::make_shared<SetVisible>(visible_); }
    // Gives the opposite visibility, not the one the node had before the action ran.
    ActionPtr reverse() const override { return std::make_shared<SetVisible>(!visible_); }

private:
    void update(double) override { target_->setVisible(visible_); }
    bool visible_;
};

class RemoveSelf : public TimedAction {
public:
    RemoveSelf() : TimedAction(0) {}
    ActionPtr clone() const override { return std::make_shared<RemoveSelf>(); }
    ActionPtr reverse() const override { return clone(); }

private:
    void update(double) override { target_->removeFromParent(); }
};

class CallFunc : public TimedAction {
public:
    explicit CallFunc(std::function<void(Node*)> fn) : TimedAction(0), fn_(std::move(fn)) {}
    ActionPtr clone() const override { return std::make_shared<CallFunc>(fn_); }
    ActionPtr reverse() const override { return clone(); }

private:
    void update(double) override {
        // Calling an empty std::function would throw, so an empty callback does nothing.
        if (fn_) fn_(target_);
    }
    std::function<void(Node*)> fn_;
};

}  // namespace

namespace act {
ActionPtr scaleBy(float d, float sx, float sy) { return std::make_shared<ScaleBy>(toMicros(d), sx, sy); }
ActionPtr rotateBy(float d, float degrees) { return std::make_shared<RotateBy>(toMicros(d), degrees); }
ActionPtr moveTo(float d, Vec2 to) { return std::make_shared<MoveTo>(toMicros(d), to); }
ActionPtr moveBy(float d, Vec2 delta) { return std::make_shared<MoveBy>(toMicros(d), delta); }
ActionPtr fadeOut(float d) { return std::make_shared<Fade>(toMicros(d), 0, 255); }
ActionPtr fadeIn(float d) { return std::make_shared<Fade>(toMicros(d), 255, 0); }
ActionPtr blink(float d, int times) { return std::make_shared<Blink>(toMicros(d), times); }
ActionPtr delay(float d) { return std::make_shared<Delay>(toMicros(d)); }
ActionPtr hide() { return std::make_shared<SetVisible>(false); }
ActionPtr show() { return std::make_shared<SetVisible>(true); }
ActionPtr removeSelf() { return std::make_shared<RemoveSelf>(); }
ActionPtr callback(std::function<void(Node*)> fn) { return std::make_shared<CallFunc>(std::move(fn)); }
ActionPtr callback(std::function<void()> fn) {
    // The wrapping lambda is never empty, so CallFunc's own check cannot notice an empty `fn`; it
    // has to be tested here as well.
    return std::make_shared<CallFunc>([fn = std::move(fn)](Node*) {
        if (fn) fn();
    });
}
}  // namespace act

}  // namespace engine
