// Fuzzes the atlas description reader and the clip list reader together with
// clip playback. The input is an atlas description, optionally followed by a
// line "----" and a clip list for it. Any bytes must load or be refused with a
// log line, never crash; every definition must keep its basic invariants, and
// movies must play every clip that reads.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "sprites/clipListReader.hpp"
#include "sprites/movie.hpp"
#include "sprites/movieLibrary.hpp"
#include "sprites/packerSpriteDef.hpp"

namespace {

void checkDefinition(const game::packerSpriteDef& d) {
    if (d.rotated != d.flipped) std::abort();
    if (!d.isPlaceholder && !game::packerSpriteDef::hasImage(d.nameForDebug)) std::abort();
}

void playClips(std::string_view clipText) {
    std::string error;
    auto list = game::readClipList(clipText, error);
    if (!list) return;
    platform::Scene scene("fuzz");
    auto& lib = scene.createObject("library").addComponent<game::movieLibrary>();
    lib.clips = std::move(list->clips);
    lib.jsonFile = "fuzz_atlas";  // always the fuzzed description
    lib.pixelsPerUnit = list->pixelsPerUnit;
    lib.createDefs(true);
    for (const auto& clip : lib.clips)
        for (const auto& def : clip.defs) checkDefinition(def);

    auto& m = scene.createObject("movie").addComponent<game::movie>();
    m.library = &lib;
    m.ensureCreated();
    const game::playMode modes[] = {game::playMode::still, game::playMode::once, game::playMode::onceRev,
                                    game::playMode::repeat, game::playMode::pingPongOnce};
    const size_t clipCount = lib.clips.size() < 16 ? lib.clips.size() : 16;
    for (size_t i = 0; i < clipCount; ++i) {
        m.Play(int32_t(i), modes[i % 5]);
        for (int step = 0; step < 4; ++step) scene.step(1.0f / 60.0f);
        if (m.currentImage < 0 || size_t(m.currentImage) >= lib.clips[i].frames.size()) std::abort();
        (void)m.GetBounds();
        (void)m.GetLocalBounds();
        m.PlayFromEnd(int32_t(i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Log::setQuiet(true);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view atlasText = input, clipText;
    if (size_t cut = input.find("\n----\n"); cut != std::string_view::npos) {
        atlasText = input.substr(0, cut);
        clipText = input.substr(cut + 6);
    }
    platform::Resources::overrideText("fuzz_atlas", std::string(atlasText));
    game::packerSpriteDef::setFileName("fuzz_atlas", 160);
    for (const auto& name : game::packerSpriteDef::getAllImageNames("")) checkDefinition(game::packerSpriteDef(name));
    if (!clipText.empty()) playClips(clipText);
    return 0;
}
