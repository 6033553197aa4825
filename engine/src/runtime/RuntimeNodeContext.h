#pragma once
// The node layer's context over one Runtime's services; installed while it lives.
#include "core/NodeContext.h"

namespace engine {

class Director;
class Platform;

class RuntimeNodeContext final : public NodeContext {
public:
    RuntimeNodeContext(TextureCache& textures, const Files& files, FontRenderer& fonts, AssetReport& report,
                       Director& director, Platform& platform);

    TextureCache& textures() override { return textures_; }
    const Files& files() override { return files_; }
    FontRenderer& fonts() override { return fonts_; }
    AssetReport& assetReport() override { return report_; }
    Size windowSize() const override;
    double frameInterval() const override;
    uint64_t frameCount() const override;
    void setTextInput(std::function<void(const InputEvent&)> handler) override;

private:
    TextureCache& textures_;
    const Files& files_;
    FontRenderer& fonts_;
    AssetReport& report_;
    Director& director_;
    Platform& platform_;
    InstalledNodeContext installed_{*this};
};

}  // namespace engine
