#pragma once
// Engine textures as WebGL textures, as frame/UploadCache keeps them.
#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/UploadCache.h"

namespace engine::web {

class GlTextureStore {
public:
    using Handle = GLuint;

    Handle create(int w, int h, bool smooth, std::string& why);
    void update(Handle texture, int x, int y, int w, int h, const uint8_t* rows, int pitch);
    void setSmooth(Handle texture, bool smooth);
    void destroy(Handle texture) { glDeleteTextures(1, &texture); }

private:
    GLint maxSize_ = 0;
    GLuint unfilled_ = 0;  // made, its first (whole) pixels not yet given
    std::vector<uint8_t> rows_;  // a region's rows side by side (WebGL 1 has no row length)
};

using GlUploads = frame::UploadCache<GlTextureStore>;

/// Linear or nearest filtering of the bound texture.
void setFiltering(bool smooth);

}  // namespace engine::web
