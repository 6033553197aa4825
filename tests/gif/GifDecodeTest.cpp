// Reading GIF files: frame durations, the movie timeline, and files that must be refused.
#include <gtest/gtest.h>

#include "GifTestUtil.h"
#include "util/gif/GifUtils.h"

using namespace giftest;

namespace {

// Builds small GIFs in memory, turns them into bytes and decodes them through movieOf, so no file
// on disk is involved. The timeline tests use 1 x 1 frames coloured by frame number, which lets a
// single pixel tell which frame is showing. The tests of damaged or oversized input start from the
// same kind of file and then change one field or cut the bytes short. The refusal test calls init
// itself, because movieOf drops a movie that fails and its error text would be lost.
const std::vector<Rgb> kRgbw = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// Delays are in hundredths of a second, one frame for each. The colour index is the frame number
// modulo 4, so frames 0 and 4 look alike. An empty list gives a file without any image.
Gif oneByOne(std::vector<int> delays) {
    Gif gif;
    gif.width = gif.height = 1;
    gif.globalTable = kRgbw;
    for (size_t i = 0; i < delays.size(); ++i) {
        Frame f = solid(0, 0, 1, 1, uint8_t(i % 4));
        f.delay = delays[i];
        gif.frames.push_back(f);
    }
    return gif;
}

}  // namespace

TEST(GifDecode, FrameDurationsFollowTheDelayRule) {
    struct Case {
        const char* what;
        Frame frame;
        unsigned ms;
    };
    Frame noGce = solid(0, 0, 1, 1, 0);
    noGce.gce = false;
    Frame shortGce = solid(0, 0, 1, 1, 0);
    // The explicit length of 3 is needed: built from the literal alone, the string would end at
    // its leading zero byte and be empty.
    shortGce.rawGce = std::string("\x00\x64\x00", 3);  // a 1 s delay, but only 3 bytes
    auto delayed = [](int hundredths) {
        Frame f = solid(0, 0, 1, 1, 0);
        f.delay = hundredths;
        return f;
    };
    // Delays up to 5 hundredths all play for 50 ms; from 6 on, each hundredth counts as 10 ms, so
    // 6 gives 60 and 250 gives 2500. A missing or short extension is treated like delay 0.
    const std::vector<Case> cases = {
        {"delay 0", delayed(0), 50},       {"delay 1", delayed(1), 50},
        {"delay 5", delayed(5), 50},       {"delay 6", delayed(6), 60},
        {"delay 250", delayed(250), 2500}, {"no extension", noGce, 50},
        {"3-byte extension", shortGce, 50},
    };
    Gif gif;
    gif.width = gif.height = 1;
    gif.globalTable = kRgbw;
    // The movie's length must be the sum of the adjusted durations, not of the stored delays: here
    // 2810 ms.
    unsigned total = 0;
    for (const Case& c : cases) {
        gif.frames.push_back(c.frame);
        total += c.ms;
    }
    auto movie = movieOf(gif.bytes());
    ASSERT_TRUE(movie);
    ASSERT_EQ(movie->frameCount(), int(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(movie->getGifFrameByIndex(unsigned(i)).duration, cases[i].ms) << cases[i].what;
    EXPECT_EQ(movie->duration(), total);
}

TEST(GifDecode, InfoIsTheLogicalScreenAndNeverOpaque) {
    // Only the screen is enlarged below; the frame stays 1 x 1. A size taken from the frame would
    // therefore show up as a wrong answer.
    Gif gif = oneByOne({10});
    gif.width = 7;
    gif.height = 3;
    auto movie = movieOf(gif.bytes());
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->width(), 7);
    EXPECT_EQ(movie->height(), 3);
    EXPECT_FALSE(movie->isOpaque());

    // A movie that was never initialised can still be queried: it has no length, no size and no
    // bitmap.
    GIFMovie undecoded;
    EXPECT_EQ(undecoded.duration(), 0);
    EXPECT_EQ(undecoded.width(), 0);
    EXPECT_EQ(undecoded.bitmap(), nullptr);
}

TEST(GifDecode, TimeSelectsTheFirstFrameWhoseRunningSumReachesIt) {
    // 50, 100 and 60 ms: frame 0 up to 50, frame 1 up to 150, frame 2 up to 210.
    auto movie = movieOf(oneByOne({5, 10, 6}).bytes());
    ASSERT_TRUE(movie);
    const std::map<char, Bitmap::Rgba> legend = {{'R', {255, 0, 0, 255}}, {'G', {0, 255, 0, 255}},
                                                 {'B', {0, 0, 255, 255}}};
    struct Case {
        unsigned t;
        int64_t time;
        const char* shows;
    };
    // The loop is 210 ms long. A time equal to the length is kept and shows the last frame, and
    // only larger times wrap: 211 becomes 1, 261 becomes 51, 420 becomes 0 and 631 becomes 1.
    for (Case c : std::vector<Case>{{0, 0, "R"},   {50, 50, "R"},  {51, 51, "G"}, {150, 150, "G"},
                                    {151, 151, "B"}, {210, 210, "B"}, {211, 1, "R"}, {261, 51, "G"},
                                    {420, 0, "R"}, {631, 1, "R"}}) {
        movie->setTime(c.t);
        EXPECT_EQ(movie->getTime(), c.time) << c.t;
        EXPECT_TRUE(looksLike(movie->bitmap(), {c.shows}, legend)) << c.t;
    }
}

TEST(GifDecode, SetTimeReportsOnlyAChangeOfFrame) {
    auto movie = movieOf(oneByOne({5, 10}).bytes());
    ASSERT_TRUE(movie);
    // The time is -1 until something is drawn or set, which keeps a fresh movie distinct from one
    // standing at time 0.
    EXPECT_EQ(movie->getTime(), -1);
    ASSERT_TRUE(movie->bitmap());  // sets time 0 and draws frame 0
    EXPECT_EQ(movie->getTime(), 0);
    EXPECT_FALSE(movie->setTime(0));
    EXPECT_FALSE(movie->appendTime(25));
    EXPECT_FALSE(movie->appendTime(25));  // 50: still frame 0
    EXPECT_TRUE(movie->appendTime(25));   // 75: frame 1
    ASSERT_TRUE(movie->bitmap());
    EXPECT_FALSE(movie->appendTime(75));  // 150: frame 1
    EXPECT_TRUE(movie->appendTime(25));   // 175 wraps to 25: frame 0
    EXPECT_EQ(movie->getTime(), 25);
}

TEST(GifDecode, FrameIndexOutOfRangeGivesNoFrame) {
    auto movie = movieOf(oneByOne({0, 0}).bytes());
    ASSERT_TRUE(movie);
    // 2 is the first index past the end of a two-frame movie, and 0xffffffff is what -1 turns into
    // as an unsigned argument.
    for (unsigned i : {2u, 3u, 0xffffffffu}) {
        GifFrame f = movie->getGifFrameByIndex(i);
        EXPECT_EQ(f.bm, nullptr);
        EXPECT_EQ(f.index, -1);
    }
    GifFrame last = movie->getGifFrameByIndex(1);
    EXPECT_EQ(last.index, 1);
    EXPECT_TRUE(last.bm && last.bm->isValid());
}

TEST(GifDecode, InterlacedFramesAreReadInRowOrder) {
    Gif plain;
    plain.width = 3;
    plain.height = 9;
    plain.globalTable = kRgbw;
    Frame f;
    f.width = 3;
    f.height = 9;
    for (int i = 0; i < 27; ++i) f.pixels.push_back(uint8_t((i / 3 + i) % 4));
    plain.frames = {f};
    Gif laced = plain;
    laced.frames[0].interlace = true;
    auto a = movieOf(plain.bytes()), b = movieOf(laced.bytes());
    ASSERT_TRUE(a && b);
    const Bitmap* pa = a->getGifFrameByIndex(0).bm;
    const Bitmap* pb = b->getGifFrameByIndex(0).bm;
    ASSERT_TRUE(pa && pb);
    EXPECT_EQ(pa->rgbaBytes(), pb->rgbaBytes());
}

// Cuts the file at each length short of the whole and counts the frames that survive. A refused
// prefix counts as zero frames, so the count may only stay level or rise as bytes are added.
TEST(GifDecode, EveryTruncationShowsTheFramesThatArrivedOrIsRefused) {
    const std::string whole = oneByOne({5, 10, 20}).bytes();
    auto intact = movieOf(whole);
    ASSERT_TRUE(intact);
    EXPECT_EQ(intact->damage(), "");
    int before = 0;
    for (size_t n = 0; n < whole.size(); ++n) {
        auto movie = movieOf(whole.substr(0, n));
        const int count = movie ? movie->frameCount() : 0;
        EXPECT_GE(count, before) << "first " << n << " bytes";  // more bytes never show less
        before = count;
        if (!movie) continue;
        EXPECT_LE(count, 3) << "first " << n << " bytes";
        // Each prefix lacks at least the final byte, so a movie made from one must report damage
        // even when all three frames are present.
        EXPECT_NE(movie->damage(), "") << "first " << n << " bytes";
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(movie->getGifFrameByIndex(unsigned(i)).bm) << "first " << n << " bytes, frame " << i;
    }
    EXPECT_EQ(before, 3);  // the last frame is whole before the trailer
}

TEST(GifDecode, FilesBeyondTheLimitsAreRefusedBeforeAllocating) {
    struct Case {
        const char* what;
        Gif gif;
    };
    Gif wide = oneByOne({0});
    wide.width = GifUtils::kMaxScreenSide + 1;
    Gif tall = oneByOne({0});
    // 65535 is the largest height that the format's 16-bit field can hold.
    tall.height = 65535;
    // A frame that claims 60000 x 60000 pixels (3.6 GB of indexes) but carries 1 pixel of data.
    Gif bigFrame = oneByOne({0});
    bigFrame.frames[0].width = bigFrame.frames[0].height = 60000;
    // One frame more than the limit, each of them tiny, so that the count alone is the reason for
    // refusal.
    Gif manyFrames = oneByOne(std::vector<int>(GifUtils::kMaxFrames + 1, 0));
    Gif zeroFrame = oneByOne({0});
    zeroFrame.frames[0].width = 0;
    zeroFrame.frames[0].pixels.clear();
    Gif noImage = oneByOne({});
    Gif notGif = oneByOne({0});
    notGif.signature = "PNG89a";
    for (const Case& c : std::vector<Case>{{"screen wider than the limit", wide},
                                           {"screen taller than the limit", tall},
                                           {"frame beyond the pixel budget", bigFrame},
                                           {"too many frames", manyFrames},
                                           {"frame of zero width", zeroFrame},
                                           {"no image at all", noImage},
                                           {"not a GIF", notGif}}) {
        GIFMovie movie;
        const std::string bytes = c.gif.bytes();
        FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
        EXPECT_FALSE(movie.init(f)) << c.what;
        EXPECT_FALSE(movie.error().empty()) << c.what;
        EXPECT_EQ(movie.bitmap(), nullptr) << c.what;
    }
}

TEST(GifDecode, LargestScreenIsAccepted) {
    Gif gif = oneByOne({0});
    // The limit is inclusive: this exact side is accepted, while one more pixel of width is
    // refused in the test above.
    gif.width = gif.height = GifUtils::kMaxScreenSide;
    auto movie = movieOf(gif.bytes());
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->width(), GifUtils::kMaxScreenSide);
}

// An empty screen is not an error at init, so a caller has to expect a null bitmap even from a
// movie that decoded successfully.
TEST(GifDecode, ZeroSizeScreenDecodesButDrawsNothing) {
    Gif gif = oneByOne({0, 0});
    gif.width = gif.height = 0;
    auto movie = movieOf(gif.bytes());
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->getGifFrameByIndex(0).bm, nullptr);
    EXPECT_EQ(movie->bitmap(), nullptr);
}
