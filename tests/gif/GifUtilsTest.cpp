// The signature and name tests, instance numbers, and the Bitmap and FileData buffers.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "util/gif/Bitmap.h"
#include "util/gif/FileData.h"
#include "util/gif/GifUtils.h"

// Checks the small helpers below the decoder and the sprites, mostly with tables of accepted and
// refused input and with values at the edge of a range. The tests share no state, but inside a
// test the order matters: the counter, the swapped bitmaps and the read position carry over from
// one step to the next. The signature cases put two filler bytes in front, so a helper that went
// back to the start of the file, and not to where it began, would be noticed.
TEST(GifUtils, SignatureTestKeepsTheReadPosition) {
    struct Case {
        std::string head;
        bool gif;
    };
    for (const Case& c : std::vector<Case>{{"GIF87a", true}, {"GIF89a", true}, {"GIFVER", true},
                                           {"GIF89a and more", true}, {"GIF88a", false},
                                           {"gif89a", false}, {"GIF89", false}, {"", false},
                                           {"\x89PNG\r\n", false}}) {
        FILE* f = std::tmpfile();
        ASSERT_TRUE(f);
        std::string bytes = "xy" + c.head;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fseek(f, 2, SEEK_SET);
        EXPECT_EQ(GifUtils::isGifFile(f), c.gif) << c.head;
        EXPECT_EQ(std::ftell(f), 2) << c.head;
        std::fclose(f);
    }
    EXPECT_FALSE(GifUtils::isGifFile(nullptr));
}

TEST(GifUtils, DataNamesMustEndInAGifExtension) {
    // Case does not matter, and a name that consists of the extension alone is accepted.
    for (const char* yes : {"a.gif", ".gif", "dir/anim.GIF", "x.Gif", "x.gIf"})
        EXPECT_TRUE(GifUtils::hasGifExtension(yes)) << yes;
    // The dot is required, which rules out "gif" and "agif", and nothing may follow the extension.
    for (const char* no : {"gif", "a.png", "agif", "a.gifs", "a.gi", ""})
        EXPECT_FALSE(GifUtils::hasGifExtension(no)) << no;
    EXPECT_FALSE(GifUtils::hasGifExtension(nullptr));
}

TEST(GifUtils, InstanceNumbersStartAtOneAndSkipTheLargestValue) {
    unsigned counter = 0;
    EXPECT_EQ(GifUtils::nextInstanceNumber(counter), 1u);
    EXPECT_EQ(GifUtils::nextInstanceNumber(counter), 2u);
    // Moves the counter close to its end. UINT_MAX itself is never handed out, so the number after
    // UINT_MAX - 1 is 0 and counting goes on from there.
    counter = UINT_MAX - 2;
    EXPECT_EQ(GifUtils::nextInstanceNumber(counter), UINT_MAX - 1);
    EXPECT_EQ(GifUtils::nextInstanceNumber(counter), 0u);
    EXPECT_EQ(GifUtils::nextInstanceNumber(counter), 1u);
}

TEST(GifBitmap, EraseColorPremultipliesTranslucentColours) {
    Bitmap bm(2, 1);
    // The constructor only records the size; pixels exist after allocateBitmap.
    EXPECT_FALSE(bm.isValid());
    bm.allocateBitmap();
    ASSERT_TRUE(bm.isValid());
    EXPECT_EQ(bm.getPixelLenth(), 2u);
    // Each colour is multiplied by 128 / 255 and rounded down: 200 becomes 100, 100 becomes 50,
    // and 51 gives 25.6, stored as 25.
    bm.eraseColor({200, 100, 51, 128});
    EXPECT_EQ(Bitmap::unpack(*bm.getAddr(1, 0)), (Bitmap::Rgba{100, 50, 25, 128}));
    // With full alpha the colours are stored unchanged.
    bm.eraseColor({200, 100, 51, 255});
    EXPECT_EQ(Bitmap::unpack(*bm.getAddr(0, 0)), (Bitmap::Rgba{200, 100, 51, 255}));
    EXPECT_EQ(bm.rgbaBytes(), (std::vector<uint8_t>{200, 100, 51, 255, 200, 100, 51, 255}));
}

TEST(GifBitmap, AddressesOutsideAreNullAndSwapExchangesEverything) {
    Bitmap a(3, 2), b(1, 1);
    EXPECT_EQ(a.getAddr(0, 0), nullptr);  // no buffer yet
    a.allocateBitmap();
    b.allocateBitmap();
    a.eraseColor({1, 2, 3, 255});
    b.eraseColor({9, 9, 9, 255});
    // (2, 1) is the last pixel of a 3 x 2 bitmap; the addresses after it lie one step beyond each
    // edge.
    EXPECT_NE(a.getAddr(2, 1), nullptr);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{3, 0}, {0, 2}, {-1, 0}, {0, -1}})
        EXPECT_EQ(a.getAddr(x, y), nullptr) << x << "," << y;
    // Size and buffer change hands together: a is now the single pixel of 9s, and b has the six
    // pixels.
    a.swap(&b);
    EXPECT_EQ(a.width(), 1);
    EXPECT_EQ(b.getPixelLenth(), 6u);
    EXPECT_EQ(Bitmap::unpack(*a.getAddr(0, 0)).r, 9);
    EXPECT_EQ(Bitmap::unpack(*b.getAddr(2, 1)).r, 1);
    a.resetBitmap();
    EXPECT_FALSE(a.hasData());
}

TEST(GifFileData, ReadsInChunksUntilTheEnd) {
    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    FileData data;
    data.SetData(bytes, sizeof bytes);
    unsigned char out[4] = {};
    EXPECT_EQ(data.ReadData(out, 3), 3u);
    EXPECT_EQ(out[2], 3);
    // Four bytes are asked for but two are left, so the call returns 2 and fills only out[0] and
    // out[1]. A further call returns 0, which marks the end.
    EXPECT_EQ(data.ReadData(out, 4), 2u);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(data.ReadData(out, 4), 0u);
    // Setting data again replaces the old contents and starts reading from the beginning.
    data.SetData(bytes, 2);
    EXPECT_EQ(data.ReadData(out, 4), 2u);
    data.ReleaseData();
    EXPECT_EQ(data.size(), 0u);
    EXPECT_EQ(data.ReadData(out, 4), 0u);
}
