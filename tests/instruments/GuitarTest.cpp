// The guitar: six strings over the guitar body, strummed or tapped.
#include "InstrumentFixture.h"
#include "games/instruments/GameSence305Jt.h"
#include "engine/Director.h"

using namespace engine;
using Kind = InputEvent::Kind;

// Every test starts on a newly opened guitar, created with level 3. Tags count the strings from
// the bottom up, so an upward strum gives rising note numbers.
class GuitarTest : public InstrumentTest {
public:
    void SetUp() override {
        InstrumentTest::SetUp();
        start(GameSence305Jt::createScene(3));
    }
};

TEST_F(GuitarTest, SixStringsAcrossTheBody) {
    ASSERT_TRUE(firstWithTexture("game305_gamebg3.png"));
    ASSERT_TRUE(firstWithTexture("btn_fallback4.png"));
    EXPECT_EQ(firstWithTexture("btn_fallback4.png")->position(), at(93, 90));
    const Node* body = firstWithTexture("game305_jita_bg.png");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->position(), at(50, 36.6f));
    expectDesignScale(body, 1.3f, 1.6f);

    ASSERT_EQ(objects().size(), 6u);
    const auto& kids = body->parent()->children();
    // Gives a node's place among the body's siblings, or the number of siblings if it isn't one of
    // them.
    const auto index = [&](const Node* n) {
        return std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == n; }) -
               kids.begin();
    };
    // Design heights by tag, 50 apart. On this window that makes 62.5 px between neighbouring
    // strings, with tag 1 at 62.5 px.
    const float bottomUpY[] = {50, 100, 150, 200, 250, 300};
    for (int tag = 1; tag <= 6; ++tag) {
        SCOPED_TRACE(tag);
        const Sprite* string = object(tag);
        EXPECT_EQ(string->tag(), tag);
        EXPECT_EQ(string->dumpTexture(), "game305_jita.png");
        EXPECT_EQ(string->position(), design(400, bottomUpY[tag - 1]));
        expectDesignScale(string, 1, 1);
        EXPECT_LT(index(body), index(string));  // the body lies under the strings
    }
}

TEST_F(GuitarTest, VerticalStrumPlaysEveryStringCrossedOnceInOrder) {
    const float x = centre(object(1)).x + 40;
    // Starting and ending 10 px outside the outer strings means the touch-down and the release hit
    // no string, so every note must come from the moves.
    const float below = object(1)->sceneBoundingBox().minY() - 10;
    const float above = object(6)->sceneBoundingBox().maxY() + 10;
    size_t from = mark();
    down({x, below});
    slideTo({x, above});
    up();
    EXPECT_EQ(soundsSince(from), notes("game305_jita_", {1, 2, 3, 4, 5, 6}));

    from = mark();
    down({x, above});
    // Steps of 7 px instead of the default 3, to show that the result doesn't hang on one step
    // length.
    slideTo({x, below}, 1, 7);
    up();
    EXPECT_EQ(soundsSince(from), notes("game305_jita_", {6, 5, 4, 3, 2, 1}));
}

// The strings' boxes nearly meet, so a strum plays all six in order however fast the finger
// goes, as long as it moves less than a box's height between two moves.
TEST_F(GuitarTest, AStrumAtAnySpeedPlaysAllSixStringsInOrder) {
    const float x = centre(object(1)).x - 100;
    const float below = object(1)->sceneBoundingBox().minY() - 5;
    const float above = object(6)->sceneBoundingBox().maxY() + 5;
    // From a hundred moves to seven, the fewest whose steps are still shorter than a box.
    for (int moves : {100, 40, 20, 12, 9, 7}) {
        // The outer centres are 312.5 px apart, so the path is 312.5 px plus one box height plus
        // 10. Seven moves therefore stay shorter than a box only while the box is taller than
        // 53.75 px; a change to the string image or spacing can make this list of moves invalid.
        const float step = (above - below) / float(moves);
        SCOPED_TRACE(std::to_string(moves) + " moves of " + std::to_string(step) + " px");
        size_t from = mark();
        down({x, below});
        slideTo({x, above}, 1, step);
        up();
        EXPECT_EQ(soundsSince(from), notes("game305_jita_", {1, 2, 3, 4, 5, 6}));
        from = mark();
        down({x, above});
        slideTo({x, below}, 1, step);
        up();
        EXPECT_EQ(soundsSince(from), notes("game305_jita_", {6, 5, 4, 3, 2, 1}));
    }
}

TEST_F(GuitarTest, TouchDownIsSilentAndATapSoundsOnRelease) {
    const Vec2 c = centre(object(3));
    const size_t from = mark();
    touch(Kind::TouchDown, c);
    // Holding the finger still for some frames must not trigger the note either; only a move or
    // the release does.
    frames(5);
    EXPECT_TRUE(soundsSince(from).empty());
    touch(Kind::TouchUp, c);
    EXPECT_EQ(soundsSince(from), notes("game305_jita_", {3}));
    expectFlash(object(3));
}

TEST_F(GuitarTest, SlidingAlongOneStringPlaysItOnce) {
    const Vec2 c = centre(object(2));
    const size_t from = mark();
    down(c);
    slideTo(c + Vec2(-150, 0));
    // This leg runs back through the starting point, so the string is passed again within one
    // gesture and must still not repeat.
    slideTo(c + Vec2(150, 0));
    up();
    EXPECT_EQ(soundsSince(from), notes("game305_jita_", {2}));
}
