#pragma once

#include "engine/physics/Pose.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

/// Tells whether a Transform (or one of its ancestors, up to a given one) was moved, scaled or
/// re-parented since the last Capture. Transforms raise no change notice, and recomputing world
/// matrices for every collider each step would cost more than Bullet's own step; comparing the
/// local values along the chain is a few loads per level, and one where the node's write count
/// (Transform::localWrites) shows nothing was written since.
class TransformWatch {
public:
    /// Remembers `t` and its ancestors below `stop` (exclusive; null = up to the root).
    void Capture(const Transform& t, const Transform* stop);
    /// True before the first Capture, and when a remembered node's local values or parent changed.
    bool Changed() const;
    /// True when a remembered node has another parent now (cheaper: no values compared).
    bool Reparented() const;
    void Clear();

    /// World pose of `t` as Transform itself computes it (position through the parents' full
    /// matrices, rotation through their rotations), and its lossy scale.
    static Pose WorldPose(const Transform& t, glm::vec3* lossyScale = nullptr);

private:
    struct Node {
        const Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        /// The node's write count when the values above were last seen equal to its own: while it
        /// stays the same nothing was written, and the values need no comparing.
        mutable std::uint32_t writes;
    };
    std::vector<Node> nodes_;
    const Transform* stop_ = nullptr;
    bool captured_ = false;
};

} // namespace engine
