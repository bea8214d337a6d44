#pragma once
// The clips of one atlas, shared by every movie that plays them. Its
// definitions are built once, on the first creation of a movie that uses it
// (createDefs). The clip list usually comes from clips/<library>.json.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Material.hpp"
#include "sprites/movieClip.hpp"

namespace game {

class movieLibrary : public platform::Component {
public:
    /// Atlas description (text resource); the atlas texture has the same name.
    std::string jsonFile;
    /// A clip's index here is its clip id.
    std::vector<movieClip> clips;
    /// Largest radius over all definitions of all clips.
    float biggestRadius = 0;
    bool isInitialized = false;
    int32_t pixelsPerUnit = 240;

    /// Builds every clip's definitions once (optionally adding clips generated
    /// from the atlas's image names) and returns biggestRadius.
    float createDefs(bool generateMissingMovieClips);
    /// Index of the first clip named `name`, or -1.
    int32_t getIndexByName(std::string_view name) const;
    /// Name of clip `index`; empty for an index outside the list.
    const std::string& getNameByIndex(int32_t index) const;

    /// Replaces jsonFile, pixelsPerUnit and clips with those of clips/<name>.json
    /// in the asset folder. Logs and returns false when it is missing or malformed
    /// (the library is then left unchanged).
    bool loadFromFile(std::string_view libraryName);
    /// The same from text; `sourceName` names it in error lines.
    bool loadFromText(std::string_view text, std::string_view sourceName);

    /// Material showing the atlas texture (loaded on first use; a missing
    /// texture gives the resource loader's visible placeholder).
    const std::shared_ptr<platform::Material>& material();
    /// Checker material the movies show for images the atlas lacks.
    static const std::shared_ptr<platform::Material>& placeholderMaterial();

private:
    void addGeneratedClips();
    std::shared_ptr<platform::Material> material_;
};

}  // namespace game
