#pragma once
// One consent dialog of the main menu: a node that owns its backdrop, panel, texts and buttons
// and is shown or hidden as one. It lies at the layer's origin, so its parts are placed in
// window percent like the menu's own nodes.
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {
class TextStore;
}

class ConsentDialog : public engine::Node {
public:
    /// Hidden until shown.
    ConsentDialog() { setVisible(false); }
    const char* typeName() const override { return "ConsentDialog"; }

    /// A part of the dialog: a picture at (px, py) percent, design-scaled by kx, ky.
    engine::Sprite* addSprite(const char* file, float px, float py, float kx, float ky);
    /// A part of the dialog: the text of `key` at (px, py) percent, scale 0.5.
    engine::Label* addLabel(const engine::TextStore& texts, const char* key, float size, float px, float py,
                            engine::Color3B color);
};
