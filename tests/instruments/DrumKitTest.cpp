// The drum kit: every touch-down sounds the drum or cymbal under it, finger by finger.
#include "InstrumentFixture.h"
#include "games/instruments/GameSence305Jzg.h"
#include "engine/Director.h"

using namespace engine;
using Kind = InputEvent::Kind;

// Every test gets a freshly opened kit, created with level 2, and compares sounds as ordered
// lists, so both the notes and their order count.
class DrumKitTest : public InstrumentTest {
public:
    void SetUp() override {
        InstrumentTest::SetUp();
        start(GameSence305Jzg::createScene(2));
    }
    // drums({1, 5}) gives game305_jiazigu_1.mp3 and game305_jiazigu_5.mp3, so a piece's tag is
    // also the number of its sound.
    static std::vector<std::string> drums(std::initializer_list<int> tags) {
        return notes("game305_jiazigu_", tags);
    }
};

TEST_F(DrumKitTest, FiveDrumsAndThreeCymbals) {
    ASSERT_TRUE(firstWithTexture("game305_gamebg2.png"));
    ASSERT_TRUE(firstWithTexture("btn_fallback5.png"));
    struct Piece {
        const char* image;
        float x, y, s;  // bottom-up design point
    };
    const Piece pieces[] = {
        {"game305_jiazigu_gu.png", 580, 140, 0.8f},   {"game305_jiazigu_gu.png", 435, 240, 0.5f},
        {"game305_jiazigu_gu.png", 297, 247, 0.55f},  {"game305_jiazigu_gu.png", 185, 103, 0.5f},
        {"game305_jiazigu_gu.png", 371, 61, 1},       {"game305_jiazigu_luo.png", 576, 308, 1.3f},
        {"game305_jiazigu_luo.png", 184, 298, 1.1f},  {"game305_jiazigu_luo.png", 118, 204, 0.9f},
    };
    // Fatal on purpose, because object(tag) below uses at() and would throw on a shorter list.
    ASSERT_EQ(objects().size(), 8u);
    for (int tag = 1; tag <= 8; ++tag) {
        SCOPED_TRACE(tag);
        const Piece& p = pieces[tag - 1];
        const Sprite* piece = object(tag);
        EXPECT_EQ(piece->tag(), tag);
        EXPECT_EQ(piece->dumpTexture(), p.image);
        // On the 1000 x 600 window both axes scale by 1.25, so tag 1 at design point (580, 140)
        // must stand at (725, 175) with scale 1.25 x 0.8 = 1.
        EXPECT_EQ(piece->position(), design(p.x, p.y));
        expectDesignScale(piece, p.s, p.s);
        EXPECT_TRUE(piece->texture()->smooth());
    }
}

TEST_F(DrumKitTest, SoundAtTouchDownAndNothingWhileSlidingOrLifting) {
    for (int tag = 1; tag <= 8; ++tag) {
        SCOPED_TRACE(tag);
        size_t from = mark();
        down(centre(object(tag)));
        EXPECT_EQ(soundsSince(from), drums({tag}));
        expectFlash(object(tag));
        from = mark();
        // The remainder picks the next tag and wraps, 1 to 2 and 8 to 1, so the finger always ends
        // over a different piece.
        slideTo(centre(object(tag % 8 + 1)));  // over another piece
        up();
        EXPECT_TRUE(soundsSince(from).empty());
    }
}

TEST_F(DrumKitTest, WhereTwoPiecesOverlapTheLowerTagSounds) {
    int overlaps = 0;
    for (int lower = 1; lower <= 8; ++lower)
        for (int upper = lower + 1; upper <= 8; ++upper) {
            const Rect a = object(lower)->sceneBoundingBox(), b = object(upper)->sceneBoundingBox();
            const float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
            const float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
            // Boxes that only share an edge have no inner area to tap, so they don't count as
            // overlapping.
            if (x0 >= x1 || y0 >= y1) continue;
            SCOPED_TRACE(testing::Message() << lower << " over " << upper);
            ++overlaps;
            const size_t from = mark();
            // The centre of the shared rectangle lies in both boxes. The expected note also relies
            // on no piece with a tag smaller than lower covering that point.
            tap(Vec2((x0 + x1) / 2, (y0 + y1) / 2));
            EXPECT_EQ(soundsSince(from), drums({lower}));
        }
    EXPECT_GE(overlaps, 1);  // the kit's layout has overlapping pieces
}

TEST_F(DrumKitTest, EachFingerDrumsOnItsOwn) {
    size_t from = mark();
    queueTouch(Kind::TouchDown, centre(object(1)), 1);
    // Both touches are queued before a single frame runs, so the kit has to handle two fingers in
    // one frame and keep their order.
    queueTouch(Kind::TouchDown, centre(object(5)), 2);
    frames(1);
    EXPECT_EQ(soundsSince(from), drums({1, 5}));

    // Finger 1 drums again while finger 2 rests on its drum.
    from = mark();
    touch(Kind::TouchUp, centre(object(1)), 1);
    touch(Kind::TouchDown, centre(object(1)), 1);
    touch(Kind::TouchDown, centre(object(7)), 3);
    touch(Kind::TouchUp, centre(object(1)), 1);
    touch(Kind::TouchUp, centre(object(7)), 3);
    touch(Kind::TouchUp, centre(object(5)), 2);
    // Only the two touch-downs since the mark may sound. Finger 2's drum was struck before it, and
    // its release adds nothing.
    EXPECT_EQ(soundsSince(from), drums({1, 7}));
}
