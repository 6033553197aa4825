#pragma once
// A scene that shows one GIF file centred in the window (`playroom --gif FILE`), cached or
// instant: shrunk to fit when larger than the window, else enlarged by the largest whole
// factor that fits.
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Scene.h"

class GifBase;

class GifViewer : public engine::Layer {
public:
    enum class Mode { Cached, Instant };
    /// "cached" or "instant"; false for anything else.
    static bool parseMode(const std::string& text, Mode& mode);

    /// Null (after a log line) when the file cannot be shown; then `why` (if given) says why.
    static std::unique_ptr<engine::Scene> createScene(const std::string& path, Mode mode, std::string* why = nullptr);
    static std::unique_ptr<GifViewer> create(const std::string& path, Mode mode, std::string* why = nullptr);

    GifViewer(std::string path, Mode mode) : path_(std::move(path)), mode_(mode) {}
    bool init() override;
    const char* className() const override { return "GifViewer"; }
    GifBase* gif() const { return gif_; }

private:
    std::string path_;
    Mode mode_;
    GifBase* gif_ = nullptr;
    std::string failure_;
};

/// The application `playroom --gif FILE` starts instead of the game: the viewer is its only
/// scene. Launching fails when the file cannot be shown.
std::unique_ptr<engine::Application> makeGifViewerApplication(const std::string& path, GifViewer::Mode mode);
