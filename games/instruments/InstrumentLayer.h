#pragma once
// What the four instruments share: background, back button, no music, the list of playable
// objects, the flash and note of an object, and the way back to the instrument level select.
// Each instrument adds its objects and says what a touch does to them.
#include <memory>
#include <vector>

#include "app/LevelScene.h"
#include "app/SceneHelpers.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class InstrumentLayer : public engine::Layer {
public:
    bool init() override;
    /// Click, then the level-select page that lists this instrument, through fade-down tiles.
    void keyback();
    /// The playable objects in creation order; each one's tag is its note number.
    const std::vector<engine::Sprite*>& objects() const { return objs_; }

protected:
    struct Look {
        const char* background;
        const char* backButton;
        const char* notePrefix;  ///< note of tag t: prefix + t + ".mp3"
    };
    explicit InstrumentLayer(Look look) : look_(look) {}

    /// The level the scene was opened with (the class's static `id`).
    virtual int level() const = 0;
    /// Decoration and objects, added after the background and the back button.
    virtual void addObjects() = 0;
    /// A touch began anywhere but on the back button.
    virtual void touchDown(engine::Vec2 p) = 0;
    virtual void touchMoved(engine::Vec2) {}
    virtual void touchEnded(engine::Vec2) {}

    /// Object centred at (x, y) bottom-up design pixels, scaled by design size x (sx, sy),
    /// smooth, tagged, added at z 0 and appended to the object list.
    engine::Sprite* addObjSprite(const char* file, float x, float y, float sx, float sy, int tag);
    /// As above, for an object already placed and scaled.
    engine::Sprite* addObj(std::unique_ptr<engine::Sprite> obj, int tag);
    /// First object in list order whose box holds `p`, passing over the tag `skip`; or null.
    engine::Sprite* objectAt(engine::Vec2 p, int skip = 0) const;
    /// Flashes the object and plays its note.
    void play(engine::Sprite* obj);

private:
    Look look_;
    engine::Sprite* backButton_ = nullptr;
    std::vector<engine::Sprite*> objs_;
};

/// The scene-class face of an instrument: the static `id` hand-over, `createScene` and
/// `create`. `Self` is the instrument class, `Base` the frame it plays on.
template <class Self, class Base>
class InstrumentScene : public LevelScene<Self, Base> {
protected:
    using LevelScene<Self, Base>::LevelScene;
};
