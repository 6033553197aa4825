/*
 * Answers the nodes' questions about window and frames from the director, and passes text input on
 * to director and backend.
 */
#include "runtime/RuntimeNodeContext.h"

#include "engine/Director.h"
#include "engine/backend/Backend.h"

namespace engine {

RuntimeNodeContext::RuntimeNodeContext(TextureCache& textures, const Files& files, FontRenderer& fonts,
                                       AssetReport& report, Director& director, Backend& backend)
    : textures_(textures), files_(files), fonts_(fonts), report_(report), director_(director), backend_(backend) {}

Size RuntimeNodeContext::windowSize() const { return director_.windowSize(); }

double RuntimeNodeContext::frameInterval() const { return director_.animationInterval(); }

uint64_t RuntimeNodeContext::frameCount() const { return director_.frameCount(); }

void RuntimeNodeContext::setTextInput(std::function<void(const InputEvent&)> handler) {
    // Read before the move below, which leaves the handler in an unspecified state. An empty
    // handler switches the backend's text input off.
    const bool on = bool(handler);
    director_.setTextHandler(std::move(handler));
    backend_.setTextInput(on);
}

}  // namespace engine
