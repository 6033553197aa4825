#pragma once
// The scene graph. Parents own their children; scenes keep plain pointers to the children they
// touch again. A removed node is destroyed at the end of the frame, so pointers taken during a
// frame stay valid until it ends, and its actions, schedules and listeners stop at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Scene;

/// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine then(const Affine& outer) const;  ///< outer ∘ this
    Affine inverse() const;
};

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // --- tree ---------------------------------------------------------------------------
    /// Adds a child drawn by z, then by insertion order; returns the raw pointer.
    template <class T>
    T* add(std::unique_ptr<T> child, int z = 0, int tag = -1) {
        T* raw = child.get();
        if (raw) addChildNode(std::unique_ptr<Node>(std::move(child)), z, tag);
        return raw;
    }
    /// Detaches and destroys (at the end of the frame) this node and its subtree.
    void removeFromParent();
    void removeAllChildren();
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    /// True while the node is in the running (or transitioning) scene's tree.
    bool isRunning() const { return running_; }
    Scene* scene() const;

    // --- properties ------------------------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    /// Anchor in content fractions; Node/Layer/Scene default (0, 0), Sprite/Label (0.5, 0.5).
    void setAnchor(Vec2 a) { anchor_ = a; }
    Vec2 anchor() const { return anchor_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const {
        syncContent();
        return contentSize_;
    }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    /// Degrees, clockwise on screen.
    void setRotation(float deg) { rotation_ = deg; }
    float rotation() const { return rotation_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    /// 0..255; applies to this node only.
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    /// Tint multiplied into this node's pixels.
    void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void setZOrder(int z);
    int zOrder() const { return z_; }

    /// Type name used by the scene dump ("Node", "Sprite", "Label", ...).
    virtual const char* typeName() const { return "Node"; }
    /// Texture file name for the dump, "" if none.
    virtual std::string dumpTexture() const { return ""; }
    /// Label text for the dump, "" if none.
    virtual std::string dumpText() const { return ""; }
    /// Enabled flag for the dump (widgets); none for other nodes.
    virtual std::optional<bool> dumpEnabled() const { return std::nullopt; }

    // --- geometry --------------------------------------------------------------------------
    /// Content rectangle -> parent coordinates.
    Affine localTransform() const;
    /// Content rectangle -> scene (window) coordinates.
    Affine sceneTransform() const;
    /// Axis-aligned box of the transformed content rectangle, in parent coordinates.
    Rect boundingBox() const;
    /// The same box in scene coordinates (what hit tests use).
    Rect sceneBoundingBox() const;
    Vec2 toNodeSpace(Vec2 scenePoint) const;
    Vec2 toSceneSpace(Vec2 nodePoint) const;

    // --- actions ---------------------------------------------------------------------------
    /// Runs an action on this node. It is first stepped on the next frame's update, so an
    /// instant action at the head of a sequence takes effect on the next frame.
    Action* run(std::shared_ptr<Action> action);
    void stopAllActions();
    size_t runningActionCount() const;

    // --- scheduling ------------------------------------------------------------------------
    using Tick = std::function<void(float dt)>;
    /// Called every frame with the frame interval.
    void scheduleUpdate(Tick fn);
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    /// Called every `interval` seconds of engine time (never drifts: integer microseconds).
    /// The first call comes `interval` after scheduling. A key replaces an earlier one.
    void schedule(const std::string& key, float interval, Tick fn);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // --- input -----------------------------------------------------------------------------
    /// Touch listener bound to this node's lifetime. Dispatched top-most (draw order) first.
    void setTouchListener(std::unique_ptr<TouchListener> listener);
    TouchListener* touchListener() const { return touch_.get(); }
    void setKeyListener(std::unique_ptr<KeyListener> listener);
    KeyListener* keyListener() const { return key_.get(); }

    // --- engine internals (used by the director and the draw walk) --------------------------
    struct Internals;
    Internals& internals() { return *in_; }
    const Internals& internals() const { return *in_; }
    void setRunning(bool running);  ///< recursive; called when (de)attached to a live scene
    /// Re-sorts children by z, then arrival (after a z change).
    void sortChildren();
    uint64_t orderOfArrival() const { return arrival_; }
    /// Draw hook: appends this node's own quads (not its children's). Default: nothing.
    virtual void draw(class DrawList& out, const Affine& toScene, uint8_t opacity) const;

protected:
    void addChildNode(std::unique_ptr<Node> child, int z, int tag);
    /// Nodes whose content is made lazily (labels) bring it, and the content size, up to date.
    virtual void syncContent() const {}

private:
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    bool running_ = false;
    Vec2 position_, anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = colors::white;
    int tag_ = -1, z_ = 0;
    uint64_t arrival_ = 0;
    std::unique_ptr<TouchListener> touch_;
    std::unique_ptr<KeyListener> key_;
    std::unique_ptr<Internals> in_;  // actions and schedules
};

}  // namespace engine
