#include "desktop/GifViewer.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Runtime.h"
#include "util/gif/CacheGif.h"
#include "util/gif/InstantGif.h"

bool GifViewer::parseMode(const std::string& text, Mode& mode) {
    if (text == "cached") mode = Mode::Cached;
    else if (text == "instant") mode = Mode::Instant;
    else return false;
    return true;
}

std::unique_ptr<engine::Scene> GifViewer::createScene(const std::string& path, Mode mode) {
    return engine::sceneWith(create(path, mode));
}

std::unique_ptr<GifViewer> GifViewer::create(const std::string& path, Mode mode) {
    auto layer = std::make_unique<GifViewer>(path, mode);
    if (!layer->init()) return nullptr;
    return layer;
}

bool GifViewer::init() {
    if (!Layer::init()) return false;
    std::unique_ptr<GifBase> sprite;
    if (mode_ == Mode::Cached) sprite = CacheGif::create(path_.c_str());
    else sprite = InstantGif::create(path_.c_str());
    if (!sprite) return false;
    const engine::Size window = engine::director().windowSize();
    const engine::Size size = sprite->contentSize();
    // Small animations are blown up by a whole factor with crisp pixels, large ones shrunk.
    const float fit = std::min(window.width / size.width, window.height / size.height);
    sprite->setScale(fit >= 1 ? std::floor(fit) : fit);
    if (auto* cached = dynamic_cast<CacheGif*>(sprite.get()))
        for (const GifSprieFrame& frame : cached->frames()) frame.spriteFrame->texture->setSmooth(fit < 1);
    else
        sprite->setSmooth(fit < 1);
    sprite->setPosition(window.width / 2, window.height / 2);
    gif_ = add(std::move(sprite));
    return true;
}

namespace {

class GifViewerApp : public engine::Application {
public:
    GifViewerApp(std::string path, GifViewer::Mode mode) : path_(std::move(path)), mode_(mode) {}

    bool applicationDidFinishLaunching() override {
        auto& director = engine::director();
        if (!director.hasView()) director.createView("Playroom GIF viewer");
        director.setDisplayStats(false);
        director.setAnimationInterval(0.025);
        auto scene = GifViewer::createScene(path_, mode_);
        if (!scene) return false;
        director.runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override { engine::director().stopAnimation(); }
    void applicationWillEnterForeground() override { engine::director().startAnimation(); }

private:
    std::string path_;
    GifViewer::Mode mode_;
};

}  // namespace

std::unique_ptr<engine::Application> makeGifViewerApplication(const std::string& path, GifViewer::Mode mode) {
    return std::make_unique<GifViewerApp>(path, mode);
}
