/*
 * Computes world placement by recursing up the parent chain on each call, with no cached matrices,
 * so a changed local value shows at once in the children. World setters work backwards through the
 * parent to a local value. Re-parenting keeps both sides of the link in step: the child's parent
 * pointer and the parent's child list.
 */
#include "platform/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"

namespace platform {

Mat4 Transform::localMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), localPos_);
    if (rotZ_ != 0) m = glm::rotate(m, glm::radians(rotZ_), Vec3(0, 0, 1));
    return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorld() const { return parent_ ? parent_->localToWorld() * localMatrix() : localMatrix(); }

Vec3 Transform::position() const {
    if (!parent_) return localPos_;
    return Vec3(parent_->localToWorld() * Vec4(localPos_, 1.0f));
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

float Transform::rotationZ() const { return parent_ ? parent_->rotationZ() + rotZ_ : rotZ_; }

void Transform::setPosition(Vec3 world) {
    if (!parent_) {
        localPos_ = world;
        return;
    }
    // Guard flattened parents (a zero scale has no inverse): keep the local value.
    Mat4 pw = parent_->localToWorld();
    if (glm::determinant(Mat4(pw)) == 0.0f) {
        localPos_ = world - parent_->position();
        return;
    }
    // w is 1 so that the parent's translation applies.
    localPos_ = Vec3(glm::inverse(pw) * Vec4(world, 1.0f));
}

void Transform::setPosition2D(float x, float y) {
    Vec3 p = position();
    setPosition(Vec3(x, y, p.z));
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // Read before the link changes, since all three depend on the old parent.
    Vec3 wp = position();
    Vec3 ws = lossyScale();
    float wr = rotationZ();
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(wp);
        // The old world scale divided by the new parent's: 6 under a parent of 2 gives a local 3.
        // An axis where the parent is 0 takes the world value undivided.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1, 1, 1);
        localScale_ =
            Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
        rotZ_ = wr - (parent_ ? parent_->rotationZ() : 0.0f);
    }
}

void Transform::detachChild(Transform* c) { std::erase(children_, c); }

Transform* Transform::find(std::string_view name) const {
    for (Transform* c : children_)
        if (!c->gameObject().isDestroyed() && c->gameObject().name() == name) return c;
    return nullptr;
}

}  // namespace platform
