#pragma once
// The pictures only some screens draw, by texture name, for the video
// device's residency hints: art the screens up cannot draw is freed on the
// device and asked for again before a screen that draws it can come. Every
// picture not listed here is drawn in play and stays on the device.
#include <string_view>

namespace game::screenArt {

/// The title screen with its credits panel (both screen shapes' backgrounds).
inline constexpr std::string_view kTitle[] = {"main_bg_iphone", "main_bg_ipad", "menus_json", "credits_json"};
/// The store and the score menu, reached from the title screen and the game-over screen.
inline constexpr std::string_view kStoreAndScores[] = {"store_bg_iphone",  "store_bg_ipad",  "store_json",
                                                       "scores_bg_iphone", "scores_bg_ipad", "scores_json"};
/// The help screen: before the first run and from the pause.
inline constexpr std::string_view kHelp[] = {"instructions_json"};
/// The splash: never drawn again once the main scene is up.
inline constexpr std::string_view kSplash[] = {"splash_title"};

}  // namespace game::screenArt
