#include "platform/Component.hpp"

#include "platform/GameObject.hpp"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

void Component::ensureCreated() {
    if (created_) return;
    created_ = true;  // set first: a creation step may re-enter through other components
    awake();
}

void Component::ensureStarted() {
    if (started_) return;
    ensureCreated();
    started_ = true;
    start();
}

}  // namespace platform
