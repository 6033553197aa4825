/*
 * Starts an engine without a window for each test, on a directory of its own and with an empty
 * scene running. A test writes its GIFs with file(), puts sprites into the scene with show() and
 * moves time on with frames(). TearDown ends the runtime first and deletes the directory
 * afterwards.
 */
#pragma once
// A headless engine runtime with a temporary asset directory, for the sprite and viewer tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "GifTestUtil.h"
#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/Scene.h"
#include "engine/backend/Headless.h"

namespace giftest {

// The values are indexes into kRgbw and must keep the same order as its colours.
enum : uint8_t { R, G, B, W };
inline const std::vector<Rgb> kRgbw = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// Frames of one colour each (R, G, B, W, ...) lasting the given hundredths.
inline std::string animation(std::vector<int> delays, int side = 2) {
    Gif gif;
    gif.width = gif.height = side;
    gif.globalTable = kRgbw;
    for (size_t i = 0; i < delays.size(); ++i) {
        Frame f = solid(0, 0, side, side, uint8_t(i % 4));
        f.delay = delays[i];
        gif.frames.push_back(f);
    }
    return gif.bytes();
}

class GifEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("playroom_gif_sprite_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        engine::RuntimeConfig config;
        config.assetsDir = dir_.string() + "/";
        config.dataDir = (dir_ / "data").string();
        rt_ = std::make_unique<engine::Runtime>(config, engine::makeHeadlessBackend());
        auto scene = engine::Scene::create();
        // The pointer is taken before the scene moves to the director, which owns it from then on.
        // It must not be used once that scene has been replaced.
        scene_ = scene.get();
        engine::director().runWithScene(std::move(scene));
    }
    void TearDown() override {
        rt_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Writing the same name again replaces the earlier contents.
    std::string file(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::director().stepFrame();
    }
    // The scene takes ownership and the caller gets a borrowed pointer. A null sprite is passed
    // through, so tests can assert on the result.
    template <class T>
    T* show(std::unique_ptr<T> sprite) {
        return sprite ? scene_->add(std::move(sprite)) : nullptr;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Runtime> rt_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace giftest
