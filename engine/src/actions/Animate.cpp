// Frame animations on sprites.
#include "actions/TimedAction.h"
#include "core/NodeContext.h"
#include "engine/Actions.h"
#include "engine/Texture.h"
#include "engine/Sprite.h"

namespace engine {

Animation Animation::fromFiles(const std::vector<std::string>& files, float delay,
                               bool restoreOriginalFrame) {
    Animation anim;
    anim.delay = delay;
    anim.restoreOriginalFrame = restoreOriginalFrame;
    // A file that gives no texture is left out, which also makes the animation shorter by one
    // delay.
    for (const auto& f : files)
        if (TexturePtr t = nodeContext().textures().load(f)) anim.frames.push_back(SpriteFrame::whole(std::move(t)));
    return anim;
}

namespace {

class Animate : public TimedAction {
public:
    // Four frames at 0.1 s last 400000 microseconds. The base class reads `anim` before it is
    // moved, and `frameMicros_` reads the member, which must therefore stay declared ahead of it.
    explicit Animate(Animation anim)
        : TimedAction(toMicros(anim.delay) * int64_t(anim.frames.size())), anim_(std::move(anim)),
          frameMicros_(toMicros(anim_.delay)) {}
    ActionPtr clone() const override { return std::make_shared<Animate>(anim_); }
    ActionPtr reverse() const override {
        Animation back = anim_;
        std::reverse(back.frames.begin(), back.frames.end());
        return std::make_shared<Animate>(std::move(back));
    }
    void stop() override {
        // Runs before the base class clears the target. The original frame is missing if the
        // sprite had no texture at the start.
        if (sprite_ && target_ && anim_.restoreOriginalFrame && original_) sprite_->setFrame(original_);
        sprite_ = nullptr;
        TimedAction::stop();
    }

private:
    void begin() override {
        // On a target that is not a sprite the action shows nothing but still takes its time.
        sprite_ = dynamic_cast<Sprite*>(target_);
        // No frame has this index, so the first update sets one.
        shown_ = -1;
        original_ = nullptr;
        if (sprite_ && sprite_->texture())
            original_ = std::make_shared<SpriteFrame>(SpriteFrame{sprite_->texture(), sprite_->textureRect()});
    }
    void update(double) override {
        if (!sprite_ || anim_.frames.empty()) return;
        const int64_t n = int64_t(anim_.frames.size());
        // At the end 400000 / 100000 gives 4, one past the last of four frames, hence the limit.
        // Without a delay the last frame is shown at once.
        const int64_t index = frameMicros_ > 0 ? std::min(n - 1, elapsed_ / frameMicros_) : n - 1;
        if (index == shown_) return;
        shown_ = index;
        sprite_->setFrame(anim_.frames[size_t(index)]);
    }
    Animation anim_;
    int64_t frameMicros_;
    Sprite* sprite_ = nullptr;
    SpriteFramePtr original_;
    int64_t shown_ = -1;
};

}  // namespace

namespace act {
ActionPtr animate(const Animation& animation) { return std::make_shared<Animate>(animation); }
}  // namespace act

}  // namespace engine
