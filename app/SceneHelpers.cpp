/*
 * Places nodes by window percentage and gives them stock effects, sounds and listeners. Placement
 * goes through pct() and designScale(), which read the window size on each call, so a node placed
 * earlier does not follow a later resize. The sprite and animation helpers build on place(), while
 * the pulse helpers start actions on nodes that already exist. Random numbers share the C
 * library's rand() sequence.
 */
#include "app/SceneHelpers.h"

#include <cstdio>
#include <cstdlib>

#include "app/GameUtil.h"
#include "engine/Audio.h"
#include "engine/Director.h"

using namespace engine;

namespace scene {

Vec2 pct(float px, float py) {
    Size w = director().windowSize();
    return {w.width / 100 * px, w.height / 100 * py};
}

// In a 1600 x 960 window a factor of 0.5 gives scale 1 on both axes.
void designScale(Node* node, float kx, float ky) {
    Size w = director().windowSize();
    node->setScale(w.width / 800 * kx, w.height / 480 * ky);
}

void place(Node* node, float px, float py, float k) {
    node->setPosition(pct(px, py));
    designScale(node, k);
}

Sprite* addSprite(Node* parent, const std::string& file, float px, float py, float k, int z) {
    auto* s = parent->add(Sprite::create(file), z);
    place(s, px, py, k);
    return s;
}

bool hitVisible(const Node* node, Vec2 p) {
    return node->isVisible() && node->sceneBoundingBox().contains(p);
}

std::string numbered(const std::string& prefix, int n, const std::string& suffix) {
    char buf[256];
    // A result over 255 characters is cut to fit the buffer.
    std::snprintf(buf, sizeof buf, "%s%d%s", prefix.c_str(), n, suffix.c_str());
    return buf;
}

void seedRandom() { std::srand(director().randomSeedNow()); }

// range_random(3, 7) is 3 + rand() % 5, so both ends can occur; b must not be below a.
int range_random(int a, int b) { return a + std::rand() % (b - a + 1); }

// The range must hold a value other than last, or the loop would not end.
int getNoRepeatRandonNum(int last, int a, int b) {
    int v;
    do {
        v = a + std::rand() % (b - a + 1);
    } while (v == last);
    return v;
}

void scaleOnce(Node* node, float k) {
    // scaleBy multiplies the current scale, so the reset gives each pulse the same start: with k =
    // 1 at 800 x 480 it goes 1, 1.2, 1.
    designScale(node, k);
    auto s = act::scaleBy(0.05f, 1.2f, 1.2f);
    node->run(act::sequence({s, s->reverse()}));
}

void fadeOutOnce(Node* node) {
    node->setOpacity(255);
    auto f = act::fadeOut(0.05f);
    node->run(act::sequence({f, f->reverse()}));
}

void scaleBigToSmallRepeat(Node* node) {
    auto s = act::scaleBy(0.6f, 1.1f, 1.1f);
    node->run(act::repeatForever(act::sequence({s, s->reverse()})));
}

void blink(Node* node) { node->run(act::repeatForever(act::blink(1.0f, 2))); }

// A full turn takes twice `seconds`: 1.8 s at the default 0.9.
void rotate(Node* node, float seconds) {
    node->run(act::repeatForever(act::rotateBy(seconds, 180)));
}

static Sprite* animSprite(Node* parent, const std::string& prefix, int count, float px, float py,
                          float k, float delay, bool restore, Animation& anim) {
    // Frame 1 is also the sprite's own picture, so it has an image before the caller runs an
    // action on anim.
    auto* s = addSprite(parent, numbered(prefix, 1, ".png"), px, py, k, 3);
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) files.push_back(numbered(prefix, i, ".png"));
    anim = Animation::fromFiles(files, delay, restore);
    return s;
}

Sprite* runAnimOnce(Node* parent, const std::string& prefix, int count, float px, float py,
                    float k, float delay) {
    Animation anim;
    auto* s = animSprite(parent, prefix, count, px, py, k, delay, false, anim);
    // removeSelf ends the sequence, so the returned pointer must not be used once the animation is
    // over.
    s->run(act::sequence({act::animate(anim), act::removeSelf()}));
    return s;
}

Sprite* runAnimRepeatForever(Node* parent, const std::string& prefix, int count, float px,
                             float py, float k, float delay) {
    Animation anim;
    auto* s = animSprite(parent, prefix, count, px, py, k, delay, true, anim);
    s->run(act::repeatForever(act::animate(anim)));
    return s;
}

void clickSound(bool gate) {
    if (gate) audio().playEffect("ef_btn.mp3");
}

void stopMusicIfPlaying() {
    if (audio().isBackgroundMusicPlaying()) audio().stopBackgroundMusic();
}

void restartMusic(const std::string& file) {
    stopMusicIfPlaying();
    audio().playBackgroundMusic(file, true);
}

void listen(Node* layer, TouchListener touches, std::function<void()> onBack) {
    layer->setTouchListener(std::make_unique<TouchListener>(std::move(touches)));
    auto keys = std::make_unique<KeyListener>();
    keys->released = [onBack = std::move(onBack)](int code) {
        // An empty onBack is allowed; the back key then does nothing.
        if (code == engine::keys::back && onBack) onBack();
    };
    layer->setKeyListener(std::move(keys));
}

}  // namespace scene
