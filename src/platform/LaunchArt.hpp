#pragma once
// Which pictures of the texture folder are decoded at launch, and in what
// order. Some backgrounds come in two shapes, "<name>_ipad" for 4:3-like
// screens and "<name>_iphone" for wider ones; the game's screen keeps the
// shape it starts with (other windows are letterboxed), so the other shape's
// pictures are left out: they would only hold memory in the GL driver. The
// game says what its first screen draws (decoded first, and the first scene
// switch waits only for that) and what no screen near the start draws (left
// for the screen flow to ask for later).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// Game screens narrower than this (width / height) use the tablet pictures.
inline constexpr float kTabletMaxAspect = 1.4f;

/// True when a game screen of gameW × gameH has the tablet shape.
bool tabletShape(int gameW, int gameH);

/// True when a texture named `stem` is drawn only on screens of the other
/// shape than a game screen of gameW × gameH shows.
bool artOfOtherShape(std::string_view stem, int gameW, int gameH);

/// What the game's first screen needs, by texture name; set before the window opens.
struct LaunchArtPlan {
    /// Drawn in the first screen's first frames: decoded right after the
    /// splash's, and the first scene switch waits for them (for every picture
    /// decoded at launch when empty).
    std::vector<std::string> first;
    /// Drawn by no screen near the start: not decoded at launch.
    std::vector<std::string> deferred;
};
void setLaunchArtPlan(LaunchArtPlan plan);
const LaunchArtPlan& launchArtPlan();

/// The files to decode at launch for a game screen of gameW × gameH: the
/// splash's first, then the plan's first pictures, then the rest, each group
/// largest first; without the other shape's and the deferred ones.
std::vector<std::filesystem::path> launchArtOrder(std::vector<std::pair<std::filesystem::path, std::uintmax_t>> files,
                                                  int gameW, int gameH, const LaunchArtPlan& plan = {});
/// The names a scene switch waits for: the splash's and the plan's first ones
/// among `order`, or all of it when the plan names none.
std::vector<std::string> launchWaitNames(const std::vector<std::filesystem::path>& order, const LaunchArtPlan& plan);

}  // namespace platform
