/*
 * Builds the labels and short texts that challenges show.
 */
#include "games/baby/ChallengeTexts.h"

#include <cstdio>

#include "app/SceneHelpers.h"
#include "engine/Runtime.h"
#include "engine/TextStore.h"

using namespace engine;

Label* addChallengeLabel(Node* layer, const std::string& text, float size, float px, float py,
                         Color3B colour) {
    auto* label = layer->add(Label::createWithTTF(text, "fonts/huawenyuanti.ttf", size));
    scene::place(label, px, py, 0.5f);
    label->setTextColor(colour);
    return label;
}

// The number completes the key, so 3 looks up "game582_color3".
std::string colourWord(int n) { return texts().get("game582_color" + std::to_string(n)); }

std::string progressText(int score, int required) {
    char text[32];
    // A score of 3 out of 10 gives "(3/10)"; even two eleven-character numbers fit the buffer.
    std::snprintf(text, sizeof text, "%s%d%s%d%s", "(", score, "/", required, ")");
    return text;
}
