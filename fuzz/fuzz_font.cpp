// Fuzzes the font metrics reader: any bytes must load or be refused with a
// message, never crash or convert a number out of range; a font that loads
// answers every code point with a finite glyph.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Font.hpp"
#include "platform/Texture.hpp"

namespace {
bool finite(platform::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto atlas = platform::Texture::solid("fuzz-font", 1, 1, 0xFFFFFFFFu);
    std::string error;
    auto font = platform::Font::parse(std::string_view(reinterpret_cast<const char*>(data), size), atlas, error);
    if (!font) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (uint32_t c : {0u, 32u, 63u, 126u, 127u, 0x10FFFFu, 0xFFFFFFFFu}) {
        const auto& g = font->glyph(c);
        if (!g.present || !finite(g.quadMin) || !finite(g.quadMax) || !finite(g.uvMin) || !finite(g.uvMax) ||
            !std::isfinite(g.advance))
            std::abort();
    }
    return 0;
}
