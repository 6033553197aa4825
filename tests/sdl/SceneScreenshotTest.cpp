// A known scene built from real nodes, drawn by the engine's frame walk and the SDL software
// renderer, checked at points whose colour follows from the geometry, then against a
// reference picture with a small tolerance.
#include <cmath>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "Pictures.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/RuntimeTestSupport.h"
#include "engine/Sprite.h"
#include "engine/backend/Headless.h"
#include "engine/backend/Sdl.h"

namespace fs = std::filesystem;
using namespace sdltest;

namespace {

constexpr int W = 400, H = 240;
const Rgba kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kYellow{255, 255, 0}, kMagenta{255, 0, 255};

// Fills an opaque texture of one colour and registers it under the given name with the runtime's
// textures. The alpha of c is not used.
engine::TexturePtr solid(engine::Runtime& rt, const std::string& name, int w, int h, Rgba c) {
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255});
    return rt.textures().add(name, w, h, std::move(px));
}

// The sprite is moved into the parent, so callers adjust it through the pointer that add returns.
// The position marks the sprite's centre unless the anchor is changed afterwards.
engine::Sprite* addSprite(engine::Node& parent, engine::TexturePtr t, engine::Vec2 at, int z = 0) {
    auto s = engine::Sprite::createWithTexture(std::move(t));
    s->setPosition(at);
    return parent.add(std::move(s), z);
}

// SetUp builds and draws the whole scene afresh for each test, leaving the result in picture and
// the label's measured box in labelBox. The tests only read these two.
class SceneScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeConfig config;
        config.width = W;
        config.height = H;
        config.assetsDir = PLAYROOM_ASSETS;
        config.dataDir = data.path();
        // The runtime itself gets a headless backend; the SDL video backend created further down
        // is used just to draw the finished frame.
        rt = std::make_unique<engine::Runtime>(config, engine::makeHeadlessBackend());
        auto scene = engine::Scene::create();
        // Non-uniform scale: a 40 x 20 red bar stretched to 80 x 20 around (100, 60).
        addSprite(*scene, solid(*rt, "red.png", 40, 20, kRed), {100, 60})->setScale(2, 1);
        // A 40 x 40 green square turned 45 degrees about (320, 60): a diamond.
        addSprite(*scene, solid(*rt, "green.png", 40, 40, kGreen), {320, 60})->setRotation(45);
        // Half-transparent blue over white, the white one below by z although added later.
        addSprite(*scene, solid(*rt, "blue.png", 40, 40, kBlue), {200, 100}, 1)->setOpacity(128);
        // White covers x 160 to 240 and blue x 180 to 220, so a white rim stays visible for the
        // probes.
        addSprite(*scene, solid(*rt, "white.png", 80, 80, kWhite), {200, 100}, 0);
        // Yellow (z 3) over magenta (z 2) although magenta was added last.
        addSprite(*scene, solid(*rt, "yellow.png", 30, 30, kYellow), {60, 150}, 3);
        addSprite(*scene, solid(*rt, "magenta.png", 30, 30, kMagenta), {75, 150}, 2);
        // Anchored at its lower-left corner, tinted red.
        auto* tinted = addSprite(*scene, solid(*rt, "plain.png", 20, 10, kWhite), {300, 140});
        // With this anchor the sprite covers x 300 to 320 and y 140 to 150 instead of being
        // centred on (300, 140).
        tinted->setAnchor({0, 0});
        tinted->setColor(engine::colors::red);
        addSprite(*scene, solid(*rt, "hidden.png", 30, 30, kWhite), {350, 200})->setVisible(false);
        auto label = engine::Label::createWithSystemFont("Playroom", "Arial", 24);
        label->setPosition(200, 210);
        // The box is taken now because the scene is moved into the director on the next line. The
        // label hangs directly on the scene, so its box can be compared with picture coordinates.
        labelBox = scene->add(std::move(label))->boundingBox();
        rt->director().runWithScene(std::move(scene));
        rt->director().stepFrame();
        video = engine::makeSdlVideo();
        picture = {W, H, {}};
        // A fatal failure in SetUp skips the test body, so the tests can count on a drawn picture.
        ASSERT_TRUE(video->renderOffscreen(rt->director().buildFrame(), picture.rgba));
    }

    // Declared first and so destroyed last: the folder outlives the runtime that uses it as its
    // data directory.
    enginetest::TempDir data;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::VideoBackend> video;
    engine::Rect labelBox;
    Picture picture;
};

TEST_F(SceneScreenshot, EachNodeCoversWhatItsGeometrySays) {
    // The diamond's half diagonal is 20 * sqrt(2), about 28.3, so its top tip reaches y = 88.3 and
    // (320, 85) is green. (340, 80) would be a corner of the unturned square and must be black.
    // Blue at 128 / 255 over white leaves 127 in red and green.
    struct Probe {
        int x, y;
        Rgba expected;
        const char* what;
    } probes[] = {
        {62, 52, kRed, "stretched bar, left end"},       {138, 68, kRed, "stretched bar, right end"},
        {57, 60, kBlack, "left of the bar"},             {100, 73, kBlack, "above the bar"},
        {320, 60, kGreen, "diamond centre"},             {320, 85, kGreen, "diamond top tip"},
        {345, 60, kGreen, "diamond right tip"},          {340, 80, kBlack, "square corner cut off"},
        {300, 40, kBlack, "square corner cut off"},      {200, 100, {127, 127, 255}, "blue at half over white"},
        {170, 100, kWhite, "white around the blue"},     {55, 150, kYellow, "yellow over magenta"},
        {85, 150, kMagenta, "magenta beside it"},        {302, 142, kRed, "tinted, lower-left anchor"},
        {318, 148, kRed, "tinted, far corner"},          {298, 142, kBlack, "left of the tinted one"},
        {350, 200, kBlack, "invisible sprite"},          {390, 230, kBlack, "background"},
    };
    for (const Probe& p : probes) {
        // Blending may round either way, so a channel difference this small is accepted.
        EXPECT_LE(distance(picture.at(p.x, p.y), p.expected), 2) << p.what << " at " << p.x << "," << p.y
                                                               << ": " << picture.at(p.x, p.y);
    }
}

TEST_F(SceneScreenshot, LabelInkStaysInsideItsMeasuredBox) {
    // Rules out a label that was measured as empty or nearly so, for which the check below would
    // say little.
    ASSERT_GT(labelBox.size.width, 60);
    int inside = 0, outside = 0;
    // The highest visible sprites, yellow and magenta, end at y = 165, so bright pixels from here
    // up can only be label ink.
    for (int y = 170; y < H; ++y) {  // above every sprite
        for (int x = 0; x < W; ++x) {
            // Faint anti-aliased edge pixels fall under this threshold and count as background.
            if (picture.at(x, y).r < 128) continue;  // ink is white
            // One pixel of slack on each side allows for fractional box edges.
            const bool in = x >= labelBox.minX() - 1 && x <= labelBox.maxX() + 1 && y >= labelBox.minY() - 1 &&
                            y <= labelBox.maxY() + 1;
            (in ? inside : outside)++;
        }
    }
    // Without a minimum amount of ink, a blank label would pass the outside check.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(SceneScreenshot, MatchesTheReferencePicture) {
    const std::string reference = std::string(PLAYROOM_SOURCE_DIR) + "/tests/sdl/fixtures/known_scene.png";
    // Setting the variable, even to nothing, overwrites the reference with the current picture.
    // The comparison below then reads back what was just written, so such a run cannot reveal a
    // changed scene.
    if (std::getenv("PLAYROOM_UPDATE_FIXTURES")) {
        ASSERT_TRUE(engine::writePng(reference, W, H, picture.rgba));
    }
    SDL_Surface* loaded = IMG_Load(reference.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Conversion made a separate surface, so the loaded one can go before the assertion, which
    // would otherwise leave the function without freeing it.
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    // The size comes from the file, not from W and H, so the rows are copied by the reference's
    // own dimensions.
    Picture expected{rgba->w, rgba->h, {}};
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        // Copies only the pixels of each row and leaves out any padding, to match the tightly
        // packed layout of a drawn picture.
        expected.rgba.insert(expected.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    // Anti-aliased text edges may move by a shade between font builds; shapes may not.
    EXPECT_LT(differingShare(picture, expected, 48), 0.002);
}

}  // namespace
