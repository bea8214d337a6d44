#pragma once
// The movie's finish and frame callbacks: a plain function pointer plus a
// context pointer, so setting and calling them never allocates. They are
// always made with bind, from a member function or a function taking the
// object first:
//
//   m.delegateOnFinish = Del::bind<&monster::completeAnim>(this);
//   m.delegateOnFrame  = DelInt::bind<&playerFrameDelegate>(&player);  // void(player&, movie&, int32_t, int32_t)
#include <cstdint>
#include <functional>

namespace game {

class movie;

/// The clip clipId of a movie has finished.
struct Del {
    using fnType = void (*)(void* context, movie& m, int32_t clipId);
    fnType fn = nullptr;
    void* context = nullptr;

    explicit operator bool() const { return fn != nullptr; }
    void operator()(movie& m, int32_t clipId) const { fn(context, m, clipId); }

    /// Calls obj->*Method(movie&, int32_t clipId), or Method(*obj, movie&, int32_t clipId).
    template <auto Method, class T>
    static Del bind(T* obj) {
        return {[](void* c, movie& m, int32_t id) { std::invoke(Method, *static_cast<T*>(c), m, id); }, obj};
    }
};

/// The frame just shown carries the event number `frame`.
struct DelInt {
    using fnType = void (*)(void* context, movie& m, int32_t frame, int32_t clipId);
    fnType fn = nullptr;
    void* context = nullptr;

    explicit operator bool() const { return fn != nullptr; }
    void operator()(movie& m, int32_t frame, int32_t clipId) const { fn(context, m, frame, clipId); }

    /// Calls obj->*Method(movie&, int32_t frame, int32_t clipId), or Method(*obj, movie&, ...).
    template <auto Method, class T>
    static DelInt bind(T* obj) {
        return {[](void* c, movie& m, int32_t f, int32_t id) { std::invoke(Method, *static_cast<T*>(c), m, f, id); },
                obj};
    }
};

}  // namespace game
