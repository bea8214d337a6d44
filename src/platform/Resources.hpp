#pragma once
// Resources by name from the baked asset folder:
//   text/NAME.txt | text/NAME.json | text/NAME   text resources
//   textures/NAME.png                            textures
//   sounds/NAME.wav, NAME.ogg                    sound files (effects; music and loops)
//   clips/NAME.json                              clip libraries
//   fonts/                                       the glyph atlas
// A missing text logs an error and returns nullopt; a missing texture logs and
// returns a visible magenta-checker placeholder.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Texture.hpp"

namespace platform {

class Resources {
public:
    static void setAssetDir(std::filesystem::path dir);
    static const std::filesystem::path& assetDir();
    /// Looks for the asset folder next to the executable, in ../share/ball/assets,
    /// and in the working directory; returns false when none holds assets.
    static bool locateAssetDir(const char* argv0);
    /// Whether a folder holds baked assets (a text/ folder with something in it).
    static bool holdsAssets(const std::filesystem::path& dir);

    static std::optional<std::string> text(std::string_view name);
    static std::shared_ptr<Texture> texture(std::string_view name);
    /// The texture of that name if something has loaded it; never reads a file.
    static Texture* findTexture(std::string_view name);
    /// Texture pixels per logical pixel of a baked texture: its description's
    /// "meta" / "scale" (text/NAME.json), 1 when it has none.
    static int textureScale(std::string_view name);
    static std::filesystem::path soundPath(std::string_view clipName);
    static std::filesystem::path path(std::string_view relative);

    /// Registers an in-memory text resource that overrides the folder (tests, --levels).
    static void overrideText(std::string name, std::string content);
    static void clearOverrides();
    /// Forgets cached textures (tests, scene reloads).
    static void clearCache();
};

/// An 8x8 magenta checker texture that shows where an image is missing.
std::shared_ptr<Texture> placeholderTexture(std::string_view name);

/// Reads a whole file; nullopt when it cannot be opened.
std::optional<std::string> readFile(const std::filesystem::path& p);
/// Writes `bytes` as the whole of a file (created or truncated). False with
/// `error` set ("cannot write FILE: reason") when any of it could not be written.
bool writeWholeFile(const std::filesystem::path& p, std::string_view bytes, std::string& error);

}  // namespace platform
