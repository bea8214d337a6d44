// Fuzzes the input-script reader: any bytes parse or give a one-line error that
// names the script and line; a parsed script applies to every frame it names.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/InputScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::InputScript;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = InputScript::parse(text, "fuzz", error);
    if (!script) {
        if (error.rfind("fuzz:", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    size_t touches = 0;
    for (const auto& e : script->events()) {
        platform::FrameEvents ev;
        script->apply(e.frame, 1136, 640, ev);
        for (const auto& p : ev.pointers) {
            if (!(p.pixel.x >= 0 && p.pixel.x <= 1136 && p.pixel.y >= 0 && p.pixel.y <= 640)) std::abort();
            ++touches;
        }
    }
    if (touches > script->events().size()) std::abort();
    return 0;
}
