/*
 * Gives nodes access to services through references; it owns none of them, so they have to outlive
 * it.
 */
#pragma once
// The node layer's context over one Runtime's services; installed while it lives.
#include "core/NodeContext.h"

namespace engine {

class Backend;
class Director;

class RuntimeNodeContext final : public NodeContext {
public:
    RuntimeNodeContext(TextureCache& textures, const Files& files, FontRenderer& fonts, AssetReport& report,
                       Director& director, Backend& backend);

    TextureCache& textures() override { return textures_; }
    const Files& files() override { return files_; }
    FontRenderer& fonts() override { return fonts_; }
    AssetReport& assetReport() override { return report_; }
    Size windowSize() const override;
    double frameInterval() const override;
    uint64_t frameCount() const override;

private:
    void setTextInput(std::function<void(const InputEvent&)> handler) override;

    TextureCache& textures_;
    const Files& files_;
    FontRenderer& fonts_;
    AssetReport& report_;
    Director& director_;
    Backend& backend_;
    // Declared last, so it is built after the references above are bound and destroyed before the
    // other members; whoever reaches the context through it finds the references set.
    InstalledNodeContext installed_{*this};
};

}  // namespace engine
