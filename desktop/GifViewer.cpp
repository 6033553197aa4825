/*
 * Loads one animated GIF, scales and centres it in the window, and wraps it in an application
 * whose only scene it is. createScene wraps the layer that create makes, and create runs init,
 * which does the loading. A failure travels back as text: init stores it in failure_, create
 * copies it to the caller, and the application builds its launch failure from it.
 */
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

std::unique_ptr<engine::Scene> GifViewer::createScene(const std::string& path, Mode mode, std::string* why) {
    return engine::sceneWith(create(path, mode, why));
}

std::unique_ptr<GifViewer> GifViewer::create(const std::string& path, Mode mode, std::string* why) {
    auto layer = std::make_unique<GifViewer>(path, mode);
    if (!layer->init()) {
        // The reason must be copied out before the return destroys the layer. It is empty when
        // Layer::init itself failed.
        if (why) *why = layer->failure_;
        return nullptr;
    }
    return layer;
}

bool GifViewer::init() {
    if (!Layer::init()) return false;
    std::unique_ptr<GifBase> sprite;
    if (mode_ == Mode::Cached) sprite = std::make_unique<CacheGif>();
    else sprite = std::make_unique<InstantGif>();
    // The casts rely on the same test of mode_ that chose the class above, so the two choices must
    // change together.
    const bool ready = mode_ == Mode::Cached ? static_cast<CacheGif&>(*sprite).init(path_.c_str())
                                             : static_cast<InstantGif&>(*sprite).init(path_.c_str());
    if (!ready) {
        failure_ = sprite->failure();
        return false;
    }
    const engine::Size window = engine::director().windowSize();
    const engine::Size size = sprite->contentSize();
    // Small animations are blown up by a whole factor with crisp pixels, large ones shrunk.
    const float fit = std::min(window.width / size.width, window.height / size.height);
    // In an 800x480 window a 300x200 GIF gives fit = min(2.67, 2.4) = 2.4 and is drawn at 2, while
    // a 1600x480 one keeps its 0.5.
    sprite->setScale(fit >= 1 ? std::floor(fit) : fit);
    // Cached playback has a texture for each frame entry, so smoothing is set on each of them and
    // not once on the sprite.
    if (auto* cached = dynamic_cast<CacheGif*>(sprite.get()))
        for (const GifSprieFrame& frame : cached->frames()) frame.spriteFrame->texture->setSmooth(fit < 1);
    else
        sprite->setSmooth(fit < 1);
    sprite->setPosition(window.width / 2, window.height / 2);
    // Ownership moves to the layer here; gif_ is a plain pointer that deletes nothing.
    gif_ = add(std::move(sprite));
    return true;
}

namespace {

class GifViewerApp : public engine::Application {
public:
    GifViewerApp(std::string path, GifViewer::Mode mode) : path_(std::move(path)), mode_(mode) {}

    bool applicationDidFinishLaunching() override {
        auto& director = engine::director();
        if (!director.hasView()) director.createView();
        director.setDisplayStats(false);
        director.setAnimationInterval(0.025);
        std::string why;
        auto scene = GifViewer::createScene(path_, mode_, &why);
        if (!scene) {
            // The colon and reason are added only when there is a reason.
            failure_ = "cannot show " + path_ + (why.empty() ? "" : ": " + why);
            return false;
        }
        director.runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override { engine::director().stopAnimation(); }
    void applicationWillEnterForeground() override { engine::director().startAnimation(); }
    std::string launchFailure() const override { return failure_; }

private:
    std::string failure_;
    std::string path_;
    GifViewer::Mode mode_;
};

}  // namespace

std::unique_ptr<engine::Application> makeGifViewerApplication(const std::string& path, GifViewer::Mode mode) {
    return std::make_unique<GifViewerApp>(path, mode);
}
