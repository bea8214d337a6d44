#pragma once
// Class statics that a scene fills (atlas tables, the item bag, the start
// position) outlive the scene. restoreOnReset remembers the values they hold at
// start-up and puts them back on every App::reset(), so a scenario run after
// another in the same process starts from the same state as in a fresh one.
#include <tuple>

#include "platform/App.hpp"

namespace platform {

/// Call from a namespace-scope initialiser in the statics' own source file:
///   [[maybe_unused]] const bool kStaticsReset = platform::restoreOnReset(a, b, c);
template <class... T>
bool restoreOnReset(T&... vars) {
    App::registerStaticReset([&vars..., initial = std::tuple<T...>(vars...)] {
        std::apply([&](const T&... v) { ((vars = v), ...); }, initial);
    });
    return true;
}

}  // namespace platform
