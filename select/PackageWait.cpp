/*
 * Lays a cover over a layer and looks each frame whether a package has arrived; when it has, the
 * cover is taken off and `ready` is called. The captions, the touch listener and the update
 * callback are all attached to that one cover node.
 */
#include "select/PackageWait.h"

#include <cstdio>

#include "app/SceneHelpers.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/TextStore.h"

using namespace engine;

namespace scene {

namespace {
// The loading scene's caption colour.
constexpr Color3B kCaptionColor{20, 45, 105};
// Over everything the scene adds once it is built.
constexpr int kCoverZ = 100;

Label* addCaption(Node* cover, const std::string& text, float py) {
    auto* label = cover->add(Label::createWithSystemFont(text, "Arial", 30));
    place(label, 50, py);
    label->setTextColor(kCaptionColor);
    return label;
}
}  // namespace

void waitForPackage(Node* layer, const std::string& package, std::function<void()> back,
                    std::function<void()> ready) {
    auto* cover = layer->add(Node::create(), kCoverZ);
    addSprite(cover, "gatebg.png", 50, 50, 1, -1);
    Sprite* backButton = addSprite(cover, "btn_fallback.png", 93, 90);
    addCaption(cover, texts().get("loading"), 55);
    Label* progress = addCaption(cover, "0%", 45);

    TouchListener touches;
    // A touch is accepted wherever it goes down; only the place of its release is tested against
    // the back button.
    touches.began = [](const Touch&) { return true; };
    touches.ended = [backButton, back](const Touch& t) {
        if (hitVisible(backButton, t.location)) back();
    };
    listen(cover, std::move(touches), back);
    cover->scheduleUpdate([cover, progress, package, ready = std::move(ready)](float) {
        if (files().hasPackage(package)) {
            cover->unscheduleUpdate();
            cover->removeFromParent();
            ready();
            return;
        }
        // "100%" and its terminator need 5 bytes. The cast cuts the fraction off, so 0.999 still
        // shows as 99%.
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", int(files().packageProgress(package) * 100));
        progress->setString(text);
    });
    // Asked for last, when the polling that notices the arrival is already in place.
    files().fetchPackage(package);
}

}  // namespace scene
