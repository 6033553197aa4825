// Instant mode copies only the part of the canvas that changed: what the texture holds must
// still be the whole composited picture after every frame change, across disposals and the
// wrap back to the first frame.
#include <gtest/gtest.h>

#include "GifEngineTest.h"
#include "GifTestUtil.h"
#include "util/gif/CacheGif.h"
#include "util/gif/InstantGif.h"

namespace giftest {
namespace {

class InstantUpdate : public GifEngineTest {};

TEST_F(InstantUpdate, TheTextureAlwaysHoldsTheWholePicture) {
  // With a frame that restores the previous picture, and without one (then starting again
  // puts back only what the later frames changed).
  for (int restore : {3, 0}) {
    Gif gif;
    gif.width = gif.height = 16;
    gif.globalTable = kRgbw;
    Frame background = solid(0, 0, 16, 16, R);
    Frame a = solid(2, 2, 4, 4, G);
    a.disposal = 2;  // back to the background
    Frame b = solid(8, 8, 5, 5, B);
    b.disposal = restore;  // 3: back to what was there
    Frame c = solid(1, 10, 3, 3, W);
    Frame d = solid(12, 1, 3, 3, G);
    d.transparent = W;
    for (Frame* f : {&background, &a, &b, &c, &d}) {
        f->delay = 7;
        gif.frames.push_back(*f);
    }
    const std::string bytes = gif.bytes();
    InstantGif* sprite = show(InstantGif::create(file("regions" + std::to_string(restore) + ".gif", bytes).c_str()));
    ASSERT_TRUE(sprite);
    auto reference = movieOf(bytes);
    ASSERT_TRUE(reference);
    reference->setTime(0);
    for (int frame = 0; frame < 60; ++frame) {  // 1.5 s: three times round
        frames(1);
        reference->appendTime(25);
        ASSERT_EQ(sprite->texture()->pixels(), reference->bitmap()->rgbaBytes())
            << "engine frame " << frame + 1 << ", disposal " << restore;
    }
    auto fresh = movieOf(bytes);  // every frame as a movie that never started again shows it
    for (int i = 4; i >= 0; --i) {
        auto single = movieOf(bytes);
        const Bitmap* inOrder = nullptr;
        for (int j = 0; j <= i; ++j) inOrder = single->getGifFrameByIndex(unsigned(j)).bm;
        EXPECT_EQ(fresh->getGifFrameByIndex(unsigned(i)).bm->rgbaBytes(), inOrder->rgbaBytes())
            << "frame " << i << ", disposal " << restore;
    }
  }
}

TEST_F(InstantUpdate, FramesPastThePicturesEdgesPlayInBothModes) {
    // Frames reaching past the right edge, the bottom, the corner and far off the screen:
    // round after round, with the first frame kept to start again from (0) or not (3).
    for (int restore : {0, 3}) {
        Gif gif;
        gif.width = 6;
        gif.height = 5;
        gif.globalTable = kRgbw;
        Frame right = solid(4, 1, 4, 2, G), bottom = solid(1, 3, 2, 4, B), corner = solid(5, 4, 3, 2, W),
              far = solid(60000, 60000, 2, 2, G);
        right.disposal = 2;
        corner.disposal = restore;
        gif.frames = {solid(0, 0, 6, 5, R), right, bottom, corner, far};
        for (Frame& f : gif.frames) f.delay = 7;
        gif.frames.back().delay = 9;  // 370 ms a round: no step of 25 ms lands on its end
        const std::string bytes = gif.bytes();
        const std::string path = file("edges" + std::to_string(restore) + ".gif", bytes);
        InstantGif* instant = show(InstantGif::create(path.c_str()));
        CacheGif* cached = show(CacheGif::create(path.c_str()));
        ASSERT_TRUE(instant && cached);
        for (int frame = 1; frame <= 60; ++frame) {  // 1.5 s: four times round
            frames(1);
            auto fresh = movieOf(bytes);  // draws the frame from the first, never starting again
            fresh->setTime(uint64_t(25 * frame));
            const std::vector<uint8_t> want = fresh->bitmap()->rgbaBytes();
            ASSERT_EQ(instant->texture()->pixels(), want) << "instant, engine frame " << frame << ", disposal " << restore;
            ASSERT_EQ(cached->texture()->pixels(), want) << "cached, engine frame " << frame << ", disposal " << restore;
        }
        instant->removeFromParent();
        cached->removeFromParent();
    }
}

}  // namespace
}  // namespace giftest
