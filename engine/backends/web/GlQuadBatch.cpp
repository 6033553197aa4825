/*
 * Gathers quads as vertices on the CPU and draws them in few calls. init() builds the program and
 * a fixed index buffer and leaves program, buffers and attribute layout bound, which flush()
 * relies on. target() sets the mapping from pixels to clip space, add() appends quads and groups
 * neighbours with the same texture into runs, and flush() uploads the vertices and draws run by
 * run. The mapping counts at the time of flush(), not of add(), so flush before changing it.
 */
#include "GlQuadBatch.h"

#include <string>

#include "engine/Log.h"

namespace engine::web {

namespace {

const char* const kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform vec4 view;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_Position = vec4(position * view.xy + view.zw, 0.0, 1.0);
    vUv = uv;
    vColor = color;
}
)";

// High precision where there is any: texture coordinates of a large picture need it.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(picture, vUv) * vColor;
}
)";

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        logError(std::string("WebGL shader: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool GlQuadBatch::init() {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Locations take effect at linking, so they are bound before it; the attribute pointers below
    // use the same numbers.
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "uv");
    glBindAttribLocation(program_, 2, "color");
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        logError("WebGL program does not link");
        return false;
    }
    glUseProgram(program_);
    view_ = glGetUniformLocation(program_, "view");
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);

    // Every quad is two triangles split along the bottom-right/top-left diagonal, as SDL's.
    std::vector<uint16_t> indices(size_t(kMaxQuads) * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        int k = 0;
        // Quad 1 gets 4, 5, 7 and 5, 6, 7. The last quad, 16383, ends at 65535, the largest 16-bit
        // index.
        for (int corner : {0, 1, 3, 1, 2, 3}) indices[size_t(q) * 6 + size_t(k++)] = uint16_t(q * 4 + corner);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    // Normalized, so a byte of 255 reaches the shader as 1.0 and leaves the picture's colour
    // unchanged.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glActiveTexture(GL_TEXTURE0);
    // SDL_BLENDMODE_BLEND: colour over by the source's alpha, alpha added under it.
    glEnable(GL_BLEND);
    // A half-transparent quad over an opaque pixel gives alpha 0.5 + 1 * 0.5 = 1, so the target
    // stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A new program's uniforms are zero. Values kept from a lost context could match the next
    // target() and leave view unset.
    viewValues_[0] = viewValues_[1] = viewValues_[2] = viewValues_[3] = 0;
    return true;
}

void GlQuadBatch::forget() {
    // Nothing is deleted, as the names went with the context; program_ 0 makes flush() draw
    // nothing.
    program_ = vertexBuffer_ = indexBuffer_ = 0;
    view_ = -1;
    vertices_.clear();
    runs_.clear();
}

void GlQuadBatch::target(int w, int h, bool topRowFirst) {
    // On an 800x600 canvas, y 0 lands at clip 1 and y 600 at -2 / 600 * 600 + 1 = -1; with
    // topRowFirst they land at -1 and 1.
    const float values[4] = {2.f / float(w), (topRowFirst ? 2.f : -2.f) / float(h), -1.f, topRowFirst ? -1.f : 1.f};
    bool same = true;
    for (int i = 0; i < 4; ++i) same = same && values[i] == viewValues_[i];
    if (same) return;
    for (int i = 0; i < 4; ++i) viewValues_[i] = values[i];
    glUniform4fv(view_, 1, viewValues_);
}

void GlQuadBatch::add(GLuint texture, const frame::OutputQuad& quad) {
    if (int(vertices_.size()) / 4 >= kMaxQuads) flush();
    const int index = int(vertices_.size()) / 4;
    // Textures A, A, B, A make three runs, not two: moving the last quad forward could change what
    // covers what.
    if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, index, 0});
    ++runs_.back().quads;
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({quad.corners[i].x, quad.corners[i].y, quad.uv[i].x, quad.uv[i].y,
                             quad.color.r, quad.color.g, quad.color.b, quad.color.a});
    }
}

void GlQuadBatch::flush() {
    if (!vertices_.empty() && program_) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
        for (const Run& run : runs_) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            // The offset is in bytes: a run from quad 3 starts at 3 * 6 * 2 = 36.
            glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(uintptr_t(run.firstQuad) * 6 * sizeof(uint16_t)));
        }
    }
    vertices_.clear();
    runs_.clear();
}

}  // namespace engine::web
