// Damaged files as browsers meet them: the frames before the damage play, a frame cut short
// shows the rows that arrived, and the log says in words what was wrong.
#include <gtest/gtest.h>

#include "GifEngineTest.h"
#include "GifTestUtil.h"
#include "desktop/GifViewer.h"
#include "engine/Log.h"
#include "util/gif/CacheGif.h"
#include "util/gif/InstantGif.h"

namespace giftest {
namespace {

// Where image k's pixel data lies in a file: its LZW minimum code size byte and the
// terminator after its last sub-block.
struct ImageData {
    size_t codeSize = 0, end = 0;
};

// Counts images from 0. `b` must be an intact file, since the walk relies on its length bytes and
// terminators; the tests measure the whole file first and damage a copy.
ImageData imageData(const std::string& b, int k) {
    auto u = [&](size_t i) { return uint8_t(b[i]); };
    // `p` must stand on a length byte. Each step jumps over it and the data it counts, so the
    // result is the offset of the zero terminator itself.
    auto skipBlocks = [&](size_t p) {
        while (u(p)) p += 1 + u(p);
        return p;
    };
    // The signature takes 6 bytes and the screen descriptor 7. Bit 7 of the flags announces a
    // global colour table of 2 << n entries, n being the low three bits: four colours give n = 1,
    // 12 bytes of table and a first block at 25.
    size_t p = 13 + ((u(10) & 0x80) ? 3 * (2u << (u(10) & 7)) : 0);
    for (int seen = 0; p < b.size();) {
        if (u(p) == 0x21) {
            p = skipBlocks(p + 2) + 1;
        } else if (u(p) == 0x2c) {
            // The descriptor is 10 bytes with its flags last; a local colour table, if there is
            // one, lies between it and the code size byte.
            const uint8_t flags = u(p + 9);
            p += 10 + ((flags & 0x80) ? 3 * (2u << (flags & 7)) : 0);
            ImageData d{p, skipBlocks(p + 1)};
            if (seen++ == k) return d;
            p = d.end + 1;
        } else {
            break;
        }
    }
    // This does not stop the test, so the caller goes on with both offsets zero.
    ADD_FAILURE() << "no image " << k;
    return {};
}

// A noise of green, blue and white, never red (the background); at 32x32 its data spans many
// sub-blocks.
Frame noise(int w = 32, int h = 32) {
    Frame f;
    f.width = w;
    f.height = h;
    // The fixed seed gives the same pixels on each run. The remainder by 3 plus 1 gives indexes 1
    // to 3, leaving out 0.
    uint32_t seed = 12345;
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1103515245 + 12345;
        f.pixels.push_back(uint8_t(1 + (seed >> 16) % 3));
    }
    return f;
}

// Rows of `height` in the order they are stored: top to bottom, or in the four passes.
std::vector<int> storedRows(int height, bool interlaced) {
    std::vector<int> rows;
    // First row and step of each pass. A height of 8 gives 0, then 4, then 2 and 6, then 1, 3, 5
    // and 7.
    static const int offsets[] = {0, 4, 2, 1}, jumps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass)
        for (int y = interlaced ? offsets[pass] : 0; y < height; y += interlaced ? jumps[pass] : 1) rows.push_back(y);
    return rows;
}

// Frame 1 all red; frame 2 the noise.
std::string redThenNoise() {
    Gif gif;
    gif.width = gif.height = 32;
    gif.globalTable = kRgbw;
    gif.frames.push_back(solid(0, 0, 32, 32, R));
    gif.frames.push_back(noise());
    return gif.bytes();
}

class DamagedGif : public GifEngineTest {
protected:
    // Declared before `observer`, whose callback writes here: members are built in the order of
    // their declaration.
    std::vector<std::string> logged;
    int observer = engine::addLogObserver([this](engine::LogLevel, const std::string& line) { logged.push_back(line); });
    void TearDown() override {
        // The callback holds `this`, so it has to be taken off before the fixture is destroyed.
        engine::removeLogObserver(observer);
        GifEngineTest::TearDown();
    }
    bool loggedWith(const std::string& words) const {
        for (const std::string& l : logged)
            if (l.find(words) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DamagedGif, TheFramesBeforeTheDamagePlayAndTheLogSaysWhatWasWrong) {
    const std::string whole = redThenNoise();
    const ImageData second = imageData(whole, 1);
    std::string oddCodeSize = whole;
    oddCodeSize[second.codeSize] = char(12);  // past what giflib decodes
    // Frame 2 has no local table, so `codeSize - 10` is where its descriptor starts and the stray
    // bytes stand where a block should begin. `end - 40` falls inside its pixel data. Frame 2
    // counts when some of its rows can be decoded, which the first two cases rule out.
    const struct {
        const char* what;
        std::string bytes;
        int frames;
        const char* words;
    } cases[] = {
        {"stray bytes after a frame", whole.substr(0, second.codeSize - 10) + "\x99 stray bytes", 1,
         "unreadable data after frame 1; showing the frame before it"},
        {"an unusual LZW code size", oddCodeSize, 1, "frame 2 cannot be decoded; showing the frame before it"},
        {"pixel data that ends early", whole.substr(0, second.end - 40), 2,
         "the file ends inside frame 2; showing the part that arrived"},
        {"the trailer missing", whole.substr(0, whole.size() - 1), 2, "the file ends after frame 2"},
    };
    for (const auto& c : cases) {
        // Words logged for an earlier case must not satisfy this one. The movie and both sprites
        // then log to the same list, and a match from any of them is enough.
        logged.clear();
        auto movie = movieOf(c.bytes);
        ASSERT_TRUE(movie) << c.what;
        EXPECT_EQ(movie->frameCount(), c.frames) << c.what;
        const std::string path = file("damaged.gif", c.bytes);
        CacheGif* cached = show(CacheGif::create(path.c_str()));
        ASSERT_TRUE(cached) << c.what;
        EXPECT_EQ(int(cached->frames().size()), c.frames) << c.what;
        EXPECT_TRUE(show(InstantGif::create(path.c_str()))) << c.what;
        EXPECT_TRUE(loggedWith(c.words)) << c.what << ": " << (logged.empty() ? "" : logged.back());
        cached->removeFromParent();
    }
}

TEST_F(DamagedGif, AFrameCutShortShowsTheRowsThatArrivedOverThePreviousPicture) {
    const std::string whole = redThenNoise();
    const ImageData second = imageData(whole, 1);
    auto intact = movieOf(whole);
    auto cut = movieOf(whole.substr(0, (second.codeSize + second.end) / 2));
    ASSERT_TRUE(intact && cut);
    ASSERT_EQ(cut->frameCount(), 2);
    const Bitmap* full = intact->getGifFrameByIndex(1).bm;
    const Bitmap* part = cut->getGifFrameByIndex(1).bm;
    ASSERT_TRUE(full && part);
    // Rows arrive top to bottom: the first ones show frame 2, the rest still frame 1's red.
    int arrived = 0, missing = 0;
    for (int y = 0; y < 32; ++y) {
        const bool same = std::equal(full->getAddr(0, y), full->getAddr(0, y) + 32, part->getAddr(0, y));
        const bool red = std::all_of(part->getAddr(0, y), part->getAddr(0, y) + 32,
                                     [](uint32_t px) { return px == Bitmap::pack({255, 0, 0, 255}); });
        // Exactly one of the two must hold. The noise has no red, so both cannot be true, and a
        // row part noise and part red makes both false: a row that arrived in part has to be left
        // out whole.
        EXPECT_NE(same, red) << "row " << y;
        if (same && missing > 0) ADD_FAILURE() << "row " << y << " arrived after a missing one";
        arrived += same;
        missing += red;
    }
    EXPECT_GT(arrived, 4);
    EXPECT_GT(missing, 4);
}

TEST_F(DamagedGif, AFirstFrameCutShortShowsTheRowsThatArrived) {
    // The only or first frame over the red background; the data of a small picture is all in
    // one sub-block, a large one's first rows too.
    auto noiseGif = [](Frame first, bool second) {
        Gif gif;
        gif.width = first.width;
        gif.height = first.height;
        gif.globalTable = kRgbw;
        gif.frames.push_back(first);
        if (second) gif.frames.push_back(solid(0, 0, first.width, first.height, W));
        return gif.bytes();
    };
    Frame laced = noise();
    laced.interlace = true;
    const struct {
        const char* what;
        std::string whole;
        bool interlaced;
        size_t dataBytes;  // of the first frame's pixel data that arrive
    } cases[] = {
        {"a small picture", noiseGif(noise(8, 6), false), false, 30},
        {"inside the first sub-block", noiseGif(noise(), false), false, 120},
        {"an interlaced picture", noiseGif(laced, false), true, 200},
        {"the first of two frames, a few sub-blocks in", noiseGif(noise(), true), false, 600},
        {"right after a sub-block's length", noiseGif(noise(), true), false, 255},
    };
    int made = 0;
    for (const auto& c : cases) {
        logged.clear();
        const ImageData first = imageData(c.whole, 0);
        // One byte for the code size, the data, and a length byte for each sub-block begun. 600
        // bytes need 600 / 255 + 1 = 3 lengths, so the cut lies 604 bytes past `codeSize`. With
        // 255, the second length byte is kept but none of its data.
        const size_t cut = first.codeSize + 1 + c.dataBytes + c.dataBytes / 255 + 1;  // with the length bytes
        ASSERT_LT(cut, first.end) << c.what;
        const std::string bytes = c.whole.substr(0, cut);
        auto intact = movieOf(c.whole);
        auto part = movieOf(bytes);
        ASSERT_TRUE(intact && part) << c.what;
        EXPECT_EQ(part->frameCount(), 1) << c.what;
        const Bitmap* full = intact->getGifFrameByIndex(0).bm;
        const Bitmap* got = part->getGifFrameByIndex(0).bm;
        ASSERT_TRUE(full && got) << c.what;
        const int w = full->width();
        // Every row whose codes all arrived (9 bits a pixel, a clear code every 128) is shown;
        // the rest keep the background.
        const size_t codes = c.dataBytes * 8 / 9 - 1;
        const int carried = int((codes - codes / 129) / size_t(w));
        int arrived = 0, missing = 0;
        // Storage order matters for the check on missing rows: when interlaced, the first five of
        // 32 rows to arrive are 0, 8, 16, 24 and 4.
        for (int y : storedRows(full->height(), c.interlaced)) {
            const bool same = std::equal(full->getAddr(0, y), full->getAddr(0, y) + w, got->getAddr(0, y));
            const bool red = std::all_of(got->getAddr(0, y), got->getAddr(0, y) + w,
                                         [](uint32_t px) { return px == Bitmap::pack({255, 0, 0, 255}); });
            EXPECT_NE(same, red) << c.what << ", row " << y;
            if (same && missing > 0) ADD_FAILURE() << c.what << ": row " << y << " arrived after a missing one";
            arrived += same;
            missing += red;
        }
        EXPECT_GE(arrived, carried) << c.what;
        EXPECT_GT(missing, 0) << c.what;
        const std::string path = file("cut" + std::to_string(++made) + ".gif", bytes);
        EXPECT_TRUE(show(CacheGif::create(path.c_str()))) << c.what;
        EXPECT_TRUE(show(InstantGif::create(path.c_str()))) << c.what;
        EXPECT_TRUE(loggedWith("the file ends inside frame 1; showing the part that arrived")) << c.what;
    }
}

TEST_F(DamagedGif, AFileWithNothingToShowSaysWhyInWords) {
    const std::string whole = redThenNoise();
    const ImageData first = imageData(whole, 0);
    std::string oddFirst = whole;
    oddFirst[first.codeSize] = char(12);
    std::string garbled = whole;
    // The offset skips the code size byte and the first length byte, so the sub-blocks can still
    // be followed and just the codes are spoiled.
    std::fill_n(garbled.begin() + long(first.codeSize) + 2, 8, char(0xff));  // codes never defined
    // Ten bytes stop before the screen descriptor's flags. `codeSize + 2` keeps the first length
    // byte but no data, so no row arrives and the frame counts as undecodable, not as cut short.
    // In the two altered files an intact frame 2 follows, yet nothing is shown without frame 1.
    const struct {
        const char* what;
        std::string bytes;
        const char* words;
    } cases[] = {
        {"header and colour table only", whole.substr(0, 13 + 3 * 4), "the file ends or is damaged before its first frame"},
        {"screen descriptor cut", whole.substr(0, 10), "not a GIF file, or its header is damaged"},
        {"first frame undecodable", oddFirst, "frame 1 cannot be decoded"},
        {"first frame's data cut at once", whole.substr(0, first.codeSize + 2), "frame 1 cannot be decoded"},
        {"first frame's data garbled from its first code", garbled, "frame 1 cannot be decoded"},
    };
    for (const auto& c : cases) {
        const std::string path = file("broken.gif", c.bytes);
        std::string why;
        EXPECT_FALSE(GifViewer::createScene(path, GifViewer::Mode::Cached, &why)) << c.what;
        EXPECT_NE(why.find(c.words), std::string::npos) << c.what << ": " << why;
        auto app = makeGifViewerApplication(path, GifViewer::Mode::Instant);
        EXPECT_FALSE(app->applicationDidFinishLaunching()) << c.what;
        EXPECT_NE(app->launchFailure().find(c.words), std::string::npos) << c.what << ": " << app->launchFailure();
        EXPECT_NE(app->launchFailure().find(path), std::string::npos) << c.what;
    }
}

}  // namespace
}  // namespace giftest
