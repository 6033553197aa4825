/*
 * Builds the common instrument scene and routes its touches. init adds background and back button,
 * lets the subclass add its objects, then starts listening; touches off the back button go to the
 * subclass, which finds objects with objectAt and sounds them with play. An object's tag links it
 * to its note file.
 */
#include "games/instruments/InstrumentLayer.h"

#include "app/Routes.h"
#include "app/SceneHelpers.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

// The level select lists four instruments a page.
constexpr int kInstrumentsPerPage = 4;

}  // namespace

bool InstrumentLayer::init() {
    if (!Layer::init()) return false;
    scene::seedRandom();
    scene::stopMusicIfPlaying();
    scene::addSprite(this, look_.background, 50, 50, 1, -1);
    backButton_ = scene::addSprite(this, look_.backButton, 93, 90);
    // Comes before the listener, so touch handlers find their objects in place.
    addObjects();

    TouchListener touches;
    touches.began = [this](const Touch& t) {
        // The box alone decides, visible or not.
        if (backButton_->sceneBoundingBox().contains(t.location))
            keyback();
        else
            touchDown(t.location);
        return true;
    };
    touches.moved = [this](const Touch& t) { touchMoved(t.location); };
    touches.ended = [this](const Touch& t) { touchEnded(t.location); };
    scene::listen(this, std::move(touches), [this] { keyback(); });
    return true;
}

void InstrumentLayer::keyback() {
    scene::clickSound();
    // Levels 1 to 4 give page 1, level 5 gives page 2.
    director().replaceScene(routes::instrumentSelect((level() - 1) / kInstrumentsPerPage + 1),
                            Transition::fadeDown(1));
}

Sprite* InstrumentLayer::addObjSprite(const char* file, float x, float y, float sx, float sy,
                                      int tag) {
    auto obj = Sprite::create(file);
    const Size w = director().windowSize();
    // In a 1600 by 960 window, design point (400, 240) lands at (800, 480).
    obj->setPosition(w.width / 800 * x, w.height / 480 * y);
    scene::designScale(obj.get(), sx, sy);
    return addObj(std::move(obj), tag);
}

Sprite* InstrumentLayer::addObj(std::unique_ptr<Sprite> obj, int tag) {
    obj->setSmooth(true);
    obj->setTag(tag);
    Sprite* raw = add(std::move(obj));
    // The layer owns the object; the list only points to it.
    objs_.push_back(raw);
    return raw;
}

Sprite* InstrumentLayer::objectAt(Vec2 p, int skip) const {
    // Tags start at 1, so the default skip of 0 passes over nothing.
    for (Sprite* obj : objs_)
        if (obj->tag() != skip && obj->sceneBoundingBox().contains(p)) return obj;
    return nullptr;
}

void InstrumentLayer::play(Sprite* obj) {
    scene::fadeOutOnce(obj);
    audio().playEffect(scene::numbered(look_.notePrefix, obj->tag(), ".mp3"));
}
