/*
 * Collects items into shared buffers: add() checks the mesh, flushes if it would not fit, extends
 * the last batch or opens another, then appends world-space vertices and rebased indices. flush()
 * passes all three vectors to the sink and clears them straight after, so the sink must not keep
 * its spans. begin() has to name a sink first, since a flush without one drops what is pending and
 * counts nothing. The caller makes the final flush.
 */
#include "platform/RenderBatcher.hpp"

#include "platform/Log.hpp"

namespace platform {
namespace {

// Adding 0.5 rounds to the nearest step instead of down: 0.5 becomes 128, and 1 stays 255.
uint8_t toByte(float v) { return uint8_t(clamp01(v) * 255.0f + 0.5f); }

// Leaves out opaqueColors and whiteColors, which are results gathered from the vertices and not
// state that separates batches.
bool sameState(const Batch& b, const Batch& next) {
    return b.texture == next.texture && b.blend == next.blend && b.mix == next.mix &&
           b.opaqueTexels == next.opaqueTexels && b.clipped == next.clipped;
}

}  // namespace

RenderBatcher::RenderBatcher() {
    vertices_.reserve(kMaxVertices);
    indices_.reserve(kMaxIndices);
    batches_.reserve(kMaxBatches);
}

void RenderBatcher::add(const DrawItem& item, bool clipped) {
    const Mesh& mesh = *item.mesh;
    const auto& pos = mesh.vertices();
    const auto& tris = mesh.triangles();
    if (pos.empty() || tris.empty()) return;
    // Such a mesh would not fit even into empty buffers, so flushing could not help.
    if (pos.size() > kMaxVertices || tris.size() > kMaxIndices) return;
    for (uint16_t t : tris)
        if (t >= pos.size()) {
            static bool warned = false;
            if (!warned) Log::error("mesh with a triangle index past its vertices skipped");
            warned = true;
            return;
        }

    const Material* mat = item.material;
    const Texture* tex = mat && mat->texture ? mat->texture.get() : nullptr;
    BlendMode mode = mat ? mat->blend : BlendMode::Alpha;
    float mix = mat && mat->hasFloat("_Blend") ? clamp01(mat->getFloat("_Blend")) : 1.0f;

    Batch next{tex, mode, mix, 0, 0, true, mat && mat->opaqueTexels, clipped, true};
    // This must come before the extend test: a flush empties batches_, so the item then opens a
    // new batch at index 0.
    if (vertices_.size() + pos.size() > kMaxVertices || indices_.size() + tris.size() > kMaxIndices) flush();
    bool extend = !batches_.empty() && sameState(batches_.back(), next);
    if (!extend && batches_.size() == kMaxBatches) flush();
    if (!extend) {
        next.firstIndex = uint32_t(indices_.size());
        batches_.push_back(next);
    }

    Color tint = item.tint;
    if (mat) tint = {tint.r * mat->color.r, tint.g * mat->color.g, tint.b * mat->color.b, tint.a * mat->color.a};
    const auto& uvs = mesh.uvs();
    const auto& cols = mesh.colors();
    bool hasUv = uvs.size() == pos.size();
    bool hasCol = cols.size() == pos.size();  // no colours: white
    // Fits 16 bits: the mesh has at least one vertex and the total stays within 65536, so base is
    // at most 65535. With 4 vertices stored, triangle 0, 1, 2 becomes 4, 5, 6.
    auto base = uint16_t(vertices_.size());
    // World position = columns 0..2 scaled by x, y, z plus column 3 (the
    // matrix is affine: nothing projects here). Written out so it inlines.
    const Mat4& m = item.world;
    const uint8_t white[4] = {toByte(tint.r), toByte(tint.g), toByte(tint.b), toByte(tint.a)};
    // An AND of bytes stays 255 only if each of them is 255, so one test after the loop covers the
    // whole mesh.
    uint8_t alphas = hasCol ? 255 : white[3];                                     // AND of every vertex alpha
    uint8_t channels = hasCol ? 255 : white[0] & white[1] & white[2] & white[3];  // AND of every channel
    for (size_t i = 0; i < pos.size(); ++i) {
        const Vec3 p = pos[i];
        Vec3 w(m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
               m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
               m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]);
        Vec2 uv = hasUv ? uvs[i] : Vec2(0, 0);
        if (hasCol) {
            const Color& c = cols[i];
            const uint8_t a = toByte(c.a * tint.a);
            alphas &= a;
            const BatchVertex v{w, uv, toByte(c.r * tint.r), toByte(c.g * tint.g), toByte(c.b * tint.b), a};
            channels &= v.r & v.g & v.b & a;
            vertices_.push_back(v);
        } else {
            vertices_.push_back({w, uv, white[0], white[1], white[2], white[3]});
        }
    }
    for (uint16_t t : tris) indices_.push_back(uint16_t(base + t));
    batches_.back().indexCount += uint32_t(tris.size());
    // The flags are only ever cleared here, so one translucent item marks the whole batch,
    // whatever is appended later.
    if (alphas != 255) batches_.back().opaqueColors = false;
    if (channels != 255) batches_.back().whiteColors = false;
}

void RenderBatcher::flush() {
    if (!batches_.empty() && sink_) {
        sink_->drawBatches(vertices_, indices_, batches_);
        drawCalls_ += int(batches_.size());
        vertexTotal_ += vertices_.size();
    }
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

}  // namespace platform
