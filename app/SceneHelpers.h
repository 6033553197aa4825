#pragma once
// Placement rules and the small helpers that many scene classes share. Positions are percent
// of the window from the lower-left corner; a scale factor k means w / 800 x k horizontally
// and h / 480 x k vertically.
#include <memory>
#include <string>

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

namespace scene {

/// The `create()` of a scene class: constructs the layer and runs its set-up; null if that fails.
template <class L>
std::unique_ptr<L> createLayer() {
    auto layer = std::make_unique<L>();
    if (!layer->init()) return nullptr;
    return layer;
}

/// Window point at (px, py) percent.
engine::Vec2 pct(float px, float py);
/// Sets the design-size scale w / 800 x kx, h / 480 x ky.
void designScale(engine::Node* node, float kx, float ky);
inline void designScale(engine::Node* node, float k) { designScale(node, k, k); }
/// Places at (px, py) percent and applies the design-size scale.
void place(engine::Node* node, float px, float py, float k = 1);

/// Sprite of `file` placed at (px, py) percent with factor k and added to `parent` at z.
engine::Sprite* addSprite(engine::Node* parent, const std::string& file, float px, float py,
                          float k = 1, int z = 0);

/// Hit test of the menus: the node is visible and its box in scene coordinates holds `p`.
bool hitVisible(const engine::Node* node, engine::Vec2 p);

/// "%s%d%s": prefix, number, suffix.
std::string numbered(const std::string& prefix, int n, const std::string& suffix);

/// Seeds rand() with the engine clock (scene creation).
void seedRandom();
/// a + rand() mod (b - a + 1).
int range_random(int a, int b);
/// Draws a + rand() mod (b - a + 1) until it differs from `last`.
int getNoRepeatRandonNum(int last, int a, int b);

/// Resets to design scale x k, then scale-by 1.2 over 0.05 s and back.
void scaleOnce(engine::Node* node, float k);
/// Opacity 255, fade-out over 0.05 s and back in.
void fadeOutOnce(engine::Node* node);
/// Forever: scale-by 1.1 over 0.6 s, then back.
void scaleBigToSmallRepeat(engine::Node* node);
/// Forever: blink twice within 1.0 s.
void blink(engine::Node* node);
/// Forever: rotate-by 180 degrees over `seconds`.
void rotate(engine::Node* node, float seconds = 0.9f);
/// One-shot frame animation prefix1..prefixN ".png" at (px, py) percent, z 3, then removed.
engine::Sprite* runAnimOnce(engine::Node* parent, const std::string& prefix, int count, float px,
                            float py, float k, float delay);
/// As runAnimOnce, restoring the first frame and repeating forever; the sprite stays.
engine::Sprite* runAnimRepeatForever(engine::Node* parent, const std::string& prefix, int count,
                                     float px, float py, float k, float delay);

/// Plays "ef_btn.mp3" when `gate` is true.
void clickSound(bool gate = true);
/// Stops the music if it plays, then loops `file` (the scene-music start rule).
void restartMusic(const std::string& file);
/// Stops the music if it plays.
void stopMusicIfPlaying();

/// Registers the scene's touch (began/moved/ended/cancelled) and key listeners on `layer`.
/// The began handler is the scene's own; the key handler calls `onBack` for the back key.
void listen(engine::Node* layer, engine::TouchListener touches, std::function<void()> onBack);

}  // namespace scene
