// Frames drawn by the SDL backend's software path, checked pixel by pixel against geometry
// worked out by hand.
#include <cmath>

#include <SDL.h>
#include <gtest/gtest.h>

#include "Pictures.h"
#include "engine/backend/Sdl.h"
#include "engine/backends/sdl-common/FrameRenderer.h"

using namespace sdltest;
using engine::Color4B;
using engine::FrameDraw;

namespace {

// The picture takes its size from the frame and its pixels from renderOffscreen. A failed draw is
// recorded without stopping the test, so the caller's pixel checks still run afterwards.
Picture shoot(const FrameDraw& frame) {
    // Static, so one backend is created on first use and serves every later call.
    static auto video = engine::makeSdlVideo();
    Picture p{frame.width, frame.height, {}};
    EXPECT_TRUE(video->renderOffscreen(frame, p.rgba));
    return p;
}

FrameDraw frameOf(int w, int h) {
    FrameDraw f;
    f.width = w;
    f.height = h;
    return f;
}

const Rgba kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// Window point of local point (lx, ly) of a box centred at c, turned `deg` clockwise.
engine::Vec2 turned(engine::Vec2 c, float deg, float lx, float ly) {
    const float r = deg * 3.14159265f / 180;
    // With y pointing up, a positive angle turns clockwise: at 90 degrees the local point (1, 0)
    // lands at (c.x, c.y - 1).
    return {c.x + lx * std::cos(r) + ly * std::sin(r), c.y - lx * std::sin(r) + ly * std::cos(r)};
}

TEST(Renderer, AxisAlignedQuadLandsWithOriginLowerLeft) {
    FrameDraw f = frameOf(200, 100);
    // The quad covers x 10 to 50 and y 5 to 25, counted from the lower left. The probes sit one or
    // two pixels either side of those edges, so a flipped y axis or a small shift fails.
    f.incoming.add(rectQuad(solidTexture("red", 4, 4, kRed), 10, 5, 40, 20));
    const Picture p = shoot(f);
    EXPECT_EQ(p.at(11, 6), kRed);
    EXPECT_EQ(p.at(48, 23), kRed);
    EXPECT_EQ(p.at(8, 6), kBlack);
    EXPECT_EQ(p.at(52, 6), kBlack);
    EXPECT_EQ(p.at(20, 3), kBlack);
    EXPECT_EQ(p.at(20, 27), kBlack);
    EXPECT_EQ(p.at(150, 90), kBlack);  // cleared to opaque black
}

TEST(Renderer, TextureTopRowIsDrawnAtTheTop) {
    // Red and green quarters on top, blue and white below. (4 x 4: SDL's software triangles
    // sample 2 x 2 textures wrongly.)
    std::vector<uint8_t> px;
    // Row 0 is the texture's top row, while the probes below count y from the bottom: red, at y <
    // 2 here, is expected at y = 75.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Rgba c = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
            px.insert(px.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255});
        }
    }
    auto quadrants = std::make_shared<engine::Texture>("quadrants", 4, 4, std::move(px));
    // Nearest sampling keeps the four colours from mixing. Each quadrant is 50 x 50 pixels on
    // screen and is probed at its centre.
    quadrants->setSmooth(false);
    FrameDraw f = frameOf(100, 100);
    f.incoming.add(rectQuad(quadrants, 0, 0, 100, 100));
    const Picture p = shoot(f);
    EXPECT_EQ(p.at(25, 75), kRed);
    EXPECT_EQ(p.at(75, 75), kGreen);
    EXPECT_EQ(p.at(25, 25), kBlue);
    EXPECT_EQ(p.at(75, 25), kWhite);
}

TEST(Renderer, RotatedAndScaledQuadCoversExactlyItsShape) {
    // A 120 x 60 box turned 30 degrees clockwise about (200, 120).
    const engine::Vec2 c{200, 120};
    const float deg = 30, hw = 60, hh = 30;
    // Only the texture and the default fields of this quad matter, because all four corners are
    // replaced below.
    engine::Quad q = rectQuad(solidTexture("green", 8, 8, kGreen), 0, 0, 0, 0);
    // Corners run lower left, lower right, upper right, upper left in the box's own axes, before
    // turning.
    q.corners[0] = turned(c, deg, -hw, -hh);
    q.corners[1] = turned(c, deg, hw, -hh);
    q.corners[2] = turned(c, deg, hw, hh);
    q.corners[3] = turned(c, deg, -hw, hh);
    FrameDraw f = frameOf(400, 240);
    f.incoming.add(q);
    const Picture p = shoot(f);
    // Points are given in the box's own axes, where the edges lie at 60 and 30. Inside points stay
    // 5 units clear of an edge; outside ones are at least 2 beyond it, which leaves room for
    // rounding.
    struct Probe {
        float lx, ly;
        bool inside;
    } probes[] = {{0, 0, true},    {55, 25, true},   {-55, -25, true}, {55, -25, true},
                  {-55, 25, true}, {68, 0, false},   {-68, 0, false},  {0, 36, false},
                  {0, -36, false}, {62, 32, false}};
    for (const Probe& pr : probes) {
        // Local (55, 25), for example, becomes about (260.1, 114.2) and is read as pixel (260,
        // 114).
        const engine::Vec2 w = turned(c, deg, pr.lx, pr.ly);
        EXPECT_EQ(p.at(int(w.x), int(w.y)), pr.inside ? kGreen : kBlack)
            << "local point " << pr.lx << "," << pr.ly;
    }
}

TEST(Renderer, TintOpacityAndDrawOrder) {
    auto white = solidTexture("white", 4, 4, kWhite);
    FrameDraw f = frameOf(300, 100);
    f.incoming.add(rectQuad(white, 0, 0, 100, 100, Color4B{0, 0, 255, 255}));      // blue tint
    // This quad spans x 50 to 150, so it lies over blue up to 100 and over bare black after that.
    // An opacity of 128 / 255 is about 0.502: over blue it gives (128, 128, 255), over black (128,
    // 128, 128).
    f.incoming.add(rectQuad(white, 50, 0, 100, 100, Color4B{255, 255, 255, 128}));  // half white
    f.incoming.add(rectQuad(white, 200, 0, 50, 50, Color4B{255, 0, 0, 255}));
    f.incoming.add(rectQuad(white, 225, 25, 50, 50, Color4B{0, 255, 0, 255}));  // drawn over red
    const Picture p = shoot(f);
    EXPECT_EQ(p.at(25, 50), kBlue);
    // The tolerance of 2 allows for rounding in the blend.
    EXPECT_LE(distance(p.at(75, 50), Rgba{128, 128, 255}), 2) << p.at(75, 50);
    EXPECT_LE(distance(p.at(125, 50), Rgba{128, 128, 128}), 2) << p.at(125, 50);
    EXPECT_EQ(p.at(210, 10), kRed);
    // (240, 40) lies in the overlap of both squares, so green there shows that the quad added
    // later wins.
    EXPECT_EQ(p.at(240, 40), kGreen);
    EXPECT_EQ(p.at(270, 70), kGreen);
    EXPECT_EQ(p.at(75, 50).a, 255);  // the picture stays opaque
}

TEST(Renderer, SmoothTexturesBlendNearestOnesDoNot) {
    // Two black and two white texels are stretched to 25 pixels each, which puts the step at x =
    // 50. Pixel 45 is still inside the second black texel, so nearest sampling gives 0. Linear
    // sampling mixes the texel centres at 37.5 and 62.5, giving about a third of white, roughly
    // 82.
    auto edge = [](bool smooth) {
        auto t = std::make_shared<engine::Texture>(
            "edge", 4, 1, std::vector<uint8_t>{0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255});
        t->setSmooth(smooth);
        FrameDraw f = frameOf(100, 10);
        f.incoming.add(rectQuad(t, 0, 0, 100, 10));
        return shoot(f).at(45, 5).r;
    };
    EXPECT_EQ(edge(false), 0);
    const int blended = edge(true);
    // The wide bounds ask for a real mixture without fixing the exact filter arithmetic.
    EXPECT_GT(blended, 40);
    EXPECT_LT(blended, 215);
}

// --- the renderer with its upload cache, on a software renderer of its own ---------------

class RendererUploads : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        // The software renderer draws straight into the surface, which is how pixel() can read the
        // result without a window.
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        frames = std::make_unique<engine::sdl::FrameRenderer>(renderer);
    }
    void TearDown() override {
        // The order matters: the frame renderer's uploads belong to the SDL renderer, and that
        // renderer draws into the surface, so each goes before what it depends on.
        frames.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Rgba pixel(int x, int yFromBottom) {
        // SDL may queue draw commands. Without the flush the surface could still hold the previous
        // picture.
        SDL_RenderFlush(renderer);
        const auto* px = static_cast<const uint8_t*>(surface->pixels) +
                         (surface->h - 1 - yFromBottom) * surface->pitch + x * 4;
        return {px[0], px[1], px[2], px[3]};
    }
    // The output size is the surface's, not the frame's, so a smaller frame is scaled up.
    void draw(const FrameDraw& f) { frames->render(f, surface->w, surface->h); }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::sdl::FrameRenderer> frames;
};

TEST_F(RendererUploads, NewPixelsAreUploadedAgain) {
    auto t = solidTexture("label", 4, 4, kRed);
    FrameDraw f = frameOf(200, 100);
    f.incoming.add(rectQuad(t, 0, 0, 50, 50));
    draw(f);
    EXPECT_EQ(pixel(10, 10), kRed);
    // The frame is not rebuilt: its quad refers to the same texture object, whose pixels and size
    // change underneath it.
    t->setPixels(8, 2, std::vector<uint8_t>(8 * 2 * 4, 255));  // new size, white
    draw(f);
    EXPECT_EQ(pixel(10, 10), kWhite);
    // The new upload must replace the old one; a second entry would mean the stale one was kept.
    EXPECT_EQ(frames->uploads().count(), 1u);
}

TEST_F(RendererUploads, AChangedRegionIsUploadedAndTwoChangesBetweenDrawsBothArrive) {
    auto t = solidTexture("instant", 4, 4, kRed);  // each texel 12.5 px on screen
    FrameDraw f = frameOf(200, 100);
    f.incoming.add(rectQuad(t, 0, 0, 50, 50));
    draw(f);
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    // Region rows count from the top, so this changes screen x 25 to 50 and y 25 to 50 from the
    // bottom. The last argument is the source stride, 16 bytes for rows of four texels.
    t->updateRegion(2, 0, 2, 2, white.data(), 4 * 4);  // top right quarter
    draw(f);
    EXPECT_EQ(pixel(40, 40), kWhite);
    EXPECT_EQ(pixel(10, 10), kRed);
    EXPECT_EQ(pixel(40, 10), kRed);
    // No draw happens between these two updates. A renderer that remembered only the latest region
    // would leave (10, 10) red.
    t->updateRegion(0, 2, 2, 2, white.data(), 4 * 4);  // bottom left quarter
    t->updateRegion(0, 0, 1, 1, white.data(), 4 * 4);  // top left texel
    draw(f);
    EXPECT_EQ(pixel(10, 10), kWhite);
    EXPECT_EQ(pixel(5, 45), kWhite);
    EXPECT_EQ(pixel(40, 10), kRed);
}

TEST_F(RendererUploads, UnusedAndReleasedTexturesAreDropped) {
    auto kept = solidTexture("kept", 2, 2, kRed);
    auto idle = solidTexture("idle", 2, 2, kGreen);
    auto gone = solidTexture("gone", 2, 2, kBlue);
    FrameDraw all = frameOf(200, 100);
    all.incoming.add(rectQuad(kept, 0, 0, 10, 10));
    all.incoming.add(rectQuad(idle, 20, 0, 10, 10));
    all.incoming.add(rectQuad(gone, 40, 0, 10, 10));
    draw(all);
    EXPECT_EQ(frames->uploads().count(), 3u);

    FrameDraw keptOnly = frameOf(200, 100);
    keptOnly.incoming.add(rectQuad(kept, 0, 0, 10, 10));
    // The earlier frame's quads must go first, or they would keep the texture alive past the reset
    // below.
    all.incoming.clear();
    gone.reset();  // nobody holds it any more
    draw(keptOnly);
    // The released texture goes at the next draw, while the idle one is still cached although this
    // frame does not use it.
    EXPECT_EQ(frames->uploads().count(), 2u);
    // The test still holds idle, so only its age can remove it: after kKeepFrames further draws
    // without it, kept alone remains.
    for (uint64_t i = 0; i < engine::sdl::TextureUploads::kKeepFrames; ++i) draw(keptOnly);
    EXPECT_EQ(frames->uploads().count(), 1u);
}

TEST_F(RendererUploads, UnusableTexturesDrawNothing) {
    FrameDraw f = frameOf(200, 100);
    f.incoming.add(rectQuad(std::make_shared<engine::Texture>("empty", 0, 0, std::vector<uint8_t>{}), 0, 0, 50, 50));
    // Twelve bytes are far short of the 64 that 4 x 4 needs. Both quads cover the probed pixel, so
    // either one being drawn would show.
    f.incoming.add(rectQuad(std::make_shared<engine::Texture>("short", 4, 4, std::vector<uint8_t>(12, 255)), 0, 0, 50, 50));
    draw(f);
    EXPECT_EQ(pixel(10, 10), kBlack);
}

TEST_F(RendererUploads, FrameIsScaledToTheOutput) {
    // A 100 x 50 frame on the 200 x 100 surface: everything doubles.
    FrameDraw f = frameOf(100, 50);
    // The quad at x 10 to 30 and y 10 to 20 becomes x 20 to 60 and y 20 to 40 on the surface.
    f.incoming.add(rectQuad(solidTexture("red", 2, 2, kRed), 10, 10, 20, 10));
    draw(f);
    EXPECT_EQ(pixel(22, 22), kRed);
    EXPECT_EQ(pixel(58, 38), kRed);
    EXPECT_EQ(pixel(62, 30), kBlack);
    EXPECT_EQ(pixel(30, 42), kBlack);
}

}  // namespace
