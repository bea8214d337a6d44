// Checked access to the fields of a JSON description. Every failure throws
// SoundError with the place ("voice 2 filter") and the reason.
#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Sound.hpp"

namespace sfx {

[[noreturn]] void fail(const std::string& where, const std::string& what);

// Unknown keys are errors, so a misspelt key cannot pass unnoticed.
void allowOnly(const nlohmann::json& obj, const std::set<std::string>& keys, const std::string& where);

// obj[key] as a number within [lo, hi]; fallback when the key is absent.
double number(const nlohmann::json& obj, const char* key, double fallback, double lo, double hi,
              const std::string& where);

// A number or a non-empty list of numbers, each within [lo, hi].
std::vector<double> numbers(const nlohmann::json& v, const std::string& name, double lo, double hi,
                            const std::string& where);

}  // namespace sfx
