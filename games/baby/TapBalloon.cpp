/*
 * Builds a balloon and its count label as two nodes of a layer and keeps number and text in step.
 * The struct holds plain pointers, so a copy shares both nodes but has its own count.
 */
#include "games/baby/TapBalloon.h"

#include "app/SceneHelpers.h"

using namespace engine;

TapBalloon TapBalloon::add(Node* layer, const std::string& image, Vec2 at, float k, int count,
                           Color3B labelColour) {
    TapBalloon b;
    b.sprite = scene::addSprite(layer, image, at.x, at.y, k);
    b.sprite->setSmooth(true);
    b.label = layer->add(Label::createWithTTF("", "fonts/huawenyuanti.ttf", 64));
    scene::place(b.label, at.x, at.y - 20, 0.5f);
    b.label->setTextColor(labelColour);
    // Needs the label, so it comes after the label's creation.
    b.setCount(count);
    return b;
}

bool TapBalloon::isHit(Vec2 p) const {
    return sprite->isVisible() && sprite->boundingBox().contains(p);
}

void TapBalloon::setCount(int n) {
    count = n;
    label->setString(std::to_string(n));
}
