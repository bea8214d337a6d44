#include "platform/sdl/GlDevice.hpp"

#include <GLES2/gl2.h>

#include <cstring>

#include "platform/Camera.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Texture.hpp"
#include "stb_image_write.h"

namespace platform::sdl {
namespace {

const char* kVertexShader = R"(
attribute vec3 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform mat4 uViewProj;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// Alpha and additive: the tinted texel with its alpha scaled by the material's
// `_Blend` (1 when it has none). Multiply: the destination is multiplied by
// mix(1, texel, texel alpha × `_Blend`), so 0 leaves the picture unchanged.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTex;
uniform float uMix;
uniform float uMultiply;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vec4 c = texture2D(uTex, vUv) * vColor;
    vec4 blended = vec4(c.rgb, c.a * uMix);
    vec4 multiplied = vec4(mix(vec3(1.0), c.rgb, c.a * uMix), 1.0);
    gl_FragColor = mix(blended, multiplied, uMultiply);
})";

GLuint compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::error(std::string("GL shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

void releaseTexture(uint32_t handle) {
    GLuint h = handle;
    glDeleteTextures(1, &h);
}

}  // namespace

GlDevice::~GlDevice() {
    // Textures outlive the context (they are cached by name); stop them from
    // calling GL after this point.
    Texture::setGpuRelease(nullptr);
    if (program_) glDeleteProgram(program_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (white_) glDeleteTextures(1, &white_);
}

bool GlDevice::init() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::error("GL shader program does not link");
        return false;
    }
    locViewProj_ = glGetUniformLocation(program_, "uViewProj");
    locTex_ = glGetUniformLocation(program_, "uTex");
    locMix_ = glGetUniformLocation(program_, "uMix");
    locMultiply_ = glGetUniformLocation(program_, "uMultiply");
    attrPos_ = glGetAttribLocation(program_, "aPos");
    attrUv_ = glGetAttribLocation(program_, "aUv");
    attrColor_ = glGetAttribLocation(program_, "aColor");

    // One buffer pair sized for the batcher's largest flush; each flush overwrites it.
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(RenderBatcher::kMaxVertices * sizeof(BatchVertex)), nullptr, GL_DYNAMIC_DRAW);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(RenderBatcher::kMaxIndices * sizeof(uint16_t)), nullptr,
                 GL_DYNAMIC_DRAW);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    npotRepeat_ = ext && std::strstr(ext, "GL_OES_texture_npot") != nullptr;
    Texture::setGpuRelease(&releaseTexture);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        Log::error("GL set-up failed with error " + std::to_string(e));
        return false;
    }
    return true;
}

void GlDevice::beginFrame(int drawW, int drawH, const Viewport& vp) {
    viewport_ = vp;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawW, drawH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(vp.x, vp.y, vp.width, vp.height);
}

void GlDevice::beginCamera(const Camera& camera, const Mat4& viewProjection) {
    if (camera.clearColor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
        glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    glUseProgram(program_);
    glUniformMatrix4fv(locViewProj_, 1, GL_FALSE, &viewProjection[0][0]);
}

uint32_t GlDevice::textureHandle(const Texture* t) {
    if (!t || t->width <= 0 || t->height <= 0 || t->rgba.size() < size_t(t->width) * size_t(t->height) * 4) return white_;
    if (t->gpuHandle && !t->gpuDirty) return t->gpuHandle;
    if (!t->gpuHandle) {
        GLuint h = 0;
        glGenTextures(1, &h);
        t->gpuHandle = h;
    }
    glBindTexture(GL_TEXTURE_2D, t->gpuHandle);
    t->copyRowsBottomUp(scratch_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GLES 2 repeats only power-of-two textures unless the driver has the NPOT extension.
    bool pot = (t->width & (t->width - 1)) == 0 && (t->height & (t->height - 1)) == 0;
    if (t->repeat && !pot && !npotRepeat_) Log::error("texture " + t->name + " repeats but is not a power of two in size");
    GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t->gpuDirty = false;
    return t->gpuHandle;
}

void GlDevice::drawBatches(std::span<const BatchVertex> vertices, std::span<const uint16_t> indices,
                           std::span<const Batch> batches) {
    glUseProgram(program_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size_bytes()), vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indices.size_bytes()), indices.data());

    const auto stride = GLsizei(sizeof(BatchVertex));
    glEnableVertexAttribArray(GLuint(attrPos_));
    glVertexAttribPointer(GLuint(attrPos_), 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(GLuint(attrUv_));
    glVertexAttribPointer(GLuint(attrUv_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(GLuint(attrColor_));
    glVertexAttribPointer(GLuint(attrColor_), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, r)));
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(locTex_, 0);

    for (const Batch& b : batches) {
        switch (b.blend) {
            case BlendMode::Alpha: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
            case BlendMode::Additive: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
            case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
        }
        glUniform1f(locMix_, b.mix);
        glUniform1f(locMultiply_, b.blend == BlendMode::Multiply ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, textureHandle(b.texture));
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(uintptr_t(b.firstIndex) * sizeof(uint16_t)));
    }
}

bool GlDevice::writeScreenshot(const std::string& file, std::string& error) {
    const int w = viewport_.width, h = viewport_.height;
    if (w <= 0 || h <= 0) {
        error = "the window has no drawable area";
        return false;
    }
    const size_t row = size_t(w) * 4;
    scratch_.resize(row * size_t(h) * 2);
    uint8_t* bottomUp = scratch_.data();
    uint8_t* topDown = bottomUp + row * size_t(h);
    glReadPixels(viewport_.x, viewport_.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp);
    if (glGetError() != GL_NO_ERROR) {
        error = "the frame could not be read back";
        return false;
    }
    for (int y = 0; y < h; ++y) std::memcpy(topDown + size_t(y) * row, bottomUp + size_t(h - 1 - y) * row, row);
    for (size_t i = 3; i < row * size_t(h); i += 4) topDown[i] = 255;  // the frame is opaque
    // Encoded in memory and written with checks: stb's own file writer does not
    // notice a short write (a full disk).
    std::string png;
    auto append = [](void* to, void* data, int size) { static_cast<std::string*>(to)->append(static_cast<char*>(data), size_t(size)); };
    if (!stbi_write_png_to_func(append, &png, w, h, 4, topDown, int(row))) {
        error = "the frame could not be encoded as PNG";
        return false;
    }
    return writeWholeFile(file, png, error);
}

}  // namespace platform::sdl
