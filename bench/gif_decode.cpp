// Decoding and compositing every frame of a large animated GIF through GIFMovie, against
// giflib's DGifSlurp alone on the same file (the floor). Goal: under 2x the floor.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "util/gif/GIFMovie.h"

namespace {

// Generates one animated GIF in memory with giflib's encoder, stores it in the temporary
// directory, and times two ways of reading it back. Both benchmarks get the path from the same
// function, whose static initialiser writes the file on the first call, before either timed loop
// starts. Each iteration opens the file anew, so file reading counts on both sides, and each
// reports frames per second for direct comparison.
constexpr int kSide = 400, kFrames = 100;

// The write callback for giflib: UserData is the string pointer handed to EGifOpen. Returning n
// reports a complete write; giflib takes a different count as a failure.
int appendTo(GifFileType* gif, const GifByteType* bytes, int n) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size_t(n));
    return n;
}

// A deterministic 400 x 400, 100-frame animation: full frames of bands with a moving noisy
// square, every fourth frame a transparent overlay, mixed disposal methods.
std::string makeAnimation() {
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendTo, &error);
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i)
        map->Colors[i] = {GifByteType(i), GifByteType((i * 7) & 255), GifByteType(255 - i)};
    // Graphics control blocks belong to GIF89, and the version goes out with the screen
    // descriptor, so it has to be chosen first.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, kSide, kSide, 8, 0, map);
    uint32_t seed = 12345;
    std::vector<GifPixelType> row(kSide);
    for (int f = 0; f < kFrames; ++f) {
        bool overlay = f % 4 == 3;
        // Disposal repeats every 3 frames and overlays every 4, so all combinations occur within
        // 12: frame 3 is an overlay left in place, frame 11 an overlay cleared to the background.
        GraphicsControlBlock gcb{f % 3 == 2 ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT, false, 4,
                                 overlay ? 0 : NO_TRANSPARENT_COLOR};
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        EGifPutImageDesc(gif, 0, 0, kSide, kSide, false, nullptr);
        // The corner stays within 0..299, so the 100-pixel square always fits: frame 99 puts it at
        // (297, 195).
        int sx = (f * 3) % (kSide - 100), sy = (f * 5) % (kSide - 100);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                bool inSquare = x >= sx && x < sx + 100 && y >= sy && y < sy + 100;
                // The generator advances for every pixel, inside the square or not, and relies on
                // unsigned wrap-around.
                seed = seed * 1103515245u + 12345u;
                // Noise and bands use indices 1..255, which leaves 0 for the overlay's transparent
                // pixels alone.
                if (inSquare) row[size_t(x)] = GifPixelType(1 + (seed >> 24) % 255);
                else if (overlay) row[size_t(x)] = 0;
                else row[size_t(x)] = GifPixelType(1 + ((x + f) / 20 + y / 25) % 255);
            }
            EGifPutLine(gif, row.data(), kSide);
        }
    }
    // Closing writes the GIF trailer, so bytes is complete only after this call.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

const std::string& animationPath() {
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / "playroom_bench_400x400x100.gif").string();
        std::string bytes = makeAnimation();
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

int readFile(GifFileType* gif, GifByteType* dst, int n) {
    return int(std::fread(dst, 1, size_t(n), static_cast<FILE*>(gif->UserData)));
}

void BM_DGifSlurpOnly(benchmark::State& state) {
    const std::string& path = animationPath();
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        int error = 0;
        GifFileType* gif = DGifOpen(file, readFile, &error);
        // The image count is compared too, so a file with fewer frames cannot pass as a fast
        // decode.
        if (!gif || DGifSlurp(gif) != GIF_OK || gif->ImageCount != kFrames) state.SkipWithError("slurp failed");
        benchmark::DoNotOptimize(gif->SavedImages);
        DGifCloseFile(gif, &error);
        std::fclose(file);
    }
    // The 100 frames are multiplied by the iterations before dividing by time: 10 iterations in 2
    // s give 500 frames/s.
    state.counters["frames/s"] = benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_GIFMovieDecodeAndCompositeAll(benchmark::State& state) {
    const std::string& path = animationPath();
    for (auto _ : state) {
        // A new movie per iteration keeps frames decoded in one pass from serving the next.
        GIFMovie movie;
        if (!movie.init(path.c_str()) || movie.frameCount() != kFrames) state.SkipWithError("init failed");
        for (unsigned i = 0; i < kFrames; ++i) benchmark::DoNotOptimize(movie.getGifFrameByIndex(i).bm);
    }
    state.counters["frames/s"] = benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_DGifSlurpOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GIFMovieDecodeAndCompositeAll)->Unit(benchmark::kMillisecond);
