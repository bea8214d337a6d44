#pragma once
// The movie's finish and frame callbacks: a plain function pointer plus a
// context pointer, so setting and calling them never allocates.
//
//   m.delegateOnFinish = Del::bind<&player::ballAnimComplete>(this);
//   m.delegateOnFrame  = DelInt::bind<&player::playerFrameDelegate>(this);
#include <cstdint>

namespace game {

class movie;

/// The clip clipId of a movie has finished.
struct Del {
    using fnType = void (*)(void* context, movie& m, int32_t clipId);
    fnType fn = nullptr;
    void* context = nullptr;

    explicit operator bool() const { return fn != nullptr; }
    void operator()(movie& m, int32_t clipId) const { fn(context, m, clipId); }

    /// Calls obj->*Method(movie&, int32_t clipId).
    template <auto Method, class T>
    static Del bind(T* obj) {
        return {[](void* c, movie& m, int32_t id) { (static_cast<T*>(c)->*Method)(m, id); }, obj};
    }
};

/// The frame just shown carries the event number `frame`.
struct DelInt {
    using fnType = void (*)(void* context, movie& m, int32_t frame, int32_t clipId);
    fnType fn = nullptr;
    void* context = nullptr;

    explicit operator bool() const { return fn != nullptr; }
    void operator()(movie& m, int32_t frame, int32_t clipId) const { fn(context, m, frame, clipId); }

    /// Calls obj->*Method(movie&, int32_t frame, int32_t clipId).
    template <auto Method, class T>
    static DelInt bind(T* obj) {
        return {[](void* c, movie& m, int32_t f, int32_t id) { (static_cast<T*>(c)->*Method)(m, f, id); }, obj};
    }
};

}  // namespace game
