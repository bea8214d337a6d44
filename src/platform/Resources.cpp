/*
 * Finds and loads assets by name through static functions that share three globals: the asset
 * folder, the text overrides and the texture cache. text() looks in the overrides and then reads
 * the disk on each call, whereas texture() reads a file once and afterwards answers from the
 * cache. The folder should be set before the first texture is requested, because changing it does
 * not empty the cache.
 */
#include "platform/Resources.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.hpp"
#include "platform/SoundFile.hpp"

namespace platform {
namespace {
std::filesystem::path gDir = "assets";
// std::less<> lets find() take a string_view without building a string for each lookup.
std::map<std::string, std::string, std::less<>> gOverrides;
std::map<std::string, std::shared_ptr<Texture>, std::less<>> gTextures;
}  // namespace

std::shared_ptr<Texture> placeholderTexture(std::string_view name) {
    auto t = std::make_shared<Texture>();
    t->name = std::string(name);
    t->width = t->height = 8;
    t->placeholder = true;
    t->rgba.resize(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Halving the coordinates makes squares of 2x2 pixels: (0,0) and (1,1) are magenta,
            // (2,0) is dark.
            bool on = ((x / 2) + (y / 2)) % 2 == 0;
            uint8_t* p = &t->rgba[size_t(y * 8 + x) * 4];
            p[0] = on ? 255 : 40;
            p[1] = on ? 0 : 40;
            p[2] = on ? 255 : 40;
            p[3] = 255;
        }
    return t;
}

std::optional<std::string> readFile(const std::filesystem::path& p) {
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) return std::nullopt;  // a stream would read it as empty
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string, not nullopt.
    return ss.str();
}

bool writeWholeFile(const std::filesystem::path& p, std::string_view bytes, std::string& error) {
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) {
        error = "cannot write " + p.string() + ": " + std::strerror(errno);
        return false;
    }
    // The data only counts as written once the close has flushed it.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Saved at once because fclose may change errno; the close error is taken only if the write
    // itself succeeded, so the first failure is the one reported.
    int e = ok ? 0 : errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (!ok) error = "cannot write " + p.string() + " completely: " + std::strerror(e ? e : EIO);
    return ok;
}

void Resources::setAssetDir(std::filesystem::path dir) { gDir = std::move(dir); }
const std::filesystem::path& Resources::assetDir() { return gDir; }

bool Resources::holdsAssets(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir / "text", ec) && !std::filesystem::is_empty(dir / "text", ec);
}

// The candidates are tried in order and the first that holds assets wins. When none does, gDir
// keeps its former value.
bool Resources::locateAssetDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    fs::path candidates[] = {exe.parent_path() / "assets", exe.parent_path() / "../share/ball/assets",
                             fs::current_path(ec) / "assets"};
    for (const auto& c : candidates)
        if (holdsAssets(c)) {
            gDir = c;
            return true;
        }
    return false;
}

std::filesystem::path Resources::path(std::string_view relative) { return gDir / std::string(relative); }

std::optional<std::string> Resources::text(std::string_view name) {
    if (auto it = gOverrides.find(name); it != gOverrides.end()) return it->second;
    // The order decides when several files share a name: .txt wins over .json. The empty extension
    // comes last and serves names that carry their own, so "a.json" tries a.json.txt, a.json.json
    // and then a.json.
    for (const char* ext : {".txt", ".json", ""}) {
        auto p = gDir / "text" / (std::string(name) + ext);
        if (auto s = readFile(p)) return s;
    }
    Log::error("text resource " + std::string(name) + " does not exist");
    return std::nullopt;
}

std::shared_ptr<Texture> Resources::texture(std::string_view name) {
    if (auto it = gTextures.find(name); it != gTextures.end()) return it->second;
    auto p = gDir / "textures" / (std::string(name) + ".png");
    // Only the size is read here; the pixels are decoded when the texture is uploaded.
    std::shared_ptr<Texture> t = Texture::fromFile(p, std::string(name));
    if (!t) {
        std::error_code ec;
        if (std::filesystem::exists(p, ec))
            Log::error("texture " + std::string(name) + " is damaged or not a PNG (" + p.string() + ")");
        else
            Log::error("texture " + std::string(name) + " does not exist (" + p.string() + ")");
        t = placeholderTexture(name);
    }
    // The placeholder is cached as well, so a missing image is logged once and not on each
    // request, and a file added later is seen only after clearCache().
    gTextures.emplace(std::string(name), t);
    return t;
}

// The pointer does not own the texture; it stays valid only while the cache or another shared_ptr
// holds it.
Texture* Resources::findTexture(std::string_view name) {
    auto it = gTextures.find(name);
    return it == gTextures.end() ? nullptr : it->second.get();
}

// Reads the description from the folder on each call and ignores text overrides. A missing file,
// broken JSON or a scale that is not an integer (2.0 included) gives 1, without logging.
int Resources::textureScale(std::string_view name) {
    auto text = readFile(gDir / "text" / (std::string(name) + ".json"));
    if (!text) return 1;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 1;
    auto meta = doc.find("meta");
    if (meta == doc.end() || !meta->is_object()) return 1;
    auto scale = meta->find("scale");
    if (scale == meta->end() || !scale->is_number_integer()) return 1;
    // Zero and negative scales are raised to 1, so callers can divide by the result.
    return std::max(1, scale->get<int>());
}

std::filesystem::path Resources::soundPath(std::string_view clipName) { return soundFileIn(gDir / "sounds", clipName); }

void Resources::overrideText(std::string name, std::string content) {
    gOverrides[std::move(name)] = std::move(content);
}
void Resources::clearOverrides() { gOverrides.clear(); }
// Textures still held elsewhere live on, but the next texture() call loads a separate object.
void Resources::clearCache() { gTextures.clear(); }

}  // namespace platform
