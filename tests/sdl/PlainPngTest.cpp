// The one-pass decoder of 8-bit RGBA PNGs gives libpng's pixels (read through SDL_image) for
// every picture of the pack and for rows of every filter, and leaves every other file to libspng.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "png/PngRgba.h"

namespace {

// Checks engine::decodePlainRgbaPng against a second decoder, on PNGs put together here byte by
// byte and on the pictures in the assets directory. randomRows makes filtered rows, makePng packs
// them with a header into a file through chunk and be32, and libpngPixels gives the pixels to
// compare with. The tests of rejected files start from a file that decodes and spoil one thing at
// a time. kMaxSide is the size limit passed to the decoder in every call.
constexpr int kMaxSide = 8192;

// Returns the pixels as tightly packed RGBA rows from the top, or nothing if the file cannot be
// loaded, in which case w and h keep the caller's values.
std::vector<uint8_t> libpngPixels(const std::string& bytes, int& w, int& h) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    // The stream is closed before this check so that it is released on failure too; IMG_LoadPNG_RW
    // leaves that to the caller.
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    w = rgba->w;
    h = rgba->h;
    std::vector<uint8_t> out;
    for (int y = 0; y < h; ++y) {
        // A surface row may be padded, so rows are found by pitch but only w * 4 bytes of each are
        // copied.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.insert(out.end(), row, row + w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

// Appends one PNG chunk: length, type, body, CRC. The length counts the body alone, while the CRC
// covers type and body, which is why those two are joined first.
void chunk(std::string& png, const char* type, const std::string& body) {
    for (int shift = 24; shift >= 0; shift -= 8) png += char((body.size() >> shift) & 0xff);
    const std::string typed = type + body;
    png += typed;
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size())));
    for (int shift = 24; shift >= 0; shift -= 8) png += char((crc >> shift) & 0xff);
}

// Most significant byte first, as PNG stores numbers: 800 gives 0, 0, 3, 32.
std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// Nothing ties these fields together, so a test can describe a file whose header disagrees with
// its rows.
struct PngParts {
    int width = 7, height = 5;
    int depth = 8, colorType = 6, interlace = 0;
    // For a file that agrees with its header this is height * (1 + width * 4) bytes.
    std::string filtered;  // a filter byte and the row, for each row
    std::string extraChunk;  // type of an empty chunk put between IHDR and IDAT, if any
    bool splitData = false;  // the image data in two chunks
};

std::string makePng(const PngParts& p) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The header body is 13 bytes: two sizes of four bytes, then depth, colour type, compression,
    // filter method and interlace.
    chunk(png, "IHDR", be32(uint32_t(p.width)) + be32(uint32_t(p.height)) +
                           std::string{char(p.depth), char(p.colorType), 0, 0, char(p.interlace)});
    if (!p.extraChunk.empty()) chunk(png, p.extraChunk.c_str(), "");
    uLongf size = compressBound(uLong(p.filtered.size()));
    std::string z(size, '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(p.filtered.data()),
              uLong(p.filtered.size()), 6);
    // compress2 has replaced the capacity in size with the length really written; without the
    // trim, zeros would follow the compressed stream.
    z.resize(size);
    if (p.splitData) {
        // The cut falls at any byte of the one compressed stream, so neither half can be unpacked
        // by itself.
        chunk(png, "IDAT", z.substr(0, z.size() / 2));
        chunk(png, "IDAT", z.substr(z.size() / 2));
    } else {
        chunk(png, "IDAT", z);
    }
    chunk(png, "IEND", "");
    return png;
}

// Random rows, each under one of the five filters in turn (any bytes under any filter are a
// valid picture).
PngParts randomRows(int width, int height, unsigned seed) {
    PngParts p;
    p.width = width;
    p.height = height;
    std::mt19937 rng(seed);
    for (int y = 0; y < height; ++y) {
        // Filters 0 to 4 take turns, so a picture needs five rows to meet all of them. The 1x1
        // case has only filter 0.
        p.filtered += char(y % 5);
        for (int x = 0; x < width * 4; ++x) p.filtered += char(rng() & 0xff);
    }
    return p;
}

TEST(PlainPng, MatchesLibpngOnRowsOfEveryFilter) {
    for (const auto& [w, h] : {std::pair{1, 1}, {7, 5}, {33, 17}, {800, 12}}) {
        // The seed depends on the size alone, so a failing size gives the same bytes on the next
        // run.
        const std::string png = makePng(randomRows(w, h, unsigned(w * 31 + h)));
        int lw = 0, lh = 0;
        const std::vector<uint8_t> expected = libpngPixels(png, lw, lh);
        ASSERT_FALSE(expected.empty()) << IMG_GetError();
        const auto decoded = engine::decodePlainRgbaPng(png, kMaxSide);
        ASSERT_TRUE(decoded) << w << "x" << h;
        EXPECT_EQ(decoded->width, lw);
        EXPECT_EQ(decoded->height, lh);
        EXPECT_TRUE(decoded->rgba == expected) << w << "x" << h;
    }
}

TEST(PlainPng, MatchesLibpngOnEveryPictureOfThePack) {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PLAYROOM_ASSETS)) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        int w = 0, h = 0;
        const std::vector<uint8_t> expected = libpngPixels(bytes.str(), w, h);
        const auto decoded = engine::decodePlainRgbaPng(bytes.str(), kMaxSide);
        // The pack may hold only PNGs that the one-pass decoder accepts; adding one of another
        // format fails here.
        ASSERT_TRUE(decoded) << entry.path();
        EXPECT_TRUE(decoded->width == w && decoded->height == h && decoded->rgba == expected) << entry.path();
        ++count;
    }
    // Keeps the test from passing when the directory holds few pictures or none.
    EXPECT_GT(count, 100);
}

TEST(PlainPng, LeavesEveryOtherFileToLibspng) {
    const PngParts good = randomRows(9, 4, 5);
    // The unspoiled file has to decode, or the refusals below would prove nothing.
    ASSERT_TRUE(engine::decodePlainRgbaPng(makePng(good), kMaxSide));
    // Each case changes a copy of the good parts, leaving the rest alone. A row here is 1 + 9 * 4
    // = 37 bytes, the amount the case with an extra row appends.
    auto with = [&](auto change) {
        PngParts p = good;
        change(p);
        return makePng(p);
    };
    std::string badCrc = makePng(good);
    badCrc[40] ^= 1;  // inside the image data
    std::string cut = makePng(good);
    // Takes off the 12 bytes of IEND, the 4 of the IDAT checksum and the last 4 of the compressed
    // data.
    cut.resize(cut.size() - 20);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"RGB", with([](PngParts& p) { p.colorType = 2; })},
        {"16-bit", with([](PngParts& p) { p.depth = 16; })},
        {"interlaced", with([](PngParts& p) { p.interlace = 1; })},
        {"a gamma chunk", with([](PngParts& p) { p.extraChunk = "gAMA"; })},
        {"filter byte 5", with([](PngParts& p) { p.filtered[0] = 5; })},
        {"a row short", with([](PngParts& p) { p.filtered.resize(p.filtered.size() - 1); })},
        {"a row too many", with([](PngParts& p) { p.filtered += p.filtered.substr(0, 37); })},
        {"wider than allowed", with([](PngParts& p) { p.width = kMaxSide + 1; })},
        {"a CRC wrong", badCrc},
        {"cut short", cut},
        {"not a PNG", "GIF89a"},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(engine::decodePlainRgbaPng(bytes, kMaxSide)) << what;
}

TEST(PlainPng, JoinsImageDataSpreadOverChunks) {
    PngParts p = randomRows(9, 4, 5);
    p.splitData = true;
    const std::string png = makePng(p);
    int w = 0, h = 0;
    const auto decoded = engine::decodePlainRgbaPng(png, kMaxSide);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba, libpngPixels(png, w, h));
}

}  // namespace
