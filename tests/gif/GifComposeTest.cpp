// Composition of frames: painting colour, transparency, disposal 2 and 3, clipping, and the
// malformed tables and indexes that must not reach outside the bitmap or the colour table.
#include <gtest/gtest.h>

#include "GifTestUtil.h"

using namespace giftest;

namespace {

// These are positions in `kRgbw`, used directly as pixel indexes, so the two must keep the same
// order.
enum : uint8_t { R, G, B, W };
const std::vector<Rgb> kRgbw = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
const std::map<char, Bitmap::Rgba> kLegend = {{'R', {255, 0, 0, 255}}, {'G', {0, 255, 0, 255}},
                                              {'B', {0, 0, 255, 255}}, {'W', {255, 255, 255, 255}},
                                              {'K', {0, 0, 0, 255}}};

Gif screen(int w, int h) {
    Gif gif;
    gif.width = w;
    gif.height = h;
    gif.globalTable = kRgbw;
    gif.background = W;
    return gif;
}

// Both fields are overwritten. Leaving out `transparent` resets it to -1, so a frame from
// `overlay` needs W passed again to stay transparent.
Frame with(Frame f, int disposal, int transparent = -1) {
    f.disposal = disposal;
    f.transparent = transparent;
    return f;
}

// A full-screen frame that is transparent everywhere but at the given pixels.
Frame overlay(int w, int h, std::vector<std::pair<int, uint8_t>> at) {
    // W marks the transparent pixels, so this frame cannot paint white. Positions count row by
    // row, y * w + x: 15 is the bottom right corner of a 4x4 screen.
    Frame f = solid(0, 0, w, h, W);
    f.transparent = W;
    for (auto [i, index] : at) f.pixels[size_t(i)] = index;
    return f;
}

const Bitmap* frameOf(GIFMovie& movie, unsigned i) { return movie.getGifFrameByIndex(i).bm; }

}  // namespace

TEST(GifCompose, PaintingColourIsTheOpaqueBackgroundOnlyWhenFrameZeroIsOpaque) {
    struct Case {
        const char* what;
        Gif gif;
        std::vector<std::string> want;
    };
    Gif opaque = screen(3, 2);
    opaque.frames = {solid(1, 0, 1, 1, R)};
    Gif transparent = opaque;
    // No pixel uses G: declaring a transparent index is enough to make the painting colour
    // transparent.
    transparent.frames[0].transparent = G;
    Gif noGlobal = opaque;
    noGlobal.globalTable.clear();
    // The red pixel still needs a table to be drawn from; the background index does not look in a
    // local one.
    noGlobal.frames[0].localTable = kRgbw;
    Gif backgroundOffTable = opaque;
    backgroundOffTable.globalTable = {{255, 0, 0}, {0, 255, 0}};
    backgroundOffTable.background = 7;
    for (const Case& c : std::vector<Case>{{"opaque first frame", opaque, {"WRW", "WWW"}},
                                           {"transparent first frame", transparent, {".R.", "..."}},
                                           {"no global table", noGlobal, {".R.", "..."}},
                                           {"background beyond the table", backgroundOffTable, {".R.", "..."}}}) {
        auto movie = movieOf(c.gif.bytes());
        ASSERT_TRUE(movie) << c.what;
        EXPECT_TRUE(looksLike(frameOf(*movie, 0), c.want, kLegend)) << c.what;
    }
}

TEST(GifCompose, TransparentIndexLeavesPixelsUnchanged) {
    Gif gif = screen(3, 1);
    gif.frames = {solid(0, 0, 3, 1, R), overlay(3, 1, {{1, G}})};
    auto movie = movieOf(gif.bytes());
    ASSERT_TRUE(movie);
    EXPECT_TRUE(looksLike(frameOf(*movie, 1), {"RGR"}, kLegend));
}

TEST(GifCompose, DisposalTwoRestoresTheRectangleToThePaintingColour) {
    // Frame 1 (a green square, disposal 2) is cleared before the transparent frame 2.
    Gif gif = screen(4, 4);
    // Disposal acts after its frame has been shown: frame 1 still has its green square, and the
    // clearing appears with frame 2. The overlay paints position 0 alone, so the cleared square
    // shows through as white, not as the red beneath it.
    gif.frames = {solid(0, 0, 4, 4, R), with(solid(1, 1, 2, 2, G), 2), overlay(4, 4, {{0, B}})};
    auto movie = movieOf(gif.bytes());
    ASSERT_TRUE(movie);
    EXPECT_TRUE(looksLike(frameOf(*movie, 0), {"RRRR", "RRRR", "RRRR", "RRRR"}, kLegend));
    EXPECT_TRUE(looksLike(frameOf(*movie, 1), {"RRRR", "RGGR", "RGGR", "RRRR"}, kLegend));
    EXPECT_TRUE(looksLike(frameOf(*movie, 2), {"BRRR", "RWWR", "RWWR", "RRRR"}, kLegend));

    // With a transparent first frame the painting colour is transparent black.
    gif.frames[0].transparent = W;
    movie = movieOf(gif.bytes());
    ASSERT_TRUE(movie);
    EXPECT_TRUE(looksLike(frameOf(*movie, 2), {"BRRR", "R..R", "R..R", "RRRR"}, kLegend));
}

TEST(GifCompose, DisposalTwoAppliesWhenTheNextFrameDoesNotCoverIt) {
    Gif gif = screen(4, 2);
    // Blue covers one of the four green pixels; the other three must turn white although frame 2
    // does not touch them.
    gif.frames = {solid(0, 0, 4, 2, R), with(solid(1, 0, 2, 2, G), 2), solid(1, 0, 1, 1, B)};
    auto movie = movieOf(gif.bytes());
    ASSERT_TRUE(movie);
    EXPECT_TRUE(looksLike(frameOf(*movie, 2), {"RBWR", "RWWR"}, kLegend));
}

TEST(GifCompose, DisposalThreeRestoresWhatWasThereBefore) {
    // Frame 1 stays, frame 2 (blue, disposal 3) is undone before the transparent frame 3.
    Gif gif = screen(4, 4);
    // Blue overlaps the green square at (1, 1). Undoing it must bring back green there and red at
    // its other three pixels: the picture after frame 1, not frame 0 or the background.
    gif.frames = {solid(0, 0, 4, 4, R), with(solid(0, 0, 2, 2, G), 1), with(solid(1, 1, 2, 2, B), 3),
                  overlay(4, 4, {{15, G}})};
    auto movie = movieOf(gif.bytes());
    ASSERT_TRUE(movie);
    EXPECT_TRUE(looksLike(frameOf(*movie, 2), {"GGRR", "GBBR", "RBBR", "RRRR"}, kLegend));
    EXPECT_TRUE(looksLike(frameOf(*movie, 3), {"GGRR", "GGRR", "RRRR", "RRRG"}, kLegend));
}

TEST(GifCompose, JumpingToAFrameGivesTheSameImageAsPlayingUpToIt) {
    // Mixed disposals; a fresh movie drawing frame k from 0 (skipping frames cleared before
    // they are seen), one played frame by frame, and one that wrapped around must agree.
    Gif gif = screen(5, 5);
    // The rectangles overlap, so a clearing missed or done out of order can show in a later frame.
    gif.frames = {solid(0, 0, 5, 5, R),
                  with(solid(1, 1, 3, 3, G), 3),
                  with(overlay(5, 5, {{0, B}, {12, W}}), 2, W),
                  with(solid(2, 0, 3, 2, B), 2),
                  with(overlay(5, 5, {{24, G}, {6, R}}), 3, W),
                  solid(0, 4, 2, 1, W)};
    const int n = int(gif.frames.size());
    const std::string bytes = gif.bytes();
    auto played = movieOf(bytes);
    ASSERT_TRUE(played);
    // The second round takes `played` from the last frame back to frame 0, where nothing of the
    // first round may remain.
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < n; ++k) {
            // Made anew for each k, so its first request is a jump straight there.
            auto fresh = movieOf(bytes);
            ASSERT_TRUE(fresh);
            const Bitmap* want = frameOf(*fresh, unsigned(k));
            const Bitmap* got = frameOf(*played, unsigned(k));
            ASSERT_TRUE(want && got);
            EXPECT_EQ(want->rgbaBytes(), got->rgbaBytes()) << "frame " << k << " round " << round;
        }
    }
}

TEST(GifCompose, FramesOutsideTheScreenAreClipped) {
    Gif gif = screen(4, 3);
    // Both far frames lie wholly off the screen, so they may paint nothing, and their disposal 2
    // may clear nothing either.
    Frame farRight = solid(65000, 0, 400, 3, G);
    Frame farDown = solid(0, 60000, 4, 3, G);
    // The blue square spans columns 2 to 6 and rows 1 to 5, of which a 2x2 corner is on the
    // screen. The empty overlay paints nothing and so shows what the disposals left.
    gif.frames = {solid(0, 0, 4, 3, R), with(solid(2, 1, 5, 5, B), 2), with(farRight, 2),
                  with(farDown, 2), overlay(4, 3, {})};
    auto movie = movieOf(gif.bytes());
    ASSERT_TRUE(movie);
    EXPECT_TRUE(looksLike(frameOf(*movie, 1), {"RRRR", "RRBB", "RRBB"}, kLegend));
    EXPECT_TRUE(looksLike(frameOf(*movie, 2), {"RRRR", "RRWW", "RRWW"}, kLegend));
    EXPECT_TRUE(looksLike(frameOf(*movie, 4), {"RRRR", "RRWW", "RRWW"}, kLegend));
}

TEST(GifCompose, IndexesBeyondTheColourTableLeavePixelsUnchanged) {
    Gif gif = screen(4, 1);
    gif.globalTable = {{255, 0, 0}, {0, 255, 0}};  // two entries
    gif.background = 0;
    Frame f = solid(0, 0, 4, 1, 1);
    // Index 1 is the last in the table and 2 the first beyond it. The last three pixels keep frame
    // 0's red.
    f.pixels = {1, 2, 200, 255};
    gif.frames = {solid(0, 0, 4, 1, 0), f};
    auto movie = movieOf(gif.bytes());
    ASSERT_TRUE(movie);
    EXPECT_TRUE(looksLike(frameOf(*movie, 1), {"GRRR"}, kLegend));
}

TEST(GifCompose, AFrameThatLeavesPixelsUnchangedHasTheFrameBeforeItCleared) {
    // Frame 1 (green, disposal 2 or 3) is followed by a frame over all of it that leaves one
    // pixel as it is: that pixel shows frame 1 cleared, whether played in order or jumped to.
    const struct {
        const char* what;
        Frame last;
        int disposal;
        // The middle letter is frame 1 cleared: the white background for disposal 2, frame 0's red
        // for disposal 3. Green there would mean frame 1 was left standing.
        std::string want;
    } cases[] = {
        {"an index beyond the table, disposal 2", solid(0, 0, 3, 1, B), 2, "BWB"},
        {"an index beyond the table, disposal 3", solid(0, 0, 3, 1, B), 3, "BRB"},
        {"the transparent index, disposal 2", with(solid(0, 0, 3, 1, B), 0, G), 2, "BWB"},
    };
    for (const auto& c : cases) {
        Gif gif = screen(3, 1);
        Frame last = c.last;
        // The pixel left as it is: the transparent index if the frame has one, otherwise 200, far
        // beyond the four colours.
        last.pixels[1] = last.transparent >= 0 ? uint8_t(last.transparent) : 200;
        gif.frames = {solid(0, 0, 3, 1, R), with(solid(0, 0, 3, 1, G), c.disposal), last};
        auto played = movieOf(gif.bytes()), jumped = movieOf(gif.bytes());
        ASSERT_TRUE(played && jumped) << c.what;
        // The results are not needed; these calls make the movie reach frame 2 in order.
        frameOf(*played, 0);
        frameOf(*played, 1);
        EXPECT_TRUE(looksLike(frameOf(*played, 2), {c.want}, kLegend)) << c.what << ", played";
        EXPECT_TRUE(looksLike(frameOf(*jumped, 2), {c.want}, kLegend)) << c.what << ", jumped to";
    }
}

TEST(GifCompose, MissingColourTablesDrawNothingAndLocalTablesWin) {
    // With neither table, the pixels' index has no colour and the background has none either.
    Gif none = screen(2, 1);
    none.globalTable.clear();
    none.frames = {solid(0, 0, 2, 1, 1)};
    auto movie = movieOf(none.bytes());
    ASSERT_TRUE(movie);
    EXPECT_TRUE(looksLike(frameOf(*movie, 0), {".."}, kLegend));

    Gif local = screen(2, 1);
    // Frame 1 paints index 0 on the right pixel, which is red in the global table and black in its
    // own; the left pixel keeps frame 0's red.
    local.frames = {solid(0, 0, 2, 1, R), solid(1, 0, 1, 1, R)};
    local.frames[1].localTable = {{0, 0, 0}, {0, 0, 0}};
    movie = movieOf(local.bytes());
    ASSERT_TRUE(movie);
    EXPECT_TRUE(looksLike(frameOf(*movie, 1), {"RK"}, kLegend));
}
