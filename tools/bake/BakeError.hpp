#pragma once
// The one error the baker reports: which file failed and why. The bake stops on it.
#include <stdexcept>
#include <string>

namespace bake {

struct BakeError : std::runtime_error {
    BakeError(const std::string& file, const std::string& reason)
        : std::runtime_error(file + ": " + reason), file(file), reason(reason) {}
    std::string file;
    std::string reason;
};

}  // namespace bake
