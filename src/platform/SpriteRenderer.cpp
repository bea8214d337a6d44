/*
 * Turns a sprite into a textured quad and hands it to the render queue. Setting a sprite stores
 * it, points the renderer's own material at its texture and rebuilds the quad's corners; submit
 * then only fills in a draw item from that state and the current transform.
 */
#include "platform/SpriteRenderer.hpp"

#include "platform/GameObject.hpp"
#include "platform/RenderQueue.hpp"
#include "platform/Resources.hpp"

namespace platform {

// With 2 texture pixels to a logical one, 100 becomes 200 pixels per unit, so a 400-pixel texture
// spans 2 units, the same as a 200-pixel one at scale 1.
Sprite Sprite::load(std::string_view textureName, float pixelsPerUnit) {
    // The baked description says how many texture pixels make one logical pixel.
    return fromTexture(Resources::texture(textureName), pixelsPerUnit * float(Resources::textureScale(textureName)));
}

Sprite Sprite::fromTexture(std::shared_ptr<Texture> tex, float pixelsPerUnit) {
    Sprite s;
    if (tex) s.rectSize = {float(tex->width), float(tex->height)};
    s.texture = std::move(tex);
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

SpriteRenderer::SpriteRenderer() : material_(std::make_shared<Material>()) {
    // Corner order 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
    const uint16_t tris[] = {0, 2, 1, 2, 3, 1};
    mesh_.setTriangles(tris);
    rebuild();
}

void SpriteRenderer::setSprite(Sprite s) {
    sprite_ = std::move(s);
    material_->texture = sprite_.texture;
    rebuild();
}

Vec2 SpriteRenderer::size() const {
    // Guards the division; the quad then shrinks to a point.
    if (sprite_.empty() || sprite_.pixelsPerUnit <= 0) return {0, 0};
    return sprite_.rectSize / sprite_.pixelsPerUnit;
}

void SpriteRenderer::rebuild() {
    Vec2 sz = size();
    // The pivot lands on the local origin: a 2 × 1 quad with pivot (0.5, 0.5) runs from (-1, -0.5)
    // to (1, 0.5).
    Vec2 lo = -sprite_.pivot * sz, hi = lo + sz;
    const Vec3 pos[] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}};
    Vec2 u0{0, 0}, u1{1, 1};
    if (sprite_.texture && sprite_.texture->width > 0 && sprite_.texture->height > 0) {
        Vec2 texSize(float(sprite_.texture->width), float(sprite_.texture->height));
        // Pixels to texture fractions: a rectangle 128 wide starting at 64 in a 256-wide texture
        // covers u 0.25 to 0.75.
        u0 = sprite_.rectOrigin / texSize;
        u1 = (sprite_.rectOrigin + sprite_.rectSize) / texSize;
    }
    const Vec2 uv[] = {{u0.x, u0.y}, {u1.x, u0.y}, {u0.x, u1.y}, {u1.x, u1.y}};
    mesh_.setVertices(pos);
    mesh_.setUVs(uv);
}

Bounds SpriteRenderer::worldBounds() const {
    if (sprite_.empty()) return {transform().position(), {0, 0, 0}};
    return transformBounds(mesh_.bounds(), transform().localToWorld());
}

void SpriteRenderer::submit(RenderQueue& queue) const {
    if (sprite_.empty()) return;
    DrawItem item;
    // The item holds plain pointers to this renderer's mesh and material, so the renderer must
    // outlive the queue's use of it.
    item.mesh = &mesh_;
    item.material = material_.get();
    item.world = transform().localToWorld();
    item.tint = color;
    item.drawOrder = drawOrder();
    item.sceneIndex = gameObject().sceneIndex();
    queue.add(item);
}

}  // namespace platform
