#pragma once
// The single-live-instance accessor that controllers and screens share: the
// cached instance, else the first live one in the current scene (cached), with
// an error line when there is none and the caller asks for one.
#include <string_view>

#include "platform/App.hpp"
#include "platform/Log.hpp"

namespace platform {

template <class T>
T* findLiveInstance(T*& cache, std::string_view whatForError) {
    if (cache) return cache;
    if (Scene* s = App::instance().scene()) cache = s->find<T>();
    if (!cache && !whatForError.empty())
        Log::error(std::string("no live ") + std::string(whatForError) + " in the scene");
    return cache;
}

/// Clears the cache when the cached component goes away with its scene.
template <class T>
void forgetLiveInstance(T*& cache, const T* dying) {
    if (cache == dying) cache = nullptr;
}

}  // namespace platform
