/*
 * Draws batched triangles with OpenGL ES 2 through three small shader programs and uploads
 * textures when a batch first needs them. init has to succeed first; then beginFrame, beginCamera
 * and drawBatches run in that order, as each leaves state the next one reads. Members mirror the
 * GL state (program, bound texture, blending, scissor) so that unchanged state is not sent again,
 * so code that changes that state has to update the mirror too. Handles for file art come from
 * residency_, while pixels made in code are uploaded here.
 */
#include "platform/sdl/GlDevice.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Camera.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Texture.hpp"
#include "platform/TextureDecoder.hpp"
#include "stb_image_write.h"

namespace platform::sdl {
namespace {

// Texture rows are uploaded top row first, so v is flipped here: v = 0 samples
// the bottom of the image.
const char* kVertexShader = R"(
attribute vec3 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform mat4 uViewProj;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// White vertices at full strength (most of the picture): the texel as it is,
// without the colour varying.
const char* kPlainVertexShader = R"(
attribute vec3 aPos;
attribute vec2 aUv;
uniform mat4 uViewProj;
varying vec2 vUv;
void main() {
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// Reads neither colour nor uMix, so drawBatches may use it only where both would multiply by 1.
const char* kPlainShader = R"(
precision mediump float;
uniform sampler2D uTex;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(uTex, vUv);
})";

// Alpha and additive: the tinted texel with its alpha scaled by the material's
// `_Blend` (1 when it has none).
const char* kBlendShader = R"(
precision mediump float;
uniform sampler2D uTex;
uniform float uMix;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vec4 c = texture2D(uTex, vUv) * vColor;
    gl_FragColor = vec4(c.rgb, c.a * uMix);
})";

// Multiply: the destination is multiplied by mix(1, texel, texel alpha ×
// `_Blend`), so 0 leaves the picture unchanged.
const char* kMultiplyShader = R"(
precision mediump float;
uniform sampler2D uTex;
uniform float uMix;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vec4 c = texture2D(uTex, vUv) * vColor;
    gl_FragColor = vec4(mix(vec3(1.0), c.rgb, c.a * uMix), 1.0);
})";

// Attribute slots shared by both programs, so the vertex layout is set once.
constexpr GLuint kPos = 0, kUv = 1, kColor = 2;

// Returns 0 when compilation fails, after logging the driver's message and deleting the shader
// object; link tests for that 0.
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
    for (Program* p : {&plain_, &blend_, &multiply_})
        if (p->id) glDeleteProgram(p->id);
    residency_.dropUploaded();
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (white_) glDeleteTextures(1, &white_);
}

// Builds one program and leaves it in use, which init relies on when it sets program_. False means
// a shader did not compile or the program did not link, and the log says which.
bool GlDevice::link(Program& p, const char* fragmentSource, const char* vertexSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) return false;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    // The plain program has no aColor; binding a name that is not there is allowed.
    glBindAttribLocation(p.id, kPos, "aPos");
    glBindAttribLocation(p.id, kUv, "aUv");
    glBindAttribLocation(p.id, kColor, "aColor");
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::error("GL shader program does not link");
        return false;
    }
    p.locViewProj = glGetUniformLocation(p.id, "uViewProj");
    p.locTex = glGetUniformLocation(p.id, "uTex");
    p.locMix = glGetUniformLocation(p.id, "uMix");
    glUseProgram(p.id);
    // Uniforms go to the program in use, so glUseProgram comes first. The sampler keeps unit 0
    // from here on and need not be set again.
    glUniform1i(p.locTex, 0);
    return true;
}

bool GlDevice::init() {
    if (!link(plain_, kPlainShader, kPlainVertexShader) || !link(blend_, kBlendShader, kVertexShader) ||
        !link(multiply_, kMultiplyShader, kVertexShader))
        return false;
    program_ = multiply_.id;

    // One buffer pair sized for the batcher's largest flush; each flush overwrites
    // it. Both stay bound and the vertex layout never changes.
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(RenderBatcher::kMaxVertices * sizeof(BatchVertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(RenderBatcher::kMaxIndices * sizeof(uint16_t)), nullptr,
                 GL_DYNAMIC_DRAW);
    const auto stride = GLsizei(sizeof(BatchVertex));
    glEnableVertexAttribArray(kPos);
    glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, r)));

    // One white texel serves where there is no texture, so untextured batches keep their vertex
    // colour under the same shaders.
    const uint8_t white[4] = {255, 255, 255, 255};
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &white_);
    bindTexture(white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // No mipmaps exist, and GL's default minifying filter needs them, so the filter has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    npotRepeat_ = ext && std::strstr(ext, "GL_OES_texture_npot") != nullptr;
    Texture::setGpuRelease(&releaseTexture);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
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
    // glClear obeys the scissor box but not the viewport, so the test goes off to blacken the
    // whole drawable, bars around the viewport included.
    glDisable(GL_SCISSOR_TEST);
    scissoring_ = false;
    glViewport(0, 0, drawW, drawH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(vp.x, vp.y, vp.width, vp.height);
}

void GlDevice::beginCamera(const Camera& camera, const Mat4& viewProjection) {
    if (scissoring_) {  // the box is set again for this camera's first clipped batch
        glDisable(GL_SCISSOR_TEST);
        scissoring_ = false;
    }
    if (camera.clearColor) {
        // The scissor confines the clear to the viewport; without it the background would also
        // fill the area outside.
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
        glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    // Rounded inwards: a pixel left out lies wholly under the cover.
    const EdgeCover& c = camera.edgeCover;
    const float w = float(viewport_.width), h = float(viewport_.height);
    // With a width of 750, lo.x 0.01 gives 7.5, rounded up to 8, and hi.x 0.99 gives 742.5,
    // rounded down to 742: the box is 734 wide. Bounds that cross are held at 0, as glScissor
    // rejects negative sizes.
    const int x0 = int(std::ceil(c.lo.x * w)), y0 = int(std::ceil(c.lo.y * h));
    const int x1 = int(std::floor(c.hi.x * w)), y1 = int(std::floor(c.hi.y * h));
    cover_[0] = viewport_.x + x0;
    cover_[1] = viewport_.y + y0;
    cover_[2] = std::max(0, x1 - x0);
    cover_[3] = std::max(0, y1 - y0);
    // Each program takes the matrix the first time it draws for this camera.
    viewProj_ = viewProjection;
    ++cameraSerial_;
}

// Makes p current and brings its matrix up to date. Uniforms are stored per program, so comparing
// serials lets a program that sat out some cameras catch up when it next draws. The switch must
// precede the matrix upload, which goes to the current program.
void GlDevice::use(Program& p) {
    if (program_ != p.id) {
        glUseProgram(p.id);
        program_ = p.id;
    }
    if (p.cameraSerial != cameraSerial_) {
        glUniformMatrix4fv(p.locViewProj, 1, GL_FALSE, &viewProj_[0][0]);
        p.cameraSerial = cameraSerial_;
    }
}

void GlDevice::bindTexture(uint32_t handle) {
    if (boundTexture_ == handle) return;
    glBindTexture(GL_TEXTURE_2D, handle);
    boundTexture_ = handle;
}

uint32_t GlDevice::upload(const DecodedImage& img) {
    GLuint h = 0;
    glGenTextures(1, &h);
    bindTexture(h);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return h;
}

void GlDevice::destroy(uint32_t handle) {
    // GL drops the binding of a deleted texture and may hand out its number again; a stale mirror
    // would then make bindTexture skip a bind that is needed.
    if (boundTexture_ == handle) boundTexture_ = 0;
    releaseTexture(handle);
}

// Finds the GL texture for t, uploading on first use or when gpuDirty is set. Pixels held in rgba
// win over the source file; with neither, or with an empty size or a file that cannot be decoded,
// the white texel is returned. The upload paths leave the texture bound, since the wrap settings
// at the end apply to whatever is bound.
uint32_t GlDevice::textureHandle(const Texture* t) {
    if (!t || t->width <= 0 || t->height <= 0) return white_;
    if (t->gpuHandle && !t->gpuDirty) return t->gpuHandle;
    // A 64 x 32 texture needs 8192 bytes; fewer count as no pixels, so the upload never reads past
    // the buffer.
    const bool ownPixels = t->rgba.size() >= size_t(t->width) * size_t(t->height) * 4;
    if (!ownPixels && t->source.empty()) return white_;
    if (ownPixels) {
        if (t->gpuHandle) {
            destroy(t->gpuHandle);
            t->gpuHandle = 0;
        }
        // Pixels made in code stay with the texture (they may change and upload again).
        GLuint h = 0;
        glGenTextures(1, &h);
        bindTexture(h);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        t->gpuHandle = h;
        bool opaque = true;
        for (size_t i = 3; i < t->rgba.size() && opaque; i += 4) opaque = t->rgba[i] == 255;
        t->opaque = opaque;
    } else {
        t->gpuHandle = residency_.resolve(*t);
        if (!t->gpuHandle) {
            t->gpuDirty = false;
            return white_;
        }
        // An image uploaded ahead need not be the one bound now, and the wrap calls below must
        // reach it.
        bindTexture(t->gpuHandle);
    }  // the decoded pixels are freed here: the driver holds the only copy
    // GLES 2 repeats only power-of-two textures unless the driver has the NPOT extension.
    bool pot = (t->width & (t->width - 1)) == 0 && (t->height & (t->height - 1)) == 0;
    if (t->repeat && !pot && !npotRepeat_)
        Log::error("texture " + t->name + " repeats but is not a power of two in size");
    GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t->gpuDirty = false;
    return t->gpuHandle;
}

void GlDevice::drawBatches(std::span<const BatchVertex> vertices, std::span<const uint16_t> indices,
                           std::span<const Batch> batches) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size_bytes()), vertices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indices.size_bytes()), indices.data());

    for (const Batch& b : batches) {
        // It can also set the texture's opaque flag, which the blending choice below reads.
        const GLuint tex = textureHandle(b.texture);  // may upload: before the state below
        const bool multiply = b.blend == BlendMode::Multiply;
        // White at a mix of 1 leaves the texel as it is; a mix of 0.5 needs blend_ to scale the
        // alpha.
        const bool plain = !multiply && b.whiteColors && b.mix >= 1;
        Program& p = multiply ? multiply_ : plain ? plain_ : blend_;
        use(p);
        // Each program remembers the mix it was last given, as its uniform outlives a switch to
        // another program.
        if (!plain && p.mix != b.mix) {
            glUniform1f(p.locMix, b.mix);
            p.mix = b.mix;
        }
        const int blendOn = b.drawsUnblended(b.texture ? b.texture->opaque : tex == white_) ? 0 : 1;
        if (blending_ != blendOn) {
            if (blendOn)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            blending_ = blendOn;
        }
        if (blendOn && blendFunc_ != int(b.blend)) {
            switch (b.blend) {
                case BlendMode::Alpha:
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    break;
                case BlendMode::Additive:
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                    break;
                case BlendMode::Multiply:
                    // The shader has already mixed the source towards 1: texel 0.5 at strength 0.5
                    // gives 0.75, turning a destination of 0.8 into 0.6.
                    glBlendFunc(GL_DST_COLOR, GL_ZERO);
                    break;
            }
            blendFunc_ = int(b.blend);
        }
        // The box is fixed for one camera, so it is sent only when clipping switches on.
        if (b.clipped != scissoring_) {
            if (b.clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(cover_[0], cover_[1], cover_[2], cover_[3]);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            scissoring_ = b.clipped;
        }
        bindTexture(tex);
        // The last argument is a byte offset into the bound index buffer: firstIndex 6 means 12.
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
    std::vector<uint8_t> rows(row * size_t(h) * 2);  // only while writing the file
    uint8_t* bottomUp = rows.data();
    uint8_t* topDown = bottomUp + row * size_t(h);
    glReadPixels(viewport_.x, viewport_.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp);
    if (glGetError() != GL_NO_ERROR) {
        error = "the frame could not be read back";
        return false;
    }
    // GL returns the bottom row first and PNG starts at the top: with h = 3, row 0 comes from row
    // 2.
    for (int y = 0; y < h; ++y) std::memcpy(topDown + size_t(y) * row, bottomUp + size_t(h - 1 - y) * row, row);
    for (size_t i = 3; i < row * size_t(h); i += 4) topDown[i] = 255;  // the frame is opaque
    // Encoded in memory and written with checks: stb's own file writer does not
    // notice a short write (a full disk).
    std::string png;
    // Captures nothing, so that it converts to the C callback stb expects; png arrives through the
    // first argument, and each piece is appended in the order received.
    auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 4, topDown, int(row))) {
        error = "the frame could not be encoded as PNG";
        return false;
    }
    return writeWholeFile(file, png, error);
}

}  // namespace platform::sdl
