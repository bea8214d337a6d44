// ball-tool sprite DESCRIPTION IMAGE PPU: builds the sprite definition of IMAGE
// from an atlas description like the game does and prints it as JSON.
// DESCRIPTION is a description file, or else the name of a text resource in the
// asset folder. A missing description or image prints the game's error line on
// standard error and exits 1.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Commands.hpp"
#include "platform/Resources.hpp"
#include "sprites/packerSpriteDef.hpp"
#include "sprites/spriteDefJson.hpp"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: ball-tool sprite DESCRIPTION IMAGE PPU\n");
        return 2;
    }
    int ppu = 0;
    const std::string& ppuText = args[2];
    auto [end, ec] = std::from_chars(ppuText.data(), ppuText.data() + ppuText.size(), ppu);
    if (ec != std::errc() || end != ppuText.data() + ppuText.size() || ppu <= 0) {
        std::fprintf(stderr, "PPU must be a positive integer, not \"%s\"\n", ppuText.c_str());
        return 2;
    }

    // A file is registered as the text resource named by its stem (ball_json.json -> ball_json).
    std::string resource = args[0];
    std::error_code fsError;
    if (std::filesystem::is_regular_file(args[0], fsError)) {
        auto text = platform::readFile(args[0]);
        if (!text) {
            std::fprintf(stderr, "cannot read %s\n", args[0].c_str());
            return 1;
        }
        resource = std::filesystem::path(args[0]).stem().string();
        platform::Resources::overrideText(resource, *text);
    }

    if (!game::packerSpriteDef::setFileName(resource, ppu)) return 1;
    game::packerSpriteDef def(args[1]);
    if (def.isPlaceholder) return 1;
    std::printf("%s\n", game::spriteDefJson(def).c_str());
    return 0;
}

balltool::Register reg("sprite", "DESCRIPTION IMAGE PPU  print the sprite definition of IMAGE as JSON", run);

}  // namespace
