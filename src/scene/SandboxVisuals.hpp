#pragma once
// The drawing part of the engine sandbox: a vertex-coloured backdrop mesh,
// four sprites cut from a small atlas made in code, a spinning star mesh (all
// seen by the perspective camera "camera"), and on a second, orthographic
// camera a title with its shadow, a live draw-call counter and darkening
// strips. A screenshot of it shows every piece of the drawing path at work;
// the visual test finds the objects below by name to know where to look.
namespace platform {
class Scene;
}

namespace scene {

/// Layer of the orthographic overlay; the perspective camera leaves it out.
constexpr int kSandboxHudLayer = 5;

/// Object names, each holding one renderer.
inline constexpr const char* kSandboxSpriteNames[4] = {"visual.red", "visual.green", "visual.blue", "visual.yellow"};
inline constexpr const char* kSandboxTitleName = "visual.title";
inline constexpr const char* kSandboxBackdropName = "visual.backdrop";
/// Darkening strips: `_Blend` 0.5 (left half) and 0 (right half).
inline constexpr const char* kSandboxShadeHalfName = "visual.shadeHalf";
inline constexpr const char* kSandboxShadeNoneName = "visual.shadeNone";

/// Adds the drawing objects; needs the scene's perspective camera object "camera".
void addSandboxVisuals(platform::Scene& scene);

}  // namespace scene
