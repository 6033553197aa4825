// PNG files written from RGBA rows read back with the same pixels.
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/RuntimeTestSupport.h"
#include "engine/backend/VideoBackend.h"

namespace {

TEST(WritePng, RoundTripsEveryPixelAndAlpha) {
    const int w = 5, h = 3;
    std::vector<uint8_t> rgba;
    // Alpha runs from 100 to 114, so a writer that drops or flattens it is caught. Pixel 14, for
    // instance, is (238, 241, 0, 114).
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {uint8_t(i * 17), uint8_t(255 - i), uint8_t(i % 2 * 200), uint8_t(100 + i)});
    const enginetest::TempDir temp;
    const auto path = temp.path() + "/roundtrip.png";
    ASSERT_TRUE(engine::writePng(path, w, h, rgba));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks its own pixel format, so convert to R, G, B, A byte order before comparing
    // bytes.
    SDL_Surface* rgbaSurface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgbaSurface, nullptr);
    ASSERT_EQ(rgbaSurface->w, w);
    ASSERT_EQ(rgbaSurface->h, h);
    for (int y = 0; y < h; ++y) {
        // Step by pitch, since a surface row may be padded beyond its w * 4 bytes of pixels.
        const auto* row = static_cast<const uint8_t*>(rgbaSurface->pixels) + y * rgbaSurface->pitch;
        EXPECT_EQ(std::vector<uint8_t>(row, row + w * 4),
                  std::vector<uint8_t>(rgba.begin() + y * w * 4, rgba.begin() + (y + 1) * w * 4))
            << "row " << y;
    }
    SDL_FreeSurface(rgbaSurface);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
}

TEST(WritePng, RefusesPicturesItCannotWrite) {
    const auto dir = std::filesystem::temp_directory_path();
    // A 4 x 4 picture needs 64 bytes and gets 10.
    EXPECT_FALSE(engine::writePng((dir / "playroom_short.png").string(), 4, 4, std::vector<uint8_t>(10)));
    EXPECT_FALSE(engine::writePng((dir / "playroom_empty.png").string(), 0, 0, {}));
    // The four bytes are right for 1 x 1, so only the missing folder can cause this refusal.
    EXPECT_FALSE(engine::writePng((dir / "no-such-dir" / "x.png").string(), 1, 1, std::vector<uint8_t>(4, 255)));
    EXPECT_FALSE(std::filesystem::exists(dir / "playroom_short.png"));
}

}  // namespace
