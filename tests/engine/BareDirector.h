#pragma once
// A director driven without a Runtime, with the node context of its own that lets its scenes
// be made and its nodes act: the director's window size, clock and text input, and pictures
// and fonts from the asset pack, through a texture cache made when first asked for.
#include <memory>

#include "assets/AssetTextureCache.h"
#include "core/NodeContext.h"
#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Files.h"
#include "engine/backend/Backend.h"
#include "engine/backend/Headless.h"
#include "engine/backend/Workers.h"
#include "runtime/AssetReport.h"

namespace enginetest {

class BareDirectorContext final : public engine::NodeContext {
public:
    explicit BareDirectorContext(engine::Director& director) : director_(director) {
        files_.addSearchPath(PLAYROOM_ASSETS);
    }
    ~BareDirectorContext() override {
        if (!textures_) return;
        director_.setWorkers(nullptr);
        workers_.reset();
        textures_.reset();
    }

    engine::TextureCache& textures() override {
        if (!textures_) {
            workers_ = engine::makeMainThreadWorkers();
            director_.setWorkers(workers_.get());
            textures_ = std::make_unique<engine::AssetTextureCache>(files_, director_, events_, report_, *workers_,
                                                                     headless_->imageDecoder());
        }
        return *textures_;
    }
    const engine::Files& files() override { return files_; }
    engine::FontRenderer& fonts() override { return headless_->fontRenderer(); }
    engine::AssetReport& assetReport() override { return report_; }
    engine::Size windowSize() const override { return director_.windowSize(); }
    double frameInterval() const override { return director_.animationInterval(); }
    uint64_t frameCount() const override { return director_.frameCount(); }
    void setTextInput(std::function<void(const engine::InputEvent&)> handler) override {
        director_.setTextHandler(std::move(handler));
    }

private:
    engine::Director& director_;
    engine::Files files_;
    engine::EventLog events_;
    engine::AssetReport report_{events_};
    std::unique_ptr<engine::Backend> headless_ = engine::makeHeadlessBackend();  // its picture decoder
    std::unique_ptr<engine::Workers> workers_;
    std::unique_ptr<engine::AssetTextureCache> textures_;
    engine::InstalledNodeContext installed_{*this};
};

/// A Director whose scenes need no Runtime.
class BareDirector : public engine::Director {
public:
    // Its scenes go while their context is still there.
    ~BareDirector() { shutdown(); }

private:
    BareDirectorContext context_{*this};
};

}  // namespace enginetest
