// The node layer finds its run through the installed node context: a Runtime's for its life,
// or one a test installs; with none, a node that needs one stops the process with a reason.
#include <gtest/gtest.h>

#include "BareDirector.h"
#include "RuntimeTestSupport.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;
using namespace enginetest;

TEST(NodeContext, NodesBelongToTheNewestRuntimeAndGoBackToTheOuterOneAfterIt) {
    RuntimeFixture outer(RuntimeFixture::Pack{PLAYROOM_ASSETS, 0, 800, 480});
    {
        RuntimeFixture inner(RuntimeFixture::Pack{PLAYROOM_ASSETS, 0, 1280, 720});
        EXPECT_EQ(Scene::create()->contentSize(), Size(1280, 720));
        auto ball = Sprite::create("ball.png");
        ASSERT_TRUE(ball->texture());
        EXPECT_EQ(inner.rt->textures().find("ball.png"), ball->texture());
        EXPECT_FALSE(outer.rt->textures().find("ball.png"));
    }
    EXPECT_EQ(Scene::create()->contentSize(), Size(800, 480));
    EXPECT_TRUE(Sprite::create("ball.png")->texture());
    EXPECT_TRUE(outer.rt->textures().find("ball.png"));
}

TEST(NodeContext, ATestsOwnContextServesScenesAndPicturesWithoutARuntime) {
    BareDirector d;
    d.setWindowSize({640, 360});
    EXPECT_EQ(Scene::create()->contentSize(), Size(640, 360));
    auto ball = Sprite::create("ball.png");
    ASSERT_TRUE(ball->texture());
    EXPECT_GT(ball->contentSize().width, 0);
}

TEST(NodeContextDeathTest, ASceneMadeBeforeAnyRunSaysSoAndStops) {
    EXPECT_DEATH(Scene::create(), "a node was made or used with no run");
}
