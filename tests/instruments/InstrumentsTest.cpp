// What the four instruments share: opened from the level select with their level, silent
// until touched whatever the sound switches say, and back to the level select.
#include "InstrumentFixture.h"
#include "games/instruments/GameSence305Gq.h"
#include "games/instruments/GameSence305Jt.h"
#include "games/instruments/GameSence305Jzg.h"
#include "games/instruments/GameSence305Mq.h"
#include "select/Game305GateSence.h"
#include "engine/Audio.h"

using namespace engine;

namespace {

// One row of the table that every test below runs through. The tests reach the scenes only through
// these fields, so another instrument needs just another row.
struct Instrument {
    // Counts from 1 and is also the icon's place in the level select, where level 1 is icons()[0].
    int level;
    const char* layer;
    std::unique_ptr<Scene> (*createScene)(int);
    // Points at the scene class's own static, so a test can both reset it and read what opening
    // the scene stored there.
    int* id;
    const char* backButton;
    // The prefix followed by 1 and .mp3 must be the sound of the object with tag 1.
    const char* notePrefix;
};

const Instrument kInstruments[] = {
    {1, "GameSence305Gq", &GameSence305Gq::createScene, &GameSence305Gq::id, "btn_fallback.png",
     "game305_"},
    {2, "GameSence305Jzg", &GameSence305Jzg::createScene, &GameSence305Jzg::id,
     "btn_fallback5.png", "game305_jiazigu_"},
    {3, "GameSence305Jt", &GameSence305Jt::createScene, &GameSence305Jt::id, "btn_fallback4.png",
     "game305_jita_"},
    {4, "GameSence305Mq", &GameSence305Mq::createScene, &GameSence305Mq::id, "btn_fallback.png",
     "game305_muqin_"},
};

// Test names and failure messages show the instrument class.
void PrintTo(const Instrument& k, std::ostream* os) { *os << k.layer; }

}  // namespace

// There is no SetUp here, because some tests come in through the level select and others open the
// scene directly after preparing music or switches.
class InstrumentsTest : public InstrumentTest, public testing::WithParamInterface<Instrument> {
public:
    /// From the level select, the way a child gets there.
    void openFromLevelSelect() {
        start(Game305GateSence::createScene(1));
        tap(layer<Game305GateSence>()->icons().at(size_t(GetParam().level - 1)));
        // The scene change has to finish before the running layer's name can be checked.
        settle();
        ASSERT_EQ(director().runningLayerName(), GetParam().layer);
    }
    // Pass a mark taken just before leaving. Exactly one scene change and one button sound may
    // follow it, so a stray note or a second change fails.
    void expectBackToLevelSelect(size_t from) {
        const auto scenes = eventsOf("scene", from);
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0]["layer"], "Game305GateSence");
        EXPECT_EQ(scenes[0]["transition"], "fade-down");
        EXPECT_EQ(scenes[0]["duration"], 1.0);
        EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_btn.mp3"});
        settle();
        EXPECT_EQ(director().runningLayerName(), "Game305GateSence");
        EXPECT_EQ(Game305GateSence::curentPageNo, 1);
    }
};

// The class names serve as test name suffixes, which must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Instruments, InstrumentsTest, testing::ValuesIn(kInstruments),
                         [](const auto& info) { return std::string(info.param.layer); });

TEST_P(InstrumentsTest, OpensFromTheLevelSelectWithItsLevel) {
    *GetParam().id = 0;
    // The id was cleared first, so a value left by an earlier test can't satisfy the check below.
    openFromLevelSelect();
    EXPECT_EQ(*GetParam().id, GetParam().level);
}

TEST_P(InstrumentsTest, BackButtonReturnsToTheLevelSelect) {
    openFromLevelSelect();
    const size_t from = mark();
    tap(firstWithTexture(GetParam().backButton));
    expectBackToLevelSelect(from);
}

TEST_P(InstrumentsTest, BackKeyReturnsToTheLevelSelect) {
    openFromLevelSelect();
    const size_t from = mark();
    backKey();
    expectBackToLevelSelect(from);
}

TEST_P(InstrumentsTest, StopsTheMusicAndStartsNone) {
    audio().playBackgroundMusic("bgmusic_game582_gate.mp3", true);
    // Marked after the music starts, so that start isn't counted as music begun by the instrument.
    const size_t from = mark();
    start(GetParam().createScene(GetParam().level));
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(eventsOf("music-stopped", from).size(), 1u);
    EXPECT_TRUE(eventsOf("music", from).empty());
}

TEST_P(InstrumentsTest, PlaysWithBothSoundSwitchesOff) {
    GameUtil::isSoundOpen = GameUtil::isEffectOpen = false;
    start(GetParam().createScene(GetParam().level));
    size_t from = mark();
    // A full tap suits all four, since the drums sound on touch-down and the others on release.
    tap(object(1));
    EXPECT_EQ(soundsSince(from), notes(GetParam().notePrefix, {1}));
    from = mark();
    backKey();
    EXPECT_EQ(soundsSince(from), std::vector<std::string>{"ef_btn.mp3"});
}

TEST_P(InstrumentsTest, ShowsNoMissingAsset) {
    start(GetParam().createScene(GetParam().level));
    // Tapping every object makes the scene ask for each note as well, so the check covers sounds
    // and not just the images loaded at the start.
    for (const auto* obj : objects()) tap(obj);
    EXPECT_TRUE(eventsOf("missing-asset").empty());
}
