// libFuzzer target: arbitrary bytes as an image file loaded through the texture cache, the way
// every sprite gets its picture, synchronously and on the loader thread, then drawn.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/Sprite.h"
#include "engine/backend/Headless.h"

namespace {

// Memory-backed when the machine has it: every input is written as a file.
std::string folder() {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    return std::string(base) + "/playroom-fuzz-png-" + std::to_string(::getpid()) + "/";
}

// Made once and never destroyed: the engine's own statics may be gone by the time a static
// runtime would be torn down at exit.
engine::Runtime& runtime() {
    static engine::Runtime* rt = [] {
        std::filesystem::create_directories(folder());
        engine::RuntimeConfig c;
        c.assetsDir = folder();
        c.dataDir = folder() + "data";
        return new engine::Runtime(c, engine::makeHeadlessBackend());
    }();
    return *rt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Runtime& rt = runtime();
    const std::string file = folder() + "fuzz.png";
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    engine::TexturePtr t = rt.textures().load("fuzz.png");
    if (t && size_t(t->width()) * size_t(t->height()) * 4 != t->pixels().size()) __builtin_trap();
    rt.textures().remove("fuzz.png");
    bool answered = false;
    rt.textures().loadAsync("fuzz.png", [&](engine::TexturePtr) { answered = true; });
    if (!rt.director().runningScene()) rt.director().runWithScene(engine::Scene::create());
    auto sprite = engine::Sprite::create("fuzz.png");
    rt.director().runningScene()->add(std::move(sprite));
    rt.director().stepFrame();
    if (!answered) __builtin_trap();  // exactly once, also for a corrupt file
    rt.director().runningScene()->removeAllChildren();
    rt.textures().remove("fuzz.png");
    return 0;
}
