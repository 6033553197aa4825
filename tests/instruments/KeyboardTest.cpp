// Piano and xylophone, one design with two layouts: the same play checked on both.
#include "InstrumentFixture.h"
#include "games/instruments/GameSence305Gq.h"
#include "games/instruments/GameSence305Mq.h"
#include "engine/Director.h"

using namespace engine;
using Kind = InputEvent::Kind;

namespace {

// Everything in which the two layouts differ. The tests take their expected values from here and
// otherwise demand the same behaviour.
struct Keyboard {
    const char* layer;
    std::unique_ptr<Scene> (*createScene)(int);
    const char* background;
    const char* sheetPrefix;
    Vec2 sheetAt, prevAt, nextAt;  // percent
    // When null, the layout test skips its frame checks.
    const char* frame;             // behind the keys, or null
    // Completed by the key number, it names both the image, ending in .png, and the note, ending
    // in .mp3.
    const char* keyPrefix;         // key images and their notes
    // keyY is a percentage of the height. With anchor 0 at 0 percent the piano keys stand on the
    // bottom edge, while the xylophone bars are centred on the 30 percent line.
    float keyY, keyAnchorY, keyScale;
};

const Keyboard kKeyboards[] = {
    {"GameSence305Gq", &GameSence305Gq::createScene, "game305_gamebg.png", "game305_pu", {50, 62},
     {18, 57}, {82, 57}, nullptr, "game305_", 0, 0, 1},
    {"GameSence305Mq", &GameSence305Mq::createScene, "game305_gamebg4.png", "game305_muqin_pu",
     {50, 72}, {8, 70}, {92, 70}, "game305_muqin_bg_q.png", "game305_muqin_", 30, 0.5f, 0.9f},
};

// Centres of eight equal columns, each 12.5 percent wide: (i - 0.5) x 12.5 gives 6.25 for key 1
// and 93.75 for key 8.
const float kColumns[] = {6.25f, 18.75f, 31.25f, 43.75f, 56.25f, 68.75f, 81.25f, 93.75f};

// Test names and failure messages show the instrument class.
void PrintTo(const Keyboard& k, std::ostream* os) { *os << k.layer; }

}  // namespace

class KeyboardTest : public InstrumentTest, public testing::WithParamInterface<Keyboard> {
public:
    void SetUp() override {
        InstrumentTest::SetUp();
        start(GetParam().createScene(1));
        // A fatal failure in SetUp keeps the test body from running, so no test plays on the wrong
        // scene.
        ASSERT_EQ(director().runningLayerName(), GetParam().layer);
    }
    std::vector<std::string> keyNotes(std::initializer_list<int> keys) const {
        return notes(GetParam().keyPrefix, keys);
    }
    std::string sheet(int page) const {
        return std::string(GetParam().sheetPrefix) + std::to_string(page) + ".png";
    }
    // Searches by prefix because the page number in the texture name changes. The prefixes end in
    // pu, so key images such as game305_1.png don't match. Returns null when no sheet is shown.
    const Node* sheetSprite() const {
        for (const auto* n : nodes())
            if (n->dumpTexture().starts_with(GetParam().sheetPrefix)) return n;
        return nullptr;
    }
    const Node* prevButton() const { return firstWithTexture("gamebaby_btn_prev.png"); }
    const Node* nextButton() const { return firstWithTexture("gamebaby_btn_next.png"); }
    /// Index of a node among the layer's children (draw order at equal z).
    int childIndex(const Node* n) const {
        const auto& kids = n->parent()->children();
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == n) return int(i);
        // Not found gives -1, which would pass a less-than check, so look the node up and assert
        // it first.
        return -1;
    }
};

INSTANTIATE_TEST_SUITE_P(Instruments, KeyboardTest, testing::ValuesIn(kKeyboards),
                         [](const auto& info) { return std::string(info.param.layer); });

TEST_P(KeyboardTest, LaysOutSheetButtonsAndEightKeysInColumns) {
    const Keyboard& k = GetParam();
    const Node* bg = firstWithTexture(k.background);
    ASSERT_TRUE(bg);
    // Below the keys' z-order of 0, so the background stays behind them whatever the creation
    // order.
    EXPECT_EQ(bg->zOrder(), -1);
    EXPECT_EQ(bg->position(), at(50, 50));
    expectDesignScale(bg, 1, 1);
    ASSERT_TRUE(firstWithTexture("btn_fallback.png"));
    EXPECT_EQ(firstWithTexture("btn_fallback.png")->position(), at(93, 90));

    ASSERT_TRUE(sheetSprite());
    EXPECT_EQ(sheetSprite()->dumpTexture(), sheet(1));
    EXPECT_EQ(sheetSprite()->position(), at(k.sheetAt.x, k.sheetAt.y));
    ASSERT_TRUE(prevButton() && nextButton());
    EXPECT_EQ(prevButton()->position(), at(k.prevAt.x, k.prevAt.y));
    EXPECT_EQ(nextButton()->position(), at(k.nextAt.x, k.nextAt.y));
    expectDesignScale(prevButton(), 1, 1);

    ASSERT_EQ(objects().size(), 8u);
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        const Sprite* key = object(i);
        EXPECT_EQ(key->tag(), i);
        EXPECT_EQ(key->dumpTexture(), k.keyPrefix + std::to_string(i) + ".png");
        EXPECT_EQ(key->position(), at(kColumns[i - 1], k.keyY));
        EXPECT_EQ(key->anchor(), Vec2(0.5f, k.keyAnchorY));
        expectDesignScale(key, k.keyScale, k.keyScale);
        EXPECT_TRUE(key->texture()->smooth());
        EXPECT_EQ(key->zOrder(), 0);
    }
    if (k.frame) {
        const Node* frame = firstWithTexture(k.frame);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->position(), at(50, 30));
        expectDesignScale(frame, 0.9f, 0.9f);
        EXPECT_LT(childIndex(frame), childIndex(object(1)));  // drawn under the keys
    }
}

TEST_P(KeyboardTest, SlideFromKeyOneToFourPlaysEachOnceBackToThreeAndWigglesNothing) {
    // One fixed height for the whole slide, so only the horizontal position decides which key is
    // under the finger.
    const float y = centre(object(1)).y;
    const auto keyAt = [&](int key) { return Vec2(centre(object(key)).x, y); };
    size_t from = mark();
    down(keyAt(1));
    EXPECT_TRUE(soundsSince(from).empty());
    slideTo(keyAt(4));
    // Key 1 is in the list although its touch-down was silent: it sounds with the first move.
    EXPECT_EQ(soundsSince(from), keyNotes({1, 2, 3, 4}));

    from = mark();
    // Small moves around the centre of key 4, at most 12 px sideways and 6 px up or down. They
    // stay on the key that sounded last, so it must not repeat.
    for (float dx : {-12.f, 10.f, -8.f, 0.f}) slideTo(keyAt(4) + Vec2(dx, dx / 2));
    EXPECT_TRUE(soundsSince(from).empty());

    slideTo(keyAt(3));
    up();
    // Key 3 sounds again because another key came in between, so only the latest key is held back,
    // not every key of the gesture. The release adds no second note.
    EXPECT_EQ(soundsSince(from), keyNotes({3}));
}

TEST_P(KeyboardTest, TapSoundsOnReleaseAndFlashesTheKey) {
    // Both ends of the row and one key from the middle.
    for (int key : {1, 5, 8}) {
        SCOPED_TRACE(key);
        const size_t from = mark();
        touch(Kind::TouchDown, centre(object(key)));
        EXPECT_TRUE(soundsSince(from).empty());
        touch(Kind::TouchUp, centre(object(key)));
        EXPECT_EQ(soundsSince(from), keyNotes({key}));
        expectFlash(object(key));
    }
    // The same key again: a finished gesture forgets the last key.
    const size_t from = mark();
    // Key 8 was also the last one tapped in the loop, so this would stay silent if the last key
    // were remembered after the release.
    tap(object(8));
    EXPECT_EQ(soundsSince(from), keyNotes({8}));
}

TEST_P(KeyboardTest, TapAwayFromTheKeysPlaysNothing) {
    const size_t from = mark();
    tap(at(50, 95));
    tap(sheetSprite());
    EXPECT_TRUE(soundsSince(from).empty());
}

TEST_P(KeyboardTest, MoveWithinOneKeyPlaysOnceAtTheFirstMove) {
    const Vec2 c = centre(object(6));
    size_t from = mark();
    down(c);
    // The finger hasn't left the key, yet this first move is enough to sound it without waiting
    // for the release.
    touch(Kind::TouchMove, c + Vec2(2, 3));
    EXPECT_EQ(soundsSince(from), keyNotes({6}));
    from = mark();
    slideTo(c + Vec2(-6, -6));
    up();
    EXPECT_TRUE(soundsSince(from).empty());
}

TEST_P(KeyboardTest, PageButtonsWrapRoundWithASoundAndABounce) {
    size_t from = mark();
    // The sheet starts at page 1, so going back must wrap to the last page, 11.
    tap(prevButton());
    EXPECT_EQ(sheetSprite()->dumpTexture(), sheet(11));
    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_gamebtn.mp3"});
    // The bounce grows the button and brings it back to its size.
    float widest = 0;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        widest = std::max(widest, prevButton()->scaleX());
    }
    // The normal scale is 1.25 here, so the button has to grow beyond 1.375 within the first four
    // frames and be back after four more.
    EXPECT_GT(widest, float(width) / 800 * 1.1f);
    frames(4);
    EXPECT_NEAR(prevButton()->scaleX(), float(width) / 800, 1e-4);

    from = mark();
    tap(nextButton());
    EXPECT_EQ(sheetSprite()->dumpTexture(), sheet(1));
    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_gamebtn.mp3"});

    for (int page = 2; page <= 12; ++page) {
        tap(nextButton());
        // Starting from page 1, eleven taps lead through 2 to 11 and round to 1: for page 12, (12
        // - 1) % 11 + 1 = 1.
        EXPECT_EQ(sheetSprite()->dumpTexture(), sheet((page - 1) % 11 + 1));
    }
    // The last loop ended on page 1, so the first tap back wraps to 11 and the countdown finishes
    // on 1.
    for (int page = 11; page >= 1; --page) {
        tap(prevButton());
        EXPECT_EQ(sheetSprite()->dumpTexture(), sheet(page));
    }
    // The whole log is searched, and all eleven pages have been shown by now, so a sheet image
    // that can't be found would be reported.
    EXPECT_EQ(eventsOf("missing-asset").size(), 0u);
}

TEST_P(KeyboardTest, SlideStartingOnAPageButtonPlaysTheKeysItEnters) {
    const Vec2 button = centre(nextButton());
    const float y = centre(object(1)).y;
    // Straight down from the button into its column's key, then one key to the left.
    int below = 0;
    // Finds the key by its box instead of a fixed number, because the button's column differs: 82
    // percent lies in the piano's seventh column, 92 percent in the xylophone's eighth.
    for (int key = 1; key <= 8; ++key)
        if (object(key)->sceneBoundingBox().contains({button.x, y})) below = key;
    // Key 1 would have no left neighbour for the second part of the slide.
    ASSERT_GT(below, 1);

    const size_t from = mark();
    down(button);
    slideTo({button.x, y});
    slideTo(Vec2(centre(object(below - 1)).x, y));
    up();
    std::vector<std::string> expected{"ef_gamebtn.mp3"};
    for (const auto& n : keyNotes({below, below - 1})) expected.push_back(n);
    EXPECT_EQ(soundsSince(from), expected);
    // The gesture began on the button, so the page turns, but only once: sliding off and lifting
    // elsewhere must not turn it again.
    EXPECT_EQ(sheetSprite()->dumpTexture(), sheet(2));
}
