// The texture cache over real decoded PNGs: sync loads, reference counts, and async loads that
// complete exactly once each, in request order, in the frame after the request.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

#include "HeadlessWrapper.h"
#include "RuntimeTestSupport.h"
#include "assets/AssetTextureCache.h"
#include "assets/HeldPixels.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/backend/Backend.h"
#include "engine/backend/Headless.h"
#include "engine/backend/Workers.h"
#include "runtime/AssetReport.h"

using namespace engine;
using namespace enginetest;

namespace {
std::string readBytes(const std::string& path) {
    // Binary mode keeps every byte as stored, and a file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// High byte first, the order PNG uses for its integers: 27 becomes the bytes 0, 0, 0, 27. The
// braces build the string from four separate chars, so zero bytes stay in it.
std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// One PNG chunk with its length and a CRC that matches.
std::string chunk(const std::string& type, const std::string& body) {
    // The checksum covers the type and the body but not the length, and the length counts the body
    // alone. An empty IEND chunk therefore has length 0 and still a CRC over its four type
    // letters.
    const std::string typed = type + body;
    return be32(uint32_t(body.size())) + typed +
           be32(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}
}  // namespace

TEST(TextureCache, SyncLoadDecodesRgbaAndSharesOneTexture) {
    RuntimeFixture f;
    writeSolidPng(f.assets + "red.png", 3, 2, 255, 0, 0);
    TexturePtr t = textures().load("red.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(std::vector<uint8_t>(t->pixels().begin(), t->pixels().begin() + 4),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(textures().load("red.png"), t);
    EXPECT_EQ(textures().find("red.png"), t);
    // An exact count: having read the pixels above, nothing but these two may still own the
    // texture.
    EXPECT_EQ(t.use_count(), 2);  // the cache and us
    {
        // The sprite is the third owner, and only until this block ends, when the count must fall
        // back to 2.
        auto sprite = Sprite::create("red.png");
        EXPECT_EQ(sprite->contentSize(), Size(3, 2));
        EXPECT_EQ(t.use_count(), 3);
    }
    EXPECT_EQ(t.use_count(), 2);
    // Removing gives up the cache's reference only, so the texture lives on through `t`.
    textures().remove("red.png");
    EXPECT_EQ(t.use_count(), 1);
    EXPECT_EQ(textures().count(), 0u);
    EXPECT_EQ(f.eventsOf("texture").size(), 1u);  // one decode, the rest were cache hits
}

TEST(TextureCache, MissingOrCorruptFilesGiveNullAndAMissingAssetEvent) {
    RuntimeFixture f;
    // The eight signature bytes are right and what follows is no chunk, so a look at the signature
    // alone would not catch it.
    writeFile(f.assets + "corrupt.png", "\x89PNG\r\n\x1a\n this is not a picture");
    EXPECT_FALSE(textures().load("nothere.png"));
    EXPECT_FALSE(textures().load("corrupt.png"));
    // A sprite is still made when its picture is missing: it has no size and adds nothing to the
    // draw list.
    auto sprite = Sprite::create("nothere.png");
    EXPECT_EQ(sprite->contentSize(), Size(0, 0));
    DrawList out;
    sprite->draw(out, Affine{}, 255);
    EXPECT_EQ(out.size(), 0u);
    auto missing = f.eventsOf("missing-asset");
    // Two loads and one sprite make three events. The second failure of nothere.png is reported
    // like its first, so corrupt.png sits between them at index 1.
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(missing[1]["name"], "corrupt.png");
}

// The headless backend, but with no threads: jobs run on the main thread, as in a browser.
class ThreadlessBackend : public enginetest::HeadlessWrapper {
public:
    std::unique_ptr<Workers> makeWorkers() override { return makeMainThreadWorkers(); }
};

class AsyncTextures : public ::testing::TestWithParam<bool> {
protected:
    // True picks the usual headless backend and false the one without threads, so each test of
    // this suite must hold for both ways of running jobs. The fixture takes over the backend it is
    // given.
    static std::unique_ptr<Backend> backend(bool threads) {
        return threads ? makeHeadlessBackend() : std::make_unique<ThreadlessBackend>();
    }
};

INSTANTIATE_TEST_SUITE_P(TextureCache, AsyncTextures, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OnLoaderThreads" : "OnTheMainThread"; });

TEST_P(AsyncTextures, CompletionsComeOnceEachInRequestOrderOnTheNextFrame) {
    RuntimeFixture f(backend(GetParam()));
    // The widths run from 4 to 15, so a width tells which picture arrived and is never the 0 that
    // stands for null below.
    for (int i = 0; i < 12; ++i) writeSolidPng(f.assets + "img" + std::to_string(i) + ".png", 4 + i, 4, 0, 0, uint8_t(i));
    writeFile(f.assets + "corrupt.png", std::string(64, 'x'));
    textures().load("img0.png");  // already cached: still answered on the next frame, in turn
    std::vector<std::string> asked;
    // Each round asks for 14 names, 42 requests in all. Later rounds repeat names whose first
    // request is still unanswered, and each repeat must get its own callback.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 12; ++i) asked.push_back("img" + std::to_string(i) + ".png");
        asked.push_back("missing.png");
        asked.push_back("corrupt.png");
    }
    std::vector<std::pair<std::string, int>> got;  // name, width (0 = null)
    std::vector<uint64_t> frames;
    for (const auto& name : asked)
        textures().loadAsync(name, [&, name](TexturePtr t) {
            got.emplace_back(name, t ? t->width() : 0);
            frames.push_back(director().frameCount());
        });
    // No callback may run inside loadAsync itself, not even for img0.png, which is already in the
    // cache.
    EXPECT_TRUE(got.empty());
    // One frame should answer everything; the other four give a late or doubled completion the
    // chance to show in the counts.
    for (int i = 0; i < 5; ++i) director().stepFrame();
    ASSERT_EQ(got.size(), asked.size());
    for (size_t i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(asked[i]);
        EXPECT_EQ(got[i].first, asked[i]);
        const bool bad = asked[i] == "missing.png" || asked[i] == "corrupt.png";
        EXPECT_EQ(got[i].second == 0, bad);
        // All 42 completions belong to frame 1, however the worker threads happened to finish.
        EXPECT_EQ(frames[i], 1u);
    }
    // Two bad names in three rounds: each failed request is reported, with no merging of repeats.
    EXPECT_EQ(f.eventsOf("missing-asset").size(), 6u);
    // One event for the sync load of img0.png and one for each async request, 1 + 42 = 43. Unlike
    // a sync cache hit, an async request answered from the cache has its event too, and so has a
    // failed one.
    EXPECT_EQ(f.eventsOf("texture").size(), 1u + asked.size());
}

TEST(TextureCache, AFileThatStaysBadIsLoggedOnceAndEventedEachTime) {
    RuntimeFixture f;
    writeFile(f.assets + "corrupt.png", "\x89PNG\r\n\x1a\n cut short");
    std::vector<std::string> lines;
    const int id = addLogObserver([&](LogLevel, const std::string& m) { lines.push_back(m); });
    for (int i = 0; i < 3; ++i) {
        textures().load("corrupt.png");
        textures().load("nothere.png");
        textures().loadAsync("nothere.png", [](TexturePtr) {});
    }
    // The three async requests are answered only when a frame runs, so the frame must come before
    // the observer is removed and the events are counted.
    director().runWithScene(Scene::create());
    director().stepFrame();
    removeLogObserver(id);
    // Nine requests fail, three for corrupt.png and six for nothere.png, and each name gets one
    // line, at its first failure. The event count below stays at all nine.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("corrupt.png"), std::string::npos);
    EXPECT_NE(lines[1].find("nothere.png"), std::string::npos);
    EXPECT_EQ(f.eventsOf("missing-asset").size(), 9u);
}

TEST(TextureCache, OnlyPngAndJpegAreDecodedAndAHugeHeaderIsRefusedUnread) {
    RuntimeFixture f;
    // Both this and the next file are named .png, so the refusal has to come from the bytes and
    // not from the extension.
    writeFile(f.assets + "drawing.png", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
    writeFile(f.assets + "bitmap.png", std::string("BM") + std::string(60, '\0'));
    // A PNG signature and a header that asks for 100000 x 100000 pixels.
    writeFile(f.assets + "huge.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29));
    std::vector<std::string> lines;
    const int id = addLogObserver([&](LogLevel, const std::string& m) { lines.push_back(m); });
    EXPECT_FALSE(textures().load("drawing.png"));
    EXPECT_FALSE(textures().load("bitmap.png"));
    // The 29 bytes are signature 8, chunk length 4, type 4 and header 13, where 0x000186A0 is
    // 100000. Decoded as RGBA it would need 40 GB. No image data follows, so the refusal must rest
    // on the header alone.
    EXPECT_FALSE(textures().load("huge.png"));
    removeLogObserver(id);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("not a PNG or JPEG picture"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("not a PNG or JPEG picture"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("100000x100000 is out of range"), std::string::npos) << lines[2];
}

TEST(TextureCache, AsyncRequestsMadeDuringAFrameCompleteInTheNext) {
    RuntimeFixture f;
    writeSolidPng(f.assets + "a.png", 2, 2, 1, 2, 3);
    director().runWithScene(Scene::create());
    uint64_t askedIn = 0, doneIn = 0;
    director().runningScene()->schedule("once", 0.05f, [&](float) {
        // Unscheduling itself on its first call keeps this to one request; a second firing would
        // overwrite both frame numbers.
        director().runningScene()->unschedule("once");
        askedIn = director().frameCount();
        textures().loadAsync("a.png", [&](TexturePtr t) {
            EXPECT_TRUE(t);
            doneIn = director().frameCount();
        });
    });
    for (int i = 0; i < 5; ++i) director().stepFrame();
    // The 0.05 interval first runs out in frame 2, and the answer comes in frame 3, not later in
    // the frame that asked. Had a callback not run, its number would still be 0.
    EXPECT_EQ(askedIn, 2u);
    EXPECT_EQ(doneIn, 3u);
}

TEST(TextureCache, AddedPixelsAreATextureLikeAnyOther) {
    RuntimeFixture f;
    TexturePtr t = textures().add("gif-frame-1", 2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(textures().find("gif-frame-1"), t);
    EXPECT_EQ(Sprite::createWithTexture(t)->contentSize(), Size(2, 1));
    // A short buffer is padded rather than read past.
    TexturePtr shortOne = textures().add("short", 4, 4, {1, 2, 3});
    // Three bytes were given for a 4 x 4 picture, and the buffer must still be the full 4 * 4 * 4
    // = 64 bytes.
    EXPECT_EQ(shortOne->pixels().size(), 64u);
    // Clearing empties the cache even though `t` and `shortOne` still hold their textures.
    textures().clear();
    EXPECT_EQ(textures().count(), 0u);
}

TEST(TextureCache, ASoundPngIsSizedAtOnceAndItsPixelsAreThereWhenRead) {
    RuntimeFixture f;
    for (int i = 0; i < 6; ++i) writeSolidPng(f.assets + "p" + std::to_string(i) + ".png", 5 + i, 3, uint8_t(40 * i), 7, 9);
    std::vector<TexturePtr> made;
    // Each sprite is gone at the end of its statement and only the texture is kept. All six are
    // made before any pixels are read, so several decodes can be outstanding at once.
    for (int i = 0; i < 6; ++i) made.push_back(Sprite::create("p" + std::to_string(i) + ".png")->texture());
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(made[i]);
        EXPECT_EQ(made[i]->size(), Size(float(5 + i), 3));
        const auto& px = made[i]->pixels();
        ASSERT_EQ(px.size(), size_t(5 + i) * 3 * 4);
        // Width and red value differ per picture, so a mix-up between decodes shows. The last
        // pixel is compared because a decode that stopped part way would not have reached it.
        EXPECT_EQ(std::vector<uint8_t>(px.end() - 4, px.end()), (std::vector<uint8_t>{uint8_t(40 * i), 7, 9, 255}));
    }
    EXPECT_EQ(f.eventsOf("missing-asset").size(), 0u);
}

// A file whose chunks or checksums are wrong is refused by the load itself, as before.
TEST(TextureCache, APngCutShortOrWithABadChecksumIsRefusedAtOnce) {
    RuntimeFixture f;
    writeSolidPng(f.assets + "whole.png", 8, 8, 1, 2, 3);
    const std::string whole = readBytes(f.assets + "whole.png");
    std::string flipped = whole;
    // The signature takes 8 bytes and the header chunk 4 + 4 + 13 + 4 = 25, which makes 33.
    // Another 8 pass the next chunk's length and type, and 4 more land in its data. The stored CRC
    // stays as it was and no longer matches.
    flipped[33 + 8 + 4] ^= 0x40;  // inside the image data, after the header chunk
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"halved.png", whole.substr(0, whole.size() / 2)},
        {"flipped.png", flipped},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        writeFile(f.assets + name, bytes);
        EXPECT_FALSE(textures().load(name));
        // Calling back() on an empty vector is undefined, so the test must stop here if no event
        // came.
        ASSERT_FALSE(f.eventsOf("missing-asset").empty());
        EXPECT_EQ(f.eventsOf("missing-asset").back()["name"], name);
    }
}

// Sound chunks around an image stream that is not deflate data: only the decode can tell, on
// a loader thread, after the sprite has its size. It is drawn blank and said once.
TEST(TextureCache, AForgedImageStreamBehindSoundChunksIsDrawnBlankAndLogged) {
    RuntimeFixture f;
    // Width 4, height 3, 8 bits a channel, RGBA. The explicit length 5 keeps the three zero bytes,
    // at which a plain C string would end.
    const std::string header = be32(4) + be32(3) + std::string("\x08\x06\0\0\0", 5);
    writeFile(f.assets + "forged.png", std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
                                           chunk("IDAT", "not a deflate stream at all") + chunk("IEND", ""));
    std::vector<std::string> lines;
    const int id = addLogObserver([&](LogLevel, const std::string& m) { lines.push_back(m); });
    TexturePtr t = textures().load("forged.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->size(), Size(4, 3));
    // Reading the pixels has to wait for the decode's outcome, so the failure is logged by the
    // time the observer is removed. Blank means 4 * 3 * 4 = 48 zero bytes.
    EXPECT_EQ(t->pixels(), std::vector<uint8_t>(4 * 3 * 4, 0));
    removeLogObserver(id);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("forged.png"), std::string::npos) << lines[0];
}

// Over its budget the cache drops what only it holds, oldest first; what a node shows, what was
// loaded ahead of use and what was added by hand stay. A dropped texture loads again as before.
TEST(TextureCache, OverItsBudgetTheCacheDropsOnlyTexturesNothingElseHolds) {
    RuntimeFixture f;
    const size_t oneTexture = 16 * 16 * 4;
    std::unique_ptr<Backend> backend = makeHeadlessBackend();
    std::unique_ptr<Workers> workers = makeThreadWorkers(2);
    AssetReport report(f.rt->events());
    // The budget is five textures of 1024 bytes, 5120 in all. This cache is separate from the
    // runtime's own and borrows its files and events.
    AssetTextureCache cache(f.rt->files(), director(), f.rt->events(), report, *workers, backend->imageDecoder(),
                            5 * oneTexture);
    for (const char* name : {"pre", "a0", "a1", "a2", "a3", "a4", "a5"})
        writeSolidPng(f.assets + name + ".png", 16, 16, 9, 8, 7);
    bool preloaded = false;
    cache.loadAsync("pre.png", [&](TexturePtr t) { preloaded = t != nullptr; });
    director().stepFrame();
    director().stepFrame();
    ASSERT_TRUE(preloaded);
    cache.add("added", 16, 16, std::vector<uint8_t>(oneTexture, 1));
    TexturePtr shown = cache.load("a0.png");
    // pre.png, added and a0.png must stay, which leaves room for two. a1 and a2 fill it, then a3
    // pushes out a1, a4 pushes out a2 and a5 pushes out a3. Each returned pointer dies with its
    // statement, so only the cache holds these.
    for (const char* name : {"a1.png", "a2.png", "a3.png", "a4.png", "a5.png"}) EXPECT_TRUE(cache.load(name));
    EXPECT_EQ(cache.count(), 5u);
    for (const char* kept : {"pre.png", "added", "a0.png", "a4.png", "a5.png"}) EXPECT_TRUE(cache.find(kept)) << kept;
    for (const char* dropped : {"a1.png", "a2.png", "a3.png"}) EXPECT_FALSE(cache.find(dropped)) << dropped;
    TexturePtr again = cache.load("a1.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), Size(16, 16));
    EXPECT_EQ(std::vector<uint8_t>(again->pixels().begin(), again->pixels().begin() + 4), (std::vector<uint8_t>{9, 8, 7, 255}));
    // Loading a1.png again went over the budget once more, and pre.png, though the oldest entry,
    // must still not be the one to go.
    EXPECT_TRUE(cache.find("pre.png"));
    EXPECT_EQ(shown.use_count(), 2);
    workers.reset();  // the workers stop before the cache goes
}

// What the budget bounds is every picture held: one made in code (a label's, a GIF frame's)
// pushes out cached textures that nothing shows, and once it goes they fit again.
TEST(TextureCache, PicturesHeldOutsideTheCacheCountTowardItsBudget) {
    RuntimeFixture f;
    const size_t oneTexture = 16 * 16 * 4;
    for (const char* name : {"b0", "b1", "b2"}) writeSolidPng(f.assets + name + ".png", 16, 16, 1, 2, 3);
    std::unique_ptr<Backend> backend = makeHeadlessBackend();
    std::unique_ptr<Workers> workers = makeThreadWorkers(2);
    AssetReport report(f.rt->events());
    // What is already held anywhere in the process is added to the budget, so exactly three more
    // textures fit whatever ran before.
    AssetTextureCache cache(f.rt->files(), director(), f.rt->events(), report, *workers, backend->imageDecoder(),
                            heldPixelBytes() + 3 * oneTexture);
    ASSERT_TRUE(cache.load("b0.png"));
    ASSERT_TRUE(cache.load("b1.png"));
    auto drawn = std::make_shared<Texture>("drawn in code", 16, 32, std::vector<uint8_t>(2 * oneTexture, 5));
    // b0 and b1 take two shares and the 16 x 32 picture two more, so b2 makes five against a
    // budget of three. Dropping b0 and b1 brings it back to three, and the texture just loaded
    // stays.
    ASSERT_TRUE(cache.load("b2.png"));
    EXPECT_FALSE(cache.find("b0.png"));
    EXPECT_FALSE(cache.find("b1.png"));
    EXPECT_TRUE(cache.find("b2.png"));
    drawn.reset();
    ASSERT_TRUE(cache.load("b0.png"));
    ASSERT_TRUE(cache.load("b1.png"));
    // With the drawn picture gone, b2, b0 and b1 come to exactly the budget, and reaching it
    // without passing it drops nothing.
    EXPECT_EQ(cache.count(), 3u);
    workers.reset();
}
