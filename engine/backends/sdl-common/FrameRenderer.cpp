/*
 * Turns a FrameDraw into SDL draw calls. Quads are mapped to output pixels, paired with an
 * uploaded texture and collected in the batch, which is flushed after each list. A transition
 * first draws both scenes into targets_ and then composes them on the default target; when a
 * target cannot be made, the incoming scene is drawn alone. The targets live between frames and
 * are remade when the output size changes.
 */
#include "FrameRenderer.h"

#include "frame/ComposeTransition.h"
#include "engine/Log.h"

namespace engine::sdl {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), uploads_(SdlTextureStore(renderer)), batch_(renderer) {}

FrameRenderer::~FrameRenderer() { releaseTargets(); }

void FrameRenderer::releaseTargets() {
    for (SDL_Texture*& t : targets_) {
        if (t) SDL_DestroyTexture(t);
        t = nullptr;
    }
    targetW_ = targetH_ = 0;
}

void FrameRenderer::clear() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void FrameRenderer::drawList(const DrawList& list, const frame::Mapping& m) {
    for (const Quad& q : list.quads()) {
        SDL_Texture* tex = uploads_.get(q.texture);
        if (tex) batch_.add(tex, frame::toOutput(q, m));
    }
    // Pending quads go to whichever target is current at the flush, so they must be drawn before
    // render() switches to the next one.
    batch_.flush();
}

SDL_Texture* FrameRenderer::sceneTarget(int slot, int w, int h) {
    // Both slots share one recorded size, so a new size drops both. render() asks for the two with
    // equal sizes, so the second call cannot destroy the texture the first returned.
    if (w != targetW_ || h != targetH_) releaseTargets();
    targetW_ = w;
    targetH_ = h;
    if (!targets_[slot]) {
        targets_[slot] = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, w, h);
        if (!targets_[slot]) {
            if (!warnedTargets_) {
                logWarning(std::string("transitions drawn without effect: no render target (") +
                           SDL_GetError() + ")");
            }
            // Keeps a renderer without targets from logging every frame; creation itself is still
            // retried.
            warnedTargets_ = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(targets_[slot], SDL_BLENDMODE_BLEND);
    }
    return targets_[slot];
}

void FrameRenderer::render(const FrameDraw& frame, int outW, int outH) {
    const frame::Mapping m = frame::Mapping::of(frame, outW, outH);

    SDL_Texture* out = nullptr;
    SDL_Texture* in = nullptr;
    if (frame.transition != TransitionKind::None) {
        out = sceneTarget(0, outW, outH);
        in = sceneTarget(1, outW, outH);
    }
    if (out && in) {
        // A scene the transition does not show yet (or any more) is not drawn: its textures
        // need not be uploaded, nor even decoded, before its turn.
        SDL_SetRenderTarget(renderer_, out);
        clear();
        if (transitionShowsOutgoing(frame.transition, frame.progress)) drawList(frame.outgoing, m);
        SDL_SetRenderTarget(renderer_, in);
        clear();
        if (transitionShowsIncoming(frame.transition, frame.progress)) drawList(frame.incoming, m);
        SDL_SetRenderTarget(renderer_, nullptr);
        clear();
        frame::composeTransition(batch_, frame.transition, frame.progress, out, in, outW, outH);
    } else {
        // No transition, or no render targets on this renderer: the incoming scene as is.
        SDL_SetRenderTarget(renderer_, nullptr);
        clear();
        drawList(frame.incoming, m);
    }
    uploads_.endFrame();
}

}  // namespace engine::sdl
