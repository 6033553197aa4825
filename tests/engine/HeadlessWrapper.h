/*
 * Forwards the backend calls it overrides to a headless backend of its own, so a test can derive
 * from it and replace a single part while the rest behaves as headless.
 */
#pragma once
// The headless backend, for a test that replaces one of its parts: derive and override.
#include <memory>

#include "engine/Audio.h"
#include "engine/backend/Backend.h"
#include "engine/backend/Headless.h"
#include "engine/backend/HttpTransport.h"
#include "engine/backend/Workers.h"

namespace enginetest {

// The headless backend is a separate object, so a call it makes on itself does not reach an
// override in a derived class. assetPackages(), which LateBackend overrides, is not passed on
// here.
class HeadlessWrapper : public engine::Backend {
public:
    bool virtualClock() const override { return headless_->virtualClock(); }
    int run(engine::Runtime& rt, engine::Application& app) override { return headless_->run(rt, app); }
    std::unique_ptr<engine::Workers> makeWorkers() override { return headless_->makeWorkers(); }
    std::unique_ptr<engine::AudioDevice> makeAudioDevice() override { return headless_->makeAudioDevice(); }
    std::unique_ptr<engine::HttpTransport> makeHttpTransport(const engine::HttpOptions& options) override {
        return headless_->makeHttpTransport(options);
    }
    engine::VideoBackend& video() override { return headless_->video(); }
    std::function<void()> heapTrim() override { return headless_->heapTrim(); }
    engine::ImageDecoder& imageDecoder() override { return headless_->imageDecoder(); }
    engine::FontRenderer& fontRenderer() override { return headless_->fontRenderer(); }
    engine::DataFileLog dataFileLog() const override { return headless_->dataFileLog(); }
    void openUrl(const std::string& url) override { headless_->openUrl(url); }
    void setTextInput(bool on) override { headless_->setTextInput(on); }
    void hostCall(const engine::HostCall& call) override { headless_->hostCall(call); }

private:
    // Made with the wrapper and kept for its whole life. It is private, so a derived class reaches
    // the headless behaviour through this class's own methods.
    std::unique_ptr<engine::Backend> headless_ = engine::makeHeadlessBackend();
};

}  // namespace enginetest
