#pragma once
// Draws one sprite (a rectangle of a texture) as a quad at its object's
// transform, tinted by `color`. World bounds are measurable while hidden.
#include <memory>
#include <string_view>

#include "platform/Material.hpp"
#include "platform/Mesh.hpp"
#include "platform/Renderer.hpp"

namespace platform {

/// A picture cut from a texture: pixel rectangle (x, y from the bottom-left of
/// the texture), pivot as a fraction of the rectangle, pixels per world unit.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Vec2 rectOrigin{0, 0};
    Vec2 rectSize{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    /// The whole texture loaded by name through Resources (a placeholder when missing);
    /// pixelsPerUnit counts logical pixels of its baked description, whatever its resolution.
    /// Baked textures end where their pictures do: draw a picture by its frame.
    static Sprite load(std::string_view textureName, float pixelsPerUnit = 100);
    /// The whole of an existing texture.
    static Sprite fromTexture(std::shared_ptr<Texture> tex, float pixelsPerUnit = 100);
    bool empty() const { return !texture; }
};

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    /// Sets the picture; an empty sprite draws nothing ("no image").
    void setSprite(Sprite s);
    const Sprite& sprite() const { return sprite_; }
    void clearSprite() { setSprite({}); }

    Color color = Color::white();
    /// Blend mode of the sprite's own material (Alpha by default).
    BlendMode blend() const { return material_->blend; }
    void setBlend(BlendMode m) { material_->blend = m; }
    Material& material() { return *material_; }

    /// Local quad size in world units (rect size / pixels per unit).
    Vec2 size() const;
    Bounds worldBounds() const override;
    void submit(RenderQueue& queue) const override;

private:
    void rebuild();

    Sprite sprite_;
    std::shared_ptr<Material> material_;
    Mesh mesh_;
};

}  // namespace platform
