#pragma once
// The first scene: queues the asynchronous loads of every texture the menus take from the
// cache, preloads the common effects, shows the progress and hands over to the main menu.
#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/TextStore.h"
#include "engine/Texture.h"

class LoadingSence : public engine::Layer {
public:
    /// Number of game families: family tiles to preload and list items of the family list.
    static int objNum;

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<LoadingSence> create();
    bool init() override;
    const char* className() const override { return "LoadingSence"; }

    /// The textures queued, in queue order (48 fixed names, then gate1.png … gate<objNum>.png).
    static std::vector<std::string> texturesToLoad();

    /// Completion of one queued load; the outcome does not matter, every completion counts.
    void loadingCallBack(engine::TexturePtr texture);
    /// Body of the detached thread started once loading is done; reserved, does nothing.
    static void preDBThread();

    /// Whether writable directory + name exists.
    static bool isFileExistInWritablePath(const std::string& name);
    /// Copies the asset `name` to writable directory + name; whether the write succeeded.
    static bool copyFileToWritablePath(const std::string& name);

private:
    engine::Size winSize_;
    engine::TextStore* texts_ = nullptr;
    engine::Label* caption_ = nullptr;
    engine::Label* progress_ = nullptr;
    int totalCount_ = 0;
    int loadedCount_ = 0;
    // Completions hold a weak reference, so one arriving after the layer is gone does nothing.
    std::shared_ptr<LoadingSence*> self_;
};
