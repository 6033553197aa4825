#include "GlTextureStore.h"

#include <cstring>

namespace engine::web {

void setFiltering(bool smooth) {
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

GLuint GlTextureStore::create(int w, int h, bool smooth, std::string& why) {
    // Asked once, not glGetError after each upload: that waits for the GPU process.
    if (maxSize_ == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
    if (w > maxSize_ || h > maxSize_) {
        why = "larger than this WebGL's " + std::to_string(maxSize_) + " pixels";
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Pictures of any size: WebGL 1 samples those only clamped and without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    setFiltering(smooth);
    // Its storage comes with its first pixels, which the cache hands over next.
    unfilled_ = texture;
    return texture;
}

void GlTextureStore::update(GLuint texture, int x, int y, int w, int h, const uint8_t* rows, int pitch) {
    const size_t row = size_t(w) * 4;
    if (size_t(pitch) != row) {
        rows_.resize(row * size_t(h));
        for (int r = 0; r < h; ++r) std::memcpy(&rows_[row * size_t(r)], rows + size_t(pitch) * size_t(r), row);
        rows = rows_.data();
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    if (texture == unfilled_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows);
        unfilled_ = 0;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows);
    }
}

void GlTextureStore::setSmooth(GLuint texture, bool smooth) {
    glBindTexture(GL_TEXTURE_2D, texture);
    setFiltering(smooth);
}

}  // namespace engine::web
