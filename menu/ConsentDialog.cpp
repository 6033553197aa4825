/*
 * Helpers that create a dialog's pictures and texts, place them by percent of the window and add
 * them at one shared z.
 */
#include "menu/ConsentDialog.h"

#include "app/SceneHelpers.h"
#include "engine/TextStore.h"

using namespace engine;

namespace {
// Every part lies at the z the menu gives its consent nodes.
constexpr int kPartZ = 5;
}  // namespace

// kx and ky are separate, so a picture can be stretched differently across and down.
Sprite* ConsentDialog::addSprite(const char* file, float px, float py, float kx, float ky) {
    auto* s = add(Sprite::create(file), kPartZ);
    s->setPosition(scene::pct(px, py));
    scene::designScale(s, kx, ky);
    return s;
}

// key names an entry in texts, not the words shown.
Label* ConsentDialog::addLabel(const TextStore& texts, const char* key, float size, float px, float py,
                               Color3B color) {
    auto* l = add(Label::createWithSystemFont(texts.get(key), "Arial", size), kPartZ);
    scene::place(l, px, py, 0.5f);
    l->setTextColor(color);
    return l;
}
