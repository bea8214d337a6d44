/*
 * Runs callbacks after a delay, counted down by tick(). Cancelling only clears an entry's live
 * flag, and tick() erases dead entries at its end, so callbacks may start or cancel routines while
 * the loop is running.
 */
#include "platform/Routines.hpp"

#include <algorithm>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"

namespace platform {

Routines::Id Routines::after(Component& owner, float seconds, Fn fn) {
    Id id = nextId_++;
    entries_.push_back({id, &owner, &owner.gameObject(), seconds, std::move(fn), true});
    return id;
}

void Routines::cancel(Id id) {
    for (auto& e : entries_)
        if (e.id == id) e.live = false;
}

void Routines::cancelOwnedBy(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner) e.live = false;
}

void Routines::cancelOwnedBy(const GameObject& owner) {
    for (auto& e : entries_)
        if (e.object == &owner) e.live = false;
}

bool Routines::isPending(Id id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id && e.live; });
}

size_t Routines::pendingCount() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
}

// A routine fires on the first tick that brings its remaining time to 0 or below: 1 second at
// steps of 0.25 fires on the fourth.
void Routines::tick(float dt) {
    // Only routines that existed before this tick are advanced; ones started by a
    // routine wait for the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!entries_[i].live) continue;
        entries_[i].remaining -= dt;
        if (entries_[i].remaining <= 0) {
            // Cleared before the call, so isPending() is already false for this routine inside its
            // own callback.
            entries_[i].live = false;
            Fn fn = std::move(entries_[i].fn);  // entries_ may grow inside fn
            fn();
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
}

}  // namespace platform
