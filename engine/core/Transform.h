#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

/// Position, rotation and scale of a GameObject relative to its parent, and its place among its
/// siblings. Y up, +Z forward, +X right; angles in degrees; Euler angles are applied Z, then X,
/// then Y, and read back with each component in [0, 360). World values are computed from the
/// parent chain on each call (hierarchies here are a few levels deep).
class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    Transform& root();
    /// Re-parents (null = root of the object's scene). With `worldPositionStays` the world pose is
    /// kept and the local values change; without it the local values are kept. Joining a parent in
    /// another scene moves the subtree into that scene. Making an object its own ancestor is
    /// refused with a logged error. Activation follows the new parent (OnEnable/OnDisable).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;  ///< true for itself too

    std::size_t childCount() const { return children_.size(); }
    /// Null (and a logged error) when `index` is out of range.
    Transform* GetChild(std::size_t index) const {
        return index < children_.size() ? children_[index] : MissingChild(index);
    }
    /// A descendant by a relative path of child names, "CamRig/CamLookAtTarget"; inactive children
    /// included; the first child of a name wins. Null if there is none.
    Transform* Find(std::string_view path) const;

    /// Position among the siblings (children of the parent, or root objects of the scene).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  ///< clamped to the sibling range
    void SetAsFirstSibling();
    void SetAsLastSibling();

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& worldPosition);
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        ++localWrites_;
    }

    glm::quat rotation() const;
    void SetRotation(const glm::quat& worldRotation);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);

    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        ++localWrites_;
    }
    /// World scale as the product of the local scales (exact without rotated non-uniform scale).
    glm::vec3 lossyScale() const;

    void SetPositionAndRotation(const glm::vec3& worldPosition, const glm::quat& worldRotation);

    /// Goes up by one at every write of the local position, rotation or scale, whatever the value
    /// written. Whoever remembered the local values and this count can skip comparing the values
    /// while the count is unchanged (the physics does, for hundreds of static colliders a step).
    std::uint32_t localWrites() const { return localWrites_; }
    /// Goes up by one whenever any Transform gets another parent (SetParent): while it stays the
    /// same, no parent chain anywhere changed, except by destroying the objects on it.
    static std::uint64_t reparentCount() { return reparents_; }

    glm::vec3 forward() const;  ///< world +Z of this object
    glm::vec3 right() const;    ///< world +X
    glm::vec3 up() const;       ///< world +Y
    /// Turns the object so that its forward is `direction` (world up kept as up where possible).
    void SetForward(const glm::vec3& direction);

    /// Turns forward towards `worldPosition` with up as close to `worldUp` as it can be. Nothing
    /// happens when the target is at the object's position.
    void LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    /// Euler rotation (degrees) about the object's own axes (Self) or the world axes.
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space relativeTo = Space::Self);
    /// Rotates position and orientation about a world axis through `point`.
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    /// Moves by `translation`, given in the object's own axes (Self, scale ignored) or world axes.
    void Translate(const glm::vec3& translation, Space relativeTo = Space::Self);

    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    /// Rotation only: directions keep their length.
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;
    /// Rotation and scale, no translation.
    glm::vec3 TransformVector(const glm::vec3& localVector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& worldVector) const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;

    Transform() = default;

    std::vector<Transform*>& siblings() const;
    Transform* MissingChild(std::size_t index) const;
    glm::mat4 localMatrix() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint32_t localWrites_ = 0;
    static inline std::uint64_t reparents_ = 0;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine

#include "engine/core/GameObject.h"
