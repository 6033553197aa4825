// Frame animations over real decoded images, and the shared animation helpers scenes use.
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "app/SceneHelpers.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

using namespace engine;
using namespace enginetest;

namespace {
// f1.png .. f3.png of sides 4, 6, 8: a sprite's size tells which frame it shows.
struct AnimStage : RuntimeFixture {
    Layer* layer;
    AnimStage() {
        for (int i = 1; i <= 3; ++i) writeSolidPng(assets + "f" + std::to_string(i) + ".png", 2 + 2 * i, 2 + 2 * i, 9, 9, 9);
        auto scene = Scene::create();
        layer = scene->add(std::make_unique<Layer>());
        director().runWithScene(std::move(scene));
    }
    std::string sizes(Sprite* s, int frameCount) {
        std::string out;
        for (int i = 0; i < frameCount; ++i) {
            director().stepFrame();
            out += std::to_string(int(s->contentSize().width));
        }
        return out;
    }
};
}  // namespace

TEST(Animation, FramesChangeOnTheirDelayAndRestoreWhenAsked) {
    AnimStage st;
    const auto anim = Animation::fromFiles({"f1.png", "f2.png", "nope.png", "f3.png"}, 0.1f, false);
    ASSERT_EQ(anim.frames.size(), 3u);  // the missing file is skipped
    Sprite* s = st.layer->add(Sprite::create("f1.png"));
    s->run(act::animate(anim));
    EXPECT_EQ(st.sizes(s, 14), "44466668888888");
    Animation restoring = anim;
    restoring.restoreOriginalFrame = true;
    s->setTexture("f2.png");
    s->run(act::animate(restoring));
    EXPECT_EQ(st.sizes(s, 13), "4446666888866");
    s->run(act::animate(anim)->reverse());
    EXPECT_EQ(st.sizes(s, 5), "88866");
}

TEST(Animation, RunAnimOnceRemovesItsSpriteAndRepeatForeverKeepsIt) {
    AnimStage st;
    Sprite* once = scene::runAnimOnce(st.layer, "f", 3, 50, 50, 1, 0.1f);
    Sprite* forever = scene::runAnimRepeatForever(st.layer, "f", 3, 25, 25, 1, 0.1f);
    EXPECT_EQ(once->zOrder(), 3);
    EXPECT_NEAR(once->position().x, 400, 1e-3);
    EXPECT_NEAR(once->position().y, 240, 1e-3);
    EXPECT_EQ(st.layer->children().size(), 2u);
    // Each round shows every frame for 0.1 s and ends on the restored first frame.
    EXPECT_EQ(st.sizes(forever, 12), "444666688884");
    EXPECT_EQ(st.layer->children().size(), 1u);
    EXPECT_EQ(st.layer->children().front().get(), forever);
    EXPECT_EQ(st.sizes(forever, 12), "444666688884");
}
