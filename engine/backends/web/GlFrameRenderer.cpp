/*
 * Draws a frame's quad lists to the canvas or to an offscreen framebuffer, both through render().
 * Outside a transition the incoming list goes straight to the destination; during one, the two
 * scenes are captured in textures first and then composed there. init() must succeed before
 * anything is drawn, and again after contextLost(), since present() and renderOffscreen() do
 * nothing while ready_ is false. Both share the quad batch and the texture uploads.
 */
#include "GlFrameRenderer.h"

#include <string>

#include "engine/Log.h"
#include "frame/ComposeTransition.h"

namespace engine::web {

GlFrameRenderer::~GlFrameRenderer() { releaseAll(); }

bool GlFrameRenderer::init() {
    ready_ = batch_.init();
    return ready_;
}

void GlFrameRenderer::contextLost() {
    // Deleting what a lost context had is harmless; the uploads are made afresh when drawn.
    uploads_.clear();
    releaseAll();
    batch_.forget();
    ready_ = false;
}

void GlFrameRenderer::release(Target& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.texture) glDeleteTextures(1, &target.texture);
    // Zeroed names make a second release do nothing and have ready() build afresh.
    target = Target{};
}

void GlFrameRenderer::releaseAll() {
    for (Target& t : scenes_) release(t);
    release(offscreen_);
}

bool GlFrameRenderer::ready(Target& target, int w, int h) {
    // A target of the same size is reused as is and not bound, so callers bind the framebuffer
    // themselves.
    if (target.framebuffer && target.w == w && target.h == h) return true;
    release(target);
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    setFiltering(false);  // as SDL's render targets: nearest
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    target.w = w;
    target.h = h;
    // The check asks about the bound framebuffer, so it comes before the unbinding.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    if (!warnedTargets_) logWarning("WebGL framebuffer of " + std::to_string(w) + "x" + std::to_string(h) +
                                    " incomplete (" + std::to_string(status) + ")");
    warnedTargets_ = true;
    // With the target emptied, the next call tries again; the flag keeps that from logging each
    // time.
    release(target);
    return false;
}

void GlFrameRenderer::drawList(const DrawList& list, const frame::Mapping& m) {
    for (const Quad& q : list.quads()) {
        // A quad whose texture has no upload (0) is skipped; the rest are drawn in list order.
        if (const GLuint tex = uploads_.get(q.texture)) batch_.add(tex, frame::toOutput(q, m));
    }
    batch_.flush();
}

namespace {

void clearToBlack() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

void GlFrameRenderer::render(const FrameDraw& frame, GLuint framebuffer, const frame::PixelRect& viewport,
                             bool topRowFirst) {
    const int w = viewport.w, h = viewport.h;
    const frame::Mapping m = frame::Mapping::of(frame, w, h);
    // Without a transition the scene targets are not even made, as the test stops at its first
    // part.
    const bool composed = frame.transition != TransitionKind::None && ready(scenes_[0], w, h) && ready(scenes_[1], w, h);
    if (composed) {
        // A scene the transition does not show yet (or any more) is not drawn: its textures
        // need not be uploaded, nor even decoded, before its turn.
        glViewport(0, 0, w, h);
        batch_.target(w, h, true);
        glBindFramebuffer(GL_FRAMEBUFFER, scenes_[0].framebuffer);
        // Cleared even if the scene is not drawn, or the texture would still hold an earlier
        // frame.
        clearToBlack();
        if (transitionShowsOutgoing(frame.transition, frame.progress)) drawList(frame.outgoing, m);
        glBindFramebuffer(GL_FRAMEBUFFER, scenes_[1].framebuffer);
        clearToBlack();
        if (transitionShowsIncoming(frame.transition, frame.progress)) drawList(frame.incoming, m);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(viewport.x, viewport.y, w, h);
        clearToBlack();
        batch_.target(w, h, topRowFirst);
        frame::composeTransition(batch_, frame.transition, frame.progress, scenes_[0].texture, scenes_[1].texture, w, h);
    } else {
        // No transition, or no framebuffers: the incoming scene as is.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(viewport.x, viewport.y, w, h);
        clearToBlack();
        batch_.target(w, h, topRowFirst);
        drawList(frame.incoming, m);
    }
    uploads_.endFrame();
}

// The flip for GL: on a canvas 600 high, a picture at y 50 and 400 high gets the viewport y 600 -
// 50 - 400 = 150.
void GlFrameRenderer::present(const FrameDraw& frame, int canvasH, const frame::PixelRect& picture) {
    if (!ready_ || picture.w <= 0 || picture.h <= 0) return;
    // The clear takes the whole canvas (the bars too); drawing stays within the picture,
    // whose rows GL counts from the bottom.
    render(frame, 0, {picture.x, canvasH - picture.y - picture.h, picture.w, picture.h}, false);
}

bool GlFrameRenderer::renderOffscreen(const FrameDraw& frame, std::vector<uint8_t>& rgba) {
    const int w = frame.width, h = frame.height;
    if (!ready_ || w <= 0 || h <= 0 || !ready(offscreen_, w, h)) return false;
    render(frame, offscreen_.framebuffer, {0, 0, w, h}, true);
    rgba.resize(size_t(w) * size_t(h) * 4);
    // Drawn top row first, the rows come out in the order of the result without a flip, and 4
    // bytes per pixel leave no padding between them.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace engine::web
