#pragma once
// Placement of a scene object: local position, scale and rotation about the view
// axis (degrees, counter-clockwise), relative to an optional parent.
// World matrix = parent world × T × Rz × S.
#include <string_view>
#include <vector>

#include "platform/Math.hpp"

namespace platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p) { localPos_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    /// Rotation about z in degrees; positive turns counter-clockwise on screen.
    float localRotationZ() const { return rotZ_; }
    void setLocalRotationZ(float deg) { rotZ_ = deg; }

    /// World position and the product of the local scales up to the root.
    Vec3 position() const;
    void setPosition(Vec3 world);
    /// Moves to world (x, y) and keeps the current world z.
    void setPosition2D(float x, float y);
    Vec3 lossyScale() const;
    float rotationZ() const;  ///< world rotation about z in degrees

    Mat4 localMatrix() const;
    Mat4 localToWorld() const;

    Transform* parent() const { return parent_; }
    /// Re-parents (nullptr detaches). keepWorld keeps the world position, scale and rotation.
    void setParent(Transform* newParent, bool keepWorld = true);
    /// First direct child with this object name, or nullptr.
    Transform* find(std::string_view name) const;
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t i) const { return children_[i]; }

private:
    friend class GameObject;
    void detachChild(Transform* c);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPos_{0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    float rotZ_ = 0;
};

}  // namespace platform
