/*
 * Keeps a material's named floats in a small fixed array searched linearly, with the used entries
 * packed at the front.
 */
#include "platform/Material.hpp"

#include "platform/Log.hpp"

namespace platform {

void Material::setFloat(std::string_view key, float v) {
    for (int i = 0; i < paramCount_; ++i)
        if (params_[i].key == key) {
            params_[i].value = v;
            return;
        }
    // Reached only for a new key: when the array is full it is logged and dropped, while existing
    // keys can still be updated.
    if (paramCount_ == int(params_.size())) {
        Log::error("material " + name + ": too many float parameters");
        return;
    }
    params_[paramCount_++] = {std::string(key), v};
}

float Material::getFloat(std::string_view key, float fallback) const {
    for (int i = 0; i < paramCount_; ++i)
        if (params_[i].key == key) return params_[i].value;
    return fallback;
}

bool Material::hasFloat(std::string_view key) const {
    for (int i = 0; i < paramCount_; ++i)
        if (params_[i].key == key) return true;
    return false;
}

}  // namespace platform
