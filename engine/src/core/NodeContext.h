#pragma once
// What the node layer (actions and schedules, sprites, labels, animations, edit boxes, list
// views) needs from the run it belongs to. Nodes are made by static create functions that name no run, so one context
// is installed at a time: each Runtime installs its own for its life, and a test may install
// one of its own. This is the node layer's only way to its run.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Types.h"

namespace engine {

class AssetReport;
class EditBox;
class Files;
class FontRenderer;
class TextureCache;
struct InputEvent;

class NodeContext {
public:
    virtual ~NodeContext() = default;

    /// Pictures of sprites, animation frames and bitmap-font pages.
    virtual TextureCache& textures() = 0;
    /// Where font files are found.
    virtual const Files& files() = 0;
    /// Draws the lines of TrueType labels (the backend's).
    virtual FontRenderer& fonts() = 0;
    /// Missing fonts and unusable font files, said once a run.
    virtual AssetReport& assetReport() = 0;
    /// The size a new scene or layer takes.
    virtual Size windowSize() const = 0;
    /// Seconds between frames (a list view's fling speed).
    virtual double frameInterval() const = 0;
    /// Frames run so far: an action or schedule started now first runs in the next one.
    virtual uint64_t frameCount() const = 0;

    /// The edit box of this run that typed text goes to, or null.
    EditBox* focusedBox() const { return focusedBox_; }
    /// Makes `box` (null: none) that box: typed text and backspace go to `typed`, with the
    /// platform's text input on while there is one.
    void setFocusedBox(EditBox* box, std::function<void(const InputEvent&)> typed) {
        focusedBox_ = box;
        setTextInput(std::move(typed));
    }

private:
    /// Typed text goes to `handler` (the director dispatches it), and the backend's text input
    /// is on while there is one.
    virtual void setTextInput(std::function<void(const InputEvent&)> handler) = 0;

    EditBox* focusedBox_ = nullptr;
};

/// Makes `context` the installed one for its own life, then puts back the one before, so
/// contexts nest as runtimes do.
class InstalledNodeContext {
public:
    explicit InstalledNodeContext(NodeContext& context);
    ~InstalledNodeContext();
    InstalledNodeContext(const InstalledNodeContext&) = delete;
    InstalledNodeContext& operator=(const InstalledNodeContext&) = delete;

private:
    NodeContext* previous_;
};

/// The installed context. A node that needs one with none installed (a scene made before any
/// Runtime) is a fault of the caller: said in the log, then the process stops.
NodeContext& nodeContext();

}  // namespace engine
