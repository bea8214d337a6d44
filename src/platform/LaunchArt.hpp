#pragma once
// Which pictures of the texture folder are decoded at launch, and in what
// order. Some backgrounds come in two shapes, "<name>_ipad" for 4:3-like
// screens and "<name>_iphone" for wider ones; the game's screen keeps the
// shape it starts with (other windows are letterboxed), so the other shape's
// pictures are left out: they would only hold memory in the GL driver.
#include <cstdint>
#include <filesystem>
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

/// The files to decode at launch for a game screen of gameW × gameH: the
/// splash's first, then the rest largest first, without the other shape's.
std::vector<std::filesystem::path> launchArtOrder(std::vector<std::pair<std::filesystem::path, std::uintmax_t>> files,
                                                  int gameW, int gameH);

}  // namespace platform
