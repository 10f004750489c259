/*
 * Stores each object's pose as local position, rotation and scale, and derives world values by
 * recursing up parent_ on each call, with nothing cached. World setters convert their input into
 * the parent's frame, store the local result and bump localWrites_, so moving a parent changes its
 * children's world pose without touching their counters. The hierarchy is held twice, as parent_
 * and as an entry in a sibling list (the parent's children_ or the scene's roots_). SetParent
 * changes both together and bumps reparents_.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    // A zero scale on the way up cannot be undone; keep the local value at 0 rather than inf.
    auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Picks the list from parent_ as it is at the time of the call, so the answer changes as soon as
// parent_ is reassigned. The reference is to the live list, which callers edit in place.
std::vector<Transform*>& Transform::siblings() const {
    return parent_ ? parent_->children_ : gameObject().scene_->roots_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the object itself, so passing this transform is refused here too. A cycle
    // would make every walk up parent_ endless.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + gameObject().name + "' cannot be placed under its own descendant '" +
                   newParent->gameObject().name + "'");
        return;
    }
    // Read while parent_ still points to the old parent, because these values are computed through
    // that chain.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    // Has to come before parent_ is reassigned: afterwards siblings() would name the new list,
    // which does not hold this transform yet, and erase would get an end iterator.
    auto& from = siblings();
    from.erase(std::find(from.begin(), from.end(), this));
    parent_ = newParent;
    ++reparents_;
    if (newParent) {
        newParent->children_.push_back(this);
        Lifecycle::MoveToScene(gameObject(), *newParent->gameObject().scene_);
    } else {
        gameObject().scene_->roots_.push_back(this);
    }

    // When the local values are kept, localWrites_ stays as it was although the world pose may
    // jump. Only reparents_ reveals such a change.
    if (worldPositionStays) {
        if (newParent) {
            localPosition_ = newParent->InverseTransformPoint(worldPos);
            // World rotation is parent * local, so the local part is inverse(parent) * world.
            localRotation_ = glm::normalize(glm::inverse(newParent->rotation()) * worldRot);
            // A world scale of 6 under a parent scale of 2 gives a local scale of 3, which
            // lossyScale() multiplies back to 6.
            localScale_ = SafeDivide(worldScale, newParent->lossyScale());
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
        ++localWrites_;
    }
    // Comes last, so that whatever reacts to the activation change finds the new parent, list
    // position and pose already in place.
    Lifecycle::ActivationChanged(gameObject());
}

// The failure path of the inline GetChild, which calls it only for an index outside children_.
Transform* Transform::MissingChild(std::size_t index) const {
    Log::Error("GetChild(" + std::to_string(index) + "): '" + gameObject().name + "' has " +
               std::to_string(children_.size()) + " children");
    return nullptr;
}

// Takes one segment per pass and descends one level: "A/B" looks for A among the children, then
// for B under that A. There is no backtracking, so if the first A has no B the result is null even
// when a second A has one. A trailing slash is ignored, while a leading or doubled one searches
// for a child with an empty name.
Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_)
            if (child->gameObject().name == segment) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    // The walk is const only because it starts at this. A non-empty path has moved on to a child
    // by now, and children_ holds those as non-const pointers.
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    const auto& list = siblings();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = siblings();
    const int last = static_cast<int>(list.size()) - 1;
    const int target = std::clamp(index, 0, last);
    const int current = GetSiblingIndex();
    if (target == current) return;
    // The target is the final index, so it needs no correction after the erase. Moving B to 3 in A
    // B C D leaves A C D, and inserting at 3 gives A C D B.
    list.erase(list.begin() + current);
    list.insert(list.begin() + target, this);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblings().size()) - 1); }

glm::mat4 Transform::localMatrix() const {
    // T·R·S written out: the rotation's columns scaled, the position as the last column. Built
    // through translate() and a 4x4 product it cost a full matrix product on every call, and the
    // interface, the cameras and the physics ask for world poses hundreds of times a frame.
    glm::mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    // Replaces the whole last column, so the scaling above cannot affect the position.
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

// The parent's matrix goes on the left, so a point passes through this object's own transform
// first and the root's last.
glm::mat4 Transform::localToWorldMatrix() const {
    return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    ++localWrites_;
}

// Normalized at each level so that rounding errors do not build up along the chain.
glm::quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    const glm::quat q = glm::normalize(worldRotation);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    ++localWrites_;
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    ++localWrites_;
}

glm::vec3 Transform::eulerAngles() const { return Quaternion::ToEuler(rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

glm::vec3 Transform::localEulerAngles() const { return Quaternion::ToEuler(localRotation_); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = Quaternion::Euler(degrees);
    ++localWrites_;
}

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

// Either order gives the same result, since both conversions depend only on the parent. The write
// count goes up by two.
void Transform::SetPositionAndRotation(const glm::vec3& worldPosition, const glm::quat& worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::SetForward(const glm::vec3& direction) {
    // Too short to define a heading, so the current rotation is kept.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(Quaternion::LookRotation(direction, glm::vec3(0, 1, 0)));
}

void Transform::LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldPosition - position();
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat r = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes and needs no parent. The world
    // case multiplies on the left of the world rotation, and SetRotation converts the result back
    // to local.
    if (relativeTo == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * r);
        ++localWrites_;
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo) {
    const glm::quat r = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * r);
        ++localWrites_;
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat r = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the pivot: with the pivot at the origin, a half turn about Y takes
    // (1, 0, 0) to (-1, 0, 0). The same r then turns the orientation, so the object keeps its
    // facing relative to the pivot.
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::Translate(const glm::vec3& translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

// With w = 1 the matrix's translation column applies; TransformVector passes w = 0, which drops
// it.
glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0.0f));
}

}  // namespace engine
