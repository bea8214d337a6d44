#pragma once
// The logic part of the engine sandbox: objects that exercise the scene model
// every frame without drawing anything themselves, so benchmarks and the
// headless trace have steady work to measure:
//  - a ring of "core.spinner" objects under "core.ring", turning and bobbing on
//    a repeating curve;
//  - "core.follower", which moves to the current touch (pixels to world units)
//    and pauses or resumes the spinners on the back key;
//  - "core.blinker", a timed routine that re-arms itself at random intervals.
namespace platform {
class Scene;
}

namespace scene {

inline constexpr int kSandboxSpinnerCount = 8;

void addSandboxCore(platform::Scene& scene);

}  // namespace scene
