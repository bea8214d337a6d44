#pragma once
// Stored numbers the game uses as indices, counts or amounts are checked when read:
// a value outside its range (a damaged or hand-edited preference file) is replaced
// by a safe one, written back and saved, so the correction is logged once and not
// on every later read.
#include <optional>
#include <string_view>

namespace game {

/// The integer stored under `key` (`fallback` when absent or not an integer). A
/// value outside [lo, hi] becomes `corrected`, or the nearest bound without it:
/// stored, saved and logged in one line.
int readCheckedInt(std::string_view key, int fallback, int lo, int hi, std::optional<int> corrected = std::nullopt);

/// Replaces the stored `key` by `corrected` because `found` may not be used, with
/// one log line saying why; the store is saved at once.
void correctStoredInt(std::string_view key, int found, int corrected, std::string_view why);

}  // namespace game
