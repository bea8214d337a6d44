/*
 * Loads a clip list, adds clips for atlas images whose pattern no listed clip has, and builds the
 * definitions of them all. The order is load, then createDefs, which selects the atlas, generates
 * clips from its image names when asked, and lets each clip build its definitions. A new list
 * clears the built flag and the cached material, so both are made again on next use. Clip ids are
 * positions in the list, so generated clips are appended and listed ones keep their ids.
 */
#include "sprites/movieLibrary.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "sprites/clipListReader.hpp"

namespace game {
namespace {

// An image name split into its base and its trailing decimal number.
struct numberedName {
    // Points into the name that was split, so that string must outlive this value.
    std::string_view base;
    std::optional<int32_t> number;
};

numberedName splitTrailingNumber(std::string_view name) {
    size_t start = name.size();
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    if (start == name.size()) return {name, std::nullopt};
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(name.data() + start, name.data() + name.size(), value);
    // A number too large for a frame is not a frame number: the name stands alone.
    if (ec != std::errc()) return {name, std::nullopt};
    return {name.substr(0, start), value};
}

}  // namespace

float movieLibrary::createDefs(bool generateMissingMovieClips) {
    if (isInitialized) return biggestRadius;
    biggestRadius = 0.05f;
    // The selected atlas is shared state that both steps below read, so this comes first. If
    // loading fails, the image list is empty and the definitions become placeholders.
    packerSpriteDef::setFileName(jsonFile, pixelsPerUnit);
    if (generateMissingMovieClips) addGeneratedClips();
    for (movieClip& clip : clips) clip.setDefs(biggestRadius);
    isInitialized = true;
    return biggestRadius;
}

void movieLibrary::addGeneratedClips() {
    const std::vector<std::string> names = packerSpriteDef::getAllImageNames("");
    const size_t existing = clips.size();
    auto alreadyListed = [&](const std::string& pattern) {
        for (size_t k = 0; k < existing; ++k)
            if (clips[k].imageFileName == pattern) return true;
        return false;
    };

    size_t i = 0;
    while (i < names.size()) {
        const numberedName first = splitTrailingNumber(names[i]);
        movieClip candidate;
        size_t next = i + 1;
        if (!first.number) {
            candidate.imageFileName = names[i];
            candidate.frames = {0};
        } else {
            candidate.imageFileName = std::string(first.base) + "#";
            candidate.frames = {*first.number};
            // Collects the neighbours with the same base: run1, run10 and run2 arrive in byte
            // order, and the numeric sort below turns them into pattern run# with frames 1, 2, 10.
            for (; next < names.size(); ++next) {
                const numberedName n = splitTrailingNumber(names[next]);
                if (!n.number || n.base != first.base) break;
                candidate.frames.push_back(*n.number);
            }
            std::sort(candidate.frames.begin(), candidate.frames.end());
        }
        if (!alreadyListed(candidate.imageFileName)) {
            candidate.clipName = candidate.imageFileName;
            std::erase(candidate.clipName, '#');
            candidate.framesPerSeconds = 30;
            candidate.framesPadding = 1;
            clips.push_back(std::move(candidate));
        }
        // Skips the whole group, including when its pattern was already listed.
        i = next;
    }
}

int32_t movieLibrary::getIndexByName(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].clipName == name) return int32_t(i);
    return -1;
}

const std::string& movieLibrary::getNameByIndex(int32_t index) const {
    // Gives callers a reference that stays valid when the index is outside the list.
    static const std::string none;
    if (index < 0 || size_t(index) >= clips.size()) return none;
    return clips[size_t(index)].clipName;
}

bool movieLibrary::loadFromFile(std::string_view libraryName) {
    const auto path = platform::Resources::path("clips/" + std::string(libraryName) + ".json");
    auto text = platform::readFile(path);
    if (!text) {
        platform::Log::error("clip list " + std::string(libraryName) + " does not exist (" + path.string() + ")");
        return false;
    }
    return loadFromText(*text, libraryName);
}

bool movieLibrary::loadFromText(std::string_view text, std::string_view sourceName) {
    std::string error;
    auto list = readClipList(text, error);
    if (!list) {
        platform::Log::error("clip list " + std::string(sourceName) + ": " + error);
        return false;
    }
    // Nothing is assigned until the text has parsed, which keeps the old library intact on
    // failure.
    jsonFile = std::move(list->jsonFile);
    pixelsPerUnit = list->pixelsPerUnit;
    clips = std::move(list->clips);
    isInitialized = false;
    // material() builds its material just when this is empty, so a kept one would still show the
    // previous atlas texture.
    material_.reset();
    return true;
}

const std::shared_ptr<platform::Material>& movieLibrary::material() {
    if (!material_) {
        material_ = std::make_shared<platform::Material>(platform::Resources::texture(jsonFile));
        material_->name = jsonFile;
    }
    return material_;
}

const std::shared_ptr<platform::Material>& movieLibrary::placeholderMaterial() {
    static const std::shared_ptr<platform::Material> m = [] {
        auto mat = std::make_shared<platform::Material>(platform::placeholderTexture("sprite placeholder"));
        mat->name = "sprite placeholder";
        return mat;
    }();
    return m;
}

}  // namespace game
