#pragma once
// Headless video: no window and nothing presented; frames are drawn in software only when a
// screenshot asks.
#include "engine/backend/VideoBackend.h"
#include "sdl-common/OffscreenRenderer.h"

namespace engine {

class OffscreenVideo : public VideoBackend {
public:
    bool openWindow(const std::string&, int, int, std::string& error) override {
        error = "the headless backend has no window";
        return false;
    }
    void present(const FrameDraw&) override {}
    bool pumpEvents(Director&) override { return true; }
    bool renderOffscreen(const FrameDraw& frame, std::vector<uint8_t>& rgba) override {
        return renderer_.render(frame, rgba);
    }

private:
    sdl::OffscreenRenderer renderer_;
};

}  // namespace engine
