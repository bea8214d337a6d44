#pragma once
// What a mesh is drawn with: texture, blend mode, tint and named float
// parameters. `_Blend` darkens the picture towards black (0 leaves it unchanged).
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Math.hpp"
#include "platform/Texture.hpp"

namespace platform {

enum class BlendMode { Alpha, Multiply, Additive };

class Material {
public:
    Material() = default;
    Material(std::shared_ptr<Texture> tex, BlendMode mode = BlendMode::Alpha) : texture(std::move(tex)), blend(mode) {}

    std::shared_ptr<Texture> texture;
    BlendMode blend = BlendMode::Alpha;
    Color color = Color::white();
    std::string name;
    /// Set by a builder whose meshes show only fully opaque texels of a texture
    /// that has transparent ones elsewhere: drawn without blending, like an opaque texture.
    bool opaqueTexels = false;

    void setFloat(std::string_view key, float v);
    float getFloat(std::string_view key, float fallback = 0) const;
    bool hasFloat(std::string_view key) const;

private:
    struct Param {
        std::string key;
        float value = 0;
    };
    std::array<Param, 4> params_{};
    int paramCount_ = 0;
};

}  // namespace platform
