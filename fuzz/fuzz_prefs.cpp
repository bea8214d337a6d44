// Fuzzes the preference-file reader: any bytes must load or be refused without
// a crash, and whatever loads must write back to text that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Prefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::Prefs;
    Prefs::resetInMemory();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!Prefs::loadFromText(text)) return 0;
    std::string once = Prefs::toText();
    if (!Prefs::loadFromText(once)) std::abort();  // our own output must read back
    if (Prefs::toText() != once) std::abort();     // and be stable
    // Typed reads of every kind never fail on whatever was stored.
    (void)Prefs::getInt("coinsCount", 0);
    (void)Prefs::getFloat("playTime", 0);
    (void)Prefs::getString("localScoreName0", "not saved");
    return 0;
}
