// What a frame draws: quads in draw order, hidden subtrees skipped, opacity per node.
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

using namespace engine;
using namespace enginetest;

TEST(Draw, QuadsFollowDrawOrderSkipHiddenSubtreesAndKeepOwnOpacity) {
    RuntimeFixture f;
    TexturePtr t = textures().add("t", 10, 10, std::vector<uint8_t>(400, 255));
    auto scene = Scene::create();
    auto* parent = scene->add(Sprite::createWithTexture(t), 1);
    parent->setPosition(100, 100);
    parent->setOpacity(128);
    auto* child = parent->add(Sprite::createWithTexture(t), -1);  // below its parent
    child->setPosition(0, 0);
    auto* hidden = scene->add(Sprite::createWithTexture(t), 2);
    hidden->setVisible(false);
    hidden->add(Sprite::createWithTexture(t));
    auto* back = scene->add(Sprite::createWithTexture(t), -5);
    back->setColor({10, 20, 30});
    auto* label = scene->add(Label::createWithSystemFont("Hi", "Arial", 20), 3);
    label->setPosition(400, 240);
    director().runWithScene(std::move(scene));
    director().stepFrame();
    const auto& quads = director().lastFrame().incoming.quads();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].color, (Color4B{10, 20, 30, 255}));  // z -5
    EXPECT_EQ(quads[1].color.a, 255);                        // the child: not faded by its parent
    EXPECT_EQ(quads[2].color.a, 128);                        // the parent
    EXPECT_EQ(quads[3].texture, label->texture());
    // The parent's 10 x 10 content centred on (100, 100); the child's centred on its origin.
    EXPECT_EQ(quads[2].corners[0], Vec2(95, 95));
    EXPECT_EQ(quads[2].corners[2], Vec2(105, 105));
    EXPECT_EQ(quads[1].corners[0], Vec2(90, 90));
    EXPECT_EQ(quads[2].uv[0], Vec2(0, 1));  // bottom-left corner shows the bottom row
    EXPECT_EQ(director().lastFrame().outgoing.size(), 0u);
    EXPECT_EQ(director().lastFrame().width, 800);
}
