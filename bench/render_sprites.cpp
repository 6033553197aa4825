// One frame of 500 sprites (mixed rotation, opacity and scale) drawn offscreen with SDL's
// software renderer: through the engine (scene -> FrameDraw -> SDL backend) against a bare
// SDL loop that draws the same textures with SDL_RenderCopyEx on the same kind of surface.
// The engine's overhead is the ratio of the two.
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/Sprite.h"
#include "engine/backend/Headless.h"
#include "engine/backend/Sdl.h"

namespace {

// Draws one fixed arrangement of sprites by two routes that share their sprite list, texture
// pixels, canvas size and filtering choice. The engine route builds its scene once, then in each
// iteration turns it into a frame description and renders that to a pixel buffer. The SDL route
// prepares textures once, then clears, draws and flushes in each iteration. The scene is not
// stepped while timing, so every iteration draws the same picture.
constexpr int kWidth = 800, kHeight = 480, kSprites = 500, kTextures = 10, kSide = 64;

// The position is the sprite's centre with y counted upwards from the bottom edge, the rotation is
// in degrees, and the opacity runs from 0 to 255.
struct SpriteSpec {
    int texture;
    float x, y, scaleX, scaleY, rotation;
    uint8_t opacity;
};

// Everything derives from the index, without random numbers, so both benchmarks get identical
// sprites. Sprite 3 has texture 3, position (131, 179), scales 1.25 and 1.875, rotation 51 and
// opacity 99.
std::vector<SpriteSpec> spriteSpecs() {
    std::vector<SpriteSpec> specs;
    for (int i = 0; i < kSprites; ++i) {
        const float scale = 0.5f + float(i % 5) * 0.25f;
        // The odd sprites' opacity peaks at 96 + 159 = 255, so it still fits in a byte.
        specs.push_back({i % kTextures, float(20 + (i * 37) % 760), float(20 + (i * 53) % 440), scale,
                         i % 3 == 0 ? scale * 1.5f : scale, i % 4 == 0 ? 0.f : float((i * 17) % 360),
                         uint8_t(i % 2 == 0 ? 255 : 96 + i % 160)});
    }
    return specs;
}

/// A 64 x 64 disc on a transparent ground, a different colour per texture.
std::vector<uint8_t> texturePixels(int n) {
    std::vector<uint8_t> px(size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &px[(size_t(y) * kSide + x) * 4];
            // The half pixel measures from pixel centres, so columns 0 and 63 lie at -31.5 and
            // +31.5 and the disc is symmetric.
            const float dx = x - kSide / 2.f + 0.5f, dy = y - kSide / 2.f + 0.5f;
            // With ten textures n reaches 9, giving red 220 and blue 75; green peaks at 252, so no
            // channel wraps.
            p[0] = uint8_t(40 + n * 20), p[1] = uint8_t(x * 4), p[2] = uint8_t(255 - n * 20);
            p[3] = dx * dx + dy * dy < (kSide / 2.f) * (kSide / 2.f) ? 255 : 0;
        }
    }
    return px;
}

void EngineFrame(benchmark::State& state) {
    const bool smooth = state.range(0) != 0;
    const auto data = std::filesystem::temp_directory_path() / "playroom_bench_render";
    std::filesystem::create_directories(data);
    engine::RuntimeConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.dataDir = data.string();
    engine::Runtime rt(config, engine::makeHeadlessBackend());
    auto scene = engine::Scene::create();
    std::vector<engine::TexturePtr> textures;
    for (int t = 0; t < kTextures; ++t) {
        // Each texture gets a name of its own, which keeps the ten discs separate entries.
        textures.push_back(rt.textures().add("disc" + std::to_string(t) + ".png", kSide, kSide, texturePixels(t)));
        textures.back()->setSmooth(smooth);
    }
    for (const SpriteSpec& s : spriteSpecs()) {
        auto sprite = engine::Sprite::createWithTexture(textures[s.texture]);
        sprite->setPosition(s.x, s.y);
        sprite->setScale(s.scaleX, s.scaleY);
        sprite->setRotation(s.rotation);
        sprite->setOpacity(s.opacity);
        scene->add(std::move(sprite));
    }
    rt.director().runWithScene(std::move(scene));
    // One untimed step puts the scene through a frame before the first picture is built from it.
    rt.director().stepFrame();
    auto video = engine::makeSdlVideo();
    std::vector<uint8_t> rgba;
    for (auto _ : state) {
        // Building the description is inside the timed loop on purpose, as it is part of the
        // engine's overhead.
        const engine::FrameDraw frame = rt.director().buildFrame();
        video->renderOffscreen(frame, rgba);
        benchmark::DoNotOptimize(rgba.data());
    }
    state.counters["quads"] = double(rt.director().buildFrame().incoming.size());
}

void RawSdlFrame(benchmark::State& state) {
    const bool smooth = state.range(0) != 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<SDL_Texture*> textures;
    for (int t = 0; t < kTextures; ++t) {
        SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        SDL_UpdateTexture(tex, nullptr, texturePixels(t).data(), kSide * 4);
        // Blending makes the discs' transparent corners and the per-sprite opacity take effect.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        textures.push_back(tex);
    }
    const std::vector<SpriteSpec> specs = spriteSpecs();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const SpriteSpec& s : specs) {
            const float w = kSide * s.scaleX, h = kSide * s.scaleY;
            // SDL measures y downwards from the top, so the centre is flipped before half the
            // height is taken off. Sprite 3 is 80 x 120, which gives a rectangle at (91, 241).
            const SDL_FRect dst{s.x - w / 2, kHeight - s.y - h / 2, w, h};
            // Opacity is state of the texture, and 50 sprites share each one, so it has to be set
            // before every draw.
            SDL_SetTextureAlphaMod(textures[s.texture], s.opacity);
            SDL_RenderCopyExF(renderer, textures[s.texture], nullptr, &dst, s.rotation, nullptr, SDL_FLIP_NONE);
        }
        // SDL may queue draw commands; flushing makes the pixels land in the surface within the
        // iteration that is timed.
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(surface->pixels);
    }
    // Textures belong to the renderer and the renderer draws into the surface, so they are
    // released in that order.
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

// Argument: 1 = smooth (linear) filtering, the engine's default; 0 = nearest.
BENCHMARK(EngineFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSdlFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
