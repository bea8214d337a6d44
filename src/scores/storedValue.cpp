/*
 * Range-checks an integer from the preference store. A value outside the range is logged, replaced
 * in the store and saved before the replacement is returned, so the next read finds a usable one.
 */
#include "scores/storedValue.hpp"

#include <algorithm>
#include <string>

#include "platform/Log.hpp"
#include "platform/Prefs.hpp"

namespace game {

void correctStoredInt(std::string_view key, int found, int corrected, std::string_view why) {
    platform::Log::error("stored \"" + std::string(key) + "\" " + std::to_string(found) + " " + std::string(why) +
                         ", using " + std::to_string(corrected));
    platform::Prefs::setInt(key, corrected);
    platform::Prefs::save();
}

int readCheckedInt(std::string_view key, int fallback, int lo, int hi, std::optional<int> corrected) {
    const int v = platform::Prefs::getInt(key, fallback);
    if (v >= lo && v <= hi) return v;
    // For 0..10, 25 becomes 10 and -3 becomes 0; a given `corrected` is used unchecked.
    const int use = corrected.value_or(std::clamp(v, lo, hi));
    correctStoredInt(key, v, use, "is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return use;
}

}  // namespace game
