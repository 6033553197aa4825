#pragma once
// A headless runtime over a fresh temporary asset folder and data folder, recording its events.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EventLog.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/backend/Headless.h"
#include "engine/backend/VideoBackend.h"
#include <nlohmann/json.hpp>

namespace enginetest {

class TempDir {
public:
    /// A new folder under `root`, or under /tmp when `root` cannot hold one. A root in memory
    /// (/dev/shm) spares tests that store many settings a disk sync for each.
    explicit TempDir(const std::string& root = "/tmp") {
        for (const std::string& base : {root, std::string("/tmp")}) {
            std::string tmpl = base + "/playroom-test-XXXXXX";
            if (::mkdtemp(tmpl.data())) {
                path_ = tmpl;
                return;
            }
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

/// A w x h PNG of one colour.
inline void writeSolidPng(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b,
                          uint8_t a = 255) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, a});
    engine::writePng(path, w, h, px);
}

struct RuntimeFixture {
    TempDir dir;
    std::string assets = dir.path() + "/assets/";
    std::vector<engine::Json> events;
    std::unique_ptr<engine::Runtime> rt;

    explicit RuntimeFixture(std::string eventsPath = "") {
        std::filesystem::create_directories(assets);
        engine::RuntimeConfig c;
        c.eventsPath = std::move(eventsPath);
        start(c);
    }
    /// On a backend of the test's own.
    explicit RuntimeFixture(std::unique_ptr<engine::Backend> backend) {
        std::filesystem::create_directories(assets);
        start({}, std::move(backend));
    }
    /// An existing asset pack (the generated one at PLAYROOM_ASSETS), a clock seed, a window.
    struct Pack {
        std::string assetsDir;
        unsigned seed = 0;
        int width = 800, height = 480;
    };
    explicit RuntimeFixture(const Pack& pack) {
        assets = pack.assetsDir;
        engine::RuntimeConfig c;
        c.seed = pack.seed;
        c.width = pack.width;
        c.height = pack.height;
        start(c);
    }
    std::vector<engine::Json> eventsOf(const std::string& type) const {
        std::vector<engine::Json> out;
        for (auto& e : events)
            if (e["type"] == type) out.push_back(e);
        return out;
    }

private:
    void start(engine::RuntimeConfig c, std::unique_ptr<engine::Backend> backend = engine::makeHeadlessBackend()) {
        c.assetsDir = assets;
        c.dataDir = dir.path() + "/data";
        rt = std::make_unique<engine::Runtime>(c, std::move(backend));
        rt->events().addObserver([this](const engine::Json& e) { events.push_back(e); });
    }
};

}  // namespace enginetest
