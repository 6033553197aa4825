#pragma once
// The instruments driven like the level selects (real asset pack, queued touches, the event
// log), on a 1000 x 600 window so that every placement shows its design-size scale.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "app/GameUtil.h"
#include "games/instruments/InstrumentLayer.h"
#include "select/SelectFixture.h"
#include "engine/Director.h"

class InstrumentTest : public SelectTest {
public:
    InstrumentTest() {
        width = 1000;
        height = 600;
    }
    void TearDown() override {
        GameUtil::isSoundOpen = GameUtil::isEffectOpen = true;
        SelectTest::TearDown();
    }

    /// The running instrument's playable objects, in creation order.
    const std::vector<engine::Sprite*>& objects() const {
        static const std::vector<engine::Sprite*> none;
        const auto* l = layer<InstrumentLayer>();
        return l ? l->objects() : none;
    }
    const engine::Sprite* object(int tag) const { return objects().at(size_t(tag - 1)); }

    // A finger: down, slide in small steps (one move a frame), up where it is.
    void down(engine::Vec2 p, int id = 1) {
        fingers_[id] = p;
        touch(engine::InputEvent::Kind::TouchDown, p, id);
    }
    void slideTo(engine::Vec2 to, int id = 1, float step = 3) {
        const engine::Vec2 from = fingers_[id];
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        const int n = std::max(1, int(std::ceil(length / step)));
        for (int i = 1; i <= n; ++i)
            touch(engine::InputEvent::Kind::TouchMove, from + (to - from) * (float(i) / float(n)), id);
        fingers_[id] = to;
    }
    void up(int id = 1) { touch(engine::InputEvent::Kind::TouchUp, fingers_[id], id); }

    /// prefix + n + ".mp3" for each n.
    static std::vector<std::string> notes(const std::string& prefix, std::initializer_list<int> ns) {
        std::vector<std::string> out;
        for (int n : ns) out.push_back(prefix + std::to_string(n) + ".mp3");
        return out;
    }

    /// Runs a few frames and expects the node's opacity to dip and come back to 255.
    void expectFlash(const engine::Node* node) {
        int lowest = 255;
        for (int i = 0; i < 4; ++i) {
            frames(1);
            lowest = std::min<int>(lowest, node->opacity());
        }
        EXPECT_LT(lowest, 255);
        frames(4);
        EXPECT_EQ(node->opacity(), 255);
    }
    /// Design-size scale w / 800 x kx, h / 480 x ky.
    void expectDesignScale(const engine::Node* node, float kx, float ky) const {
        EXPECT_FLOAT_EQ(node->scaleX(), float(width) / 800 * kx);
        EXPECT_FLOAT_EQ(node->scaleY(), float(height) / 480 * ky);
    }
    /// Window point of a bottom-up design point.
    engine::Vec2 design(float x, float y) const {
        return {float(width) / 800 * x, float(height) / 480 * y};
    }

private:
    std::map<int, engine::Vec2> fingers_;
};
