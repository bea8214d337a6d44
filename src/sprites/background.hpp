#pragma once
// The far backdrop: one quad at its own depth behind the course, sized to the
// camera's view at that depth every late step, whose repeating texture scrolls
// with the camera (a slower parallax the further away the quad is).
#include <array>
#include <memory>

#include "course/courseLinks.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {
class Mesh;
}

namespace game {

class hills;

class background : public platform::Component {
public:
    std::shared_ptr<platform::Mesh> mesh;
    std::array<platform::Vec2, 4> uv{};
    std::array<platform::Vec3, 4> vertices{};
    const course::courseCamera* cameraFollow = nullptr;  ///< the game camera's view
    const hills* hillRow = nullptr;                      ///< the sky ends where they hide it
    float ratio = 1;                                     ///< screen width / height
    float leftU = 0, rightU = 0, botV = 0, topV = 0;
    float uvScaleFactorU = 1, uvScaleFactorV = 1;  ///< texture repeats per world unit
    float startZ = 0;                              ///< its depth

    /// Sizes the quad to the view at its depth and moves the texture window.
    void lateUpdate() override;

protected:
    void awake() override;
    void start() override;
};

}  // namespace game
