// The GIF sprites on the headless engine: playback on the virtual clock, frames shared
// through the caches and released by reference count, the instant texture, the data variants.
#include <gtest/gtest.h>

#include "GifEngineTest.h"
#include "util/gif/CacheGif.h"
#include "util/gif/GIFMovieData.h"
#include "util/gif/GifUtils.h"
#include "util/gif/InstantGif.h"
#include "engine/Director.h"
#include "engine/Files.h"

using namespace giftest;

namespace {

// Plays GIF files from the fixture's directory and judges the sprites by displayed index, first
// pixel and number of cache entries. A CacheGif puts one texture for each frame into the shared
// caches, named by path and frame index, and sprites of the same file use them together. An
// InstantGif owns a single texture, named by path and instance number, and redraws it when the
// frame changes. The tests move the clock by calling frames(), 25 ms a step unless they set
// another interval.
class GifSprite : public GifEngineTest {};

// Reads the first four bytes as red, green, blue and alpha, so the texture must hold at least one
// pixel.
Bitmap::Rgba firstPixel(const engine::TexturePtr& texture) {
    const auto& p = texture->pixels();
    return {p[0], p[1], p[2], p[3]};
}

const Bitmap::Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

}  // namespace

TEST_F(GifSprite, CachedSpritePlaysOnTheEngineClock) {
    // 100 ms and 60 ms at 40 frames a second (25 ms a frame).
    const std::string path = file("two.gif", animation({10, 6}));
    CacheGif* gif = show(CacheGif::create(path.c_str()));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->totalDuration(), 160u);
    EXPECT_EQ(gif->texture()->name(), path + "_0");
    EXPECT_EQ(gif->contentSize(), engine::Size(2, 2));
    struct Step {
        int frames;
        int shows;
    };
    // 100 ms still frame 0, 125 frame 1, 150 frame 1, 175 (15 into the next loop) frame 0.
    for (Step s : std::vector<Step>{{4, 0}, {1, 1}, {1, 1}, {1, 0}, {4, 1}}) {
        frames(s.frames);
        EXPECT_EQ(gif->displayedIndex(), s.shows) << "after " << engine::director().time() << " s";
        EXPECT_EQ(gif->texture()->name(), path + "_" + std::to_string(s.shows));
    }
}

TEST_F(GifSprite, UpdateStepsOverOneSecondAreDropped) {
    const std::string path = file("two.gif", animation({10, 10}));
    CacheGif* gif = show(CacheGif::create(path.c_str()));
    ASSERT_TRUE(gif);
    // Three steps of 1.5 s must leave the playing time at 0.
    engine::director().setAnimationInterval(1.5);
    frames(3);
    EXPECT_EQ(gif->displayedIndex(), 0);
    // This step tells whether the long ones were dropped. 125 ms alone is in frame 1, but 4625 ms
    // would wrap to 25 in the 200 ms loop and show frame 0.
    engine::director().setAnimationInterval(0.125);
    frames(1);
    EXPECT_EQ(gif->displayedIndex(), 1);
}

TEST_F(GifSprite, SingleFrameFilesScheduleNoUpdate) {
    const std::string path = file("one.gif", animation({10}));
    CacheGif* cached = show(CacheGif::create(path.c_str()));
    InstantGif* instant = show(InstantGif::create(path.c_str()));
    ASSERT_TRUE(cached && instant);
    EXPECT_EQ(firstPixel(cached->texture()), kRed);
    EXPECT_EQ(firstPixel(instant->texture()), kRed);
    EXPECT_FALSE(cached->isUpdateScheduled());
    EXPECT_FALSE(instant->isUpdateScheduled());

    // The two-frame file is the contrast: the same classes do schedule an update as soon as there
    // is a second frame to reach.
    const std::string two = file("two.gif", animation({10, 10}));
    EXPECT_TRUE(show(CacheGif::create(two.c_str()))->isUpdateScheduled());
    EXPECT_TRUE(show(InstantGif::create(two.c_str()))->isUpdateScheduled());
}

TEST_F(GifSprite, CachedSpritesOfOneFileShareFramesUntilTheLastIsDestroyed) {
    const std::string path = file("three.gif", animation({5, 5, 5}));
    auto first = CacheGif::create(path.c_str());
    ASSERT_TRUE(first);
    // Taken with one sprite alive: three frames give three textures and three sprite frames.
    const size_t textures = engine::textures().count(), spriteFrames = engine::spriteFrames().count();
    EXPECT_EQ(textures, 3u);
    EXPECT_EQ(spriteFrames, 3u);
    auto second = CacheGif::create(path.c_str());
    ASSERT_TRUE(second);
    EXPECT_EQ(engine::textures().count(), textures);
    // Equal pointers show that the second sprite took the existing frames and did not build its
    // own under the same names.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(first->frames()[size_t(i)].spriteFrame, second->frames()[size_t(i)].spriteFrame);

    // The second sprite still holds the frames, so all entries must outlive the sprite that loaded
    // them.
    first.reset();
    for (int i = 0; i < 3; ++i) {
        const std::string name = path + "_" + std::to_string(i);
        EXPECT_TRUE(engine::textures().find(name)) << name;
        EXPECT_TRUE(engine::spriteFrames().find(name)) << name;
    }
    second.reset();
    EXPECT_EQ(engine::textures().count(), 0u);
    EXPECT_EQ(engine::spriteFrames().count(), 0u);
}

TEST_F(GifSprite, CachedSpriteInTheSceneIsReleasedWhenRemoved) {
    const std::string path = file("two.gif", animation({5, 5}));
    CacheGif* gif = show(CacheGif::create(path.c_str()));
    ASSERT_TRUE(gif);
    // 75 ms is past the first frame's 50, so the sprite has already switched frames when it is
    // removed.
    frames(3);
    gif->removeFromParent();
    // The counts are read only after another step, which gives the engine the chance to destroy
    // the removed node.
    frames(1);
    EXPECT_EQ(engine::textures().count(), 0u);
    EXPECT_EQ(engine::spriteFrames().count(), 0u);
}

TEST_F(GifSprite, InstantSpriteRedrawsItsOwnTexture) {
    const std::string path = file("three.gif", animation({5, 5, 5}));
    InstantGif* a = show(InstantGif::create(path.c_str()));
    InstantGif* b = show(InstantGif::create(path.c_str()));
    ASSERT_TRUE(a && b);
    // Consecutive numbers keep two sprites of one path from claiming the same texture name.
    EXPECT_EQ(b->instanceNumber(), a->instanceNumber() + 1);
    const std::string name = path + "_instant_" + std::to_string(a->instanceNumber());
    ASSERT_EQ(engine::textures().find(name), a->texture());
    // One texture for each sprite, however many frames the file has: 2 here, not 3 or 6.
    EXPECT_EQ(engine::textures().count(), 2u);

    engine::TexturePtr texture = a->texture();
    // The version serves as a redraw counter: it must stand still while the frame stays the same
    // and grow once new pixels are drawn.
    const uint64_t version = texture->version();
    EXPECT_EQ(firstPixel(texture), kRed);
    frames(2);  // 50 ms: still frame 0
    EXPECT_EQ(texture->version(), version);
    frames(1);  // 75 ms: frame 1
    // The texture object stays the same across frames; only its pixels change.
    EXPECT_EQ(a->texture(), texture);
    EXPECT_GT(texture->version(), version);
    EXPECT_EQ(firstPixel(texture), kGreen);
    frames(2);  // 125 ms: frame 2
    EXPECT_EQ(firstPixel(texture), kBlue);

    a->removeFromParent();
    frames(1);
    EXPECT_FALSE(engine::textures().find(name));
    // The texture that remains belongs to b, which is still in the scene.
    EXPECT_EQ(engine::textures().count(), 1u);
}

TEST_F(GifSprite, DataVariantsReadThroughTheFileServices) {
    file("anim.gif", animation({5, 5}));
    // The data variants take a short name, but their cache names are built on the resolved path.
    const std::string full = engine::files().fullPath("anim.gif");
    ASSERT_FALSE(full.empty());
    CacheGifData* cached = show(CacheGifData::create("anim.gif"));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->gifName(), full);
    EXPECT_TRUE(engine::spriteFrames().find(full + "_1"));
    InstantGifData* instant = show(InstantGifData::create("anim.gif"));
    ASSERT_TRUE(instant);
    EXPECT_EQ(instant->texture()->name(), full + "_instant_" + std::to_string(instant->instanceNumber()));
    frames(3);
    EXPECT_EQ(firstPixel(instant->texture()), kGreen);
    EXPECT_EQ(cached->displayedIndex(), 1);

    file("notgif.gif", "PNG89a and more bytes");
    file("anim.png", animation({5}));
    // notgif.gif has the right extension but the wrong contents, while anim.png holds a valid GIF
    // under the wrong extension. Either fault is enough for refusal, as are a missing file, a name
    // without extension and an empty name.
    for (const char* bad : {"missing.gif", "notgif.gif", "anim.png", "anim", ""}) {
        EXPECT_FALSE(CacheGifData::create(bad)) << bad;
        EXPECT_FALSE(InstantGifData::create(bad)) << bad;
    }
}

TEST_F(GifSprite, OneFrameTexturesUseTheAverageFrameLength) {
    // 50, 100 and 150 ms: 300 ms over 3 frames, so index i asks for time 100 x i.
    Gif gif;
    gif.width = gif.height = 1;
    gif.globalTable = kRgbw;
    for (int d : {5, 10, 15}) {
        // The number of frames added so far is the colour index, giving red, green and blue in
        // turn.
        gif.frames.push_back(solid(0, 0, 1, 1, uint8_t(gif.frames.size())));
        gif.frames.back().delay = d;
    }
    file("avg.gif", gif.bytes());
    struct Case {
        int index;
        Bitmap::Rgba shows;
    };
    // Time 100 falls in frame 1, which ends at 150, and time 200 in frame 2. Indexes outside the
    // range are clamped: 7 gives the last frame, whereas 700 ms wrapped by 300 would be 100 and
    // show green.
    for (Case c : std::vector<Case>{{-4, kRed}, {0, kRed}, {1, kGreen}, {2, kBlue}, {7, kBlue}}) {
        engine::TexturePtr t = GIFMovieData::StaticGetTexture("avg.gif", c.index);
        ASSERT_TRUE(t) << c.index;
        EXPECT_EQ(firstPixel(t), c.shows) << c.index;
    }
    EXPECT_FALSE(GIFMovieData::StaticGetTexture("missing.gif", 0));
    EXPECT_EQ(engine::textures().count(), 0u);  // not cached

    GIFMovieData movie;
    ASSERT_TRUE(movie.init("avg.gif"));
    // 120 ms lies in frame 1. Asking for the texture of another index must leave the movie's own
    // time and picture as they were.
    movie.setTime(120);
    ASSERT_TRUE(movie.GetTexture(2));
    EXPECT_EQ(movie.getTime(), 120);
    EXPECT_EQ(Bitmap::unpack(*movie.bitmap()->getAddr(0, 0)), kGreen);
}

TEST_F(GifSprite, UnusableFilesFailInitWithoutTouchingTheCaches) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    Gif zero;
    zero.width = zero.height = 0;
    zero.globalTable = kRgbw;
    // The frame has an area although the screen has none, so the file decodes but yields no bitmap
    // to show.
    zero.frames = {solid(0, 0, 1, 1, R)};
    // 4096 x 4096 x 5 frames would need 320 MB of textures.
    Gif tooBigToCache = zero;
    tooBigToCache.width = tooBigToCache.height = GifUtils::kMaxScreenSide;
    tooBigToCache.frames.assign(5, solid(0, 0, 1, 1, R));
    for (const Case& c : std::vector<Case>{{"zero-size screen", zero.bytes()},
                                           {"not a GIF", "GIF"},
                                           {"too big to cache", tooBigToCache.bytes()}}) {
        const std::string path = file("bad.gif", c.bytes);
        EXPECT_FALSE(CacheGif::create(path.c_str())) << c.what;
        // The size case is about keeping a texture for every frame. The instant sprite keeps just
        // one, so it is not tried on that file.
        if (std::string(c.what) != "too big to cache") {
            EXPECT_FALSE(InstantGif::create(path.c_str())) << c.what;
        }
        EXPECT_EQ(engine::textures().count(), 0u) << c.what;
        EXPECT_EQ(engine::spriteFrames().count(), 0u) << c.what;
    }
    EXPECT_FALSE(CacheGif::create((dir_ / "missing.gif").c_str()));
    EXPECT_FALSE(InstantGif::create(nullptr));
}
