/*
 * Records a challenge's balloons as they are created and searches them in that order.
 */
#include "games/baby/BalloonList.h"

#include <algorithm>

#include "app/SceneHelpers.h"

using namespace engine;

Sprite* BalloonList::add(Node* layer, const std::string& image, float px, float py, float k,
                         int tag) {
    Sprite* s = scene::addSprite(layer, image, px, py, k);
    s->setTag(tag);
    sprites_.push_back(s);
    return s;
}

Sprite* BalloonList::firstAt(Vec2 p) const {
    // Where boxes overlap, the balloon created first wins.
    for (Sprite* s : sprites_)
        if (s->boundingBox().contains(p)) return s;
    return nullptr;
}

Sprite* BalloonList::firstAt(Vec2 p, const std::function<bool(const Sprite*)>& usable) const {
    // A balloon that usable refuses does not end the search, so one overlapping it can still be
    // found.
    for (Sprite* s : sprites_)
        if (usable(s) && s->boundingBox().contains(p)) return s;
    return nullptr;
}

bool BalloonList::allSameTag() const {
    // front() is read only inside the test, which does not run for an empty list.
    return std::all_of(sprites_.begin(), sprites_.end(),
                       [this](const Sprite* s) { return s->tag() == sprites_.front()->tag(); });
}

void setBalloon(Sprite* balloon, const std::string& image, int tag) {
    balloon->setTexture(image);
    balloon->setTag(tag);
}
