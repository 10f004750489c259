#include "engine/physics/TransformWatch.h"

#include "engine/core/Transform.h"

namespace engine {

void TransformWatch::Capture(const Transform& t, const Transform* stop)
{
    nodes_.clear();
    for (const Transform* node = &t; node != nullptr && node != stop; node = node->parent())
        nodes_.push_back(
            {node, node->localPosition(), node->localRotation(), node->localScale(), node->localWrites()});
    stop_ = stop;
    captured_ = true;
}

bool TransformWatch::Changed() const
{
    if (!captured_)
        return true;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        // A node is only read once its child has shown it is still the parent, so a node that left
        // the chain (and may be gone) is never touched.
        const Node& n = nodes_[i];
        const Transform* expectedParent = i + 1 < nodes_.size() ? nodes_[i + 1].transform : stop_;
        if (n.transform->parent() != expectedParent)
            return true;
        if (n.transform->localWrites() == n.writes)
            continue;
        // Written, perhaps with the same values (a pose set again every frame): those still count
        // as unchanged, and are not compared again until the next write.
        if (n.transform->localPosition() != n.position || n.transform->localRotation() != n.rotation ||
            n.transform->localScale() != n.scale)
            return true;
        n.writes = n.transform->localWrites();
    }
    return false;
}

bool TransformWatch::Reparented() const
{
    if (!captured_)
        return false;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Transform* expectedParent = i + 1 < nodes_.size() ? nodes_[i + 1].transform : stop_;
        if (nodes_[i].transform->parent() != expectedParent)
            return true;
    }
    return false;
}

void TransformWatch::Clear()
{
    nodes_.clear();
    stop_ = nullptr;
    captured_ = false;
}

namespace {

// Affine placement of a node: linear part (rotation and scale) and translation, as the matrices
// of Transform compose them.
struct Affine {
    glm::mat3 linear{1.0f};
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

Affine Compose(const Transform& t)
{
    Affine local;
    local.translation = t.localPosition();
    local.rotation = t.localRotation();
    local.scale = t.localScale();
    const glm::mat3 r = glm::mat3_cast(local.rotation);
    local.linear = glm::mat3(r[0] * local.scale.x, r[1] * local.scale.y, r[2] * local.scale.z);
    if (t.parent() == nullptr)
        return local;
    const Affine up = Compose(*t.parent());
    Affine world;
    world.translation = up.translation + up.linear * local.translation;
    world.linear = up.linear * local.linear;
    world.rotation = glm::normalize(up.rotation * local.rotation);
    world.scale = up.scale * local.scale;
    return world;
}

} // namespace

Pose TransformWatch::WorldPose(const Transform& t, glm::vec3* lossyScale)
{
    const Affine a = Compose(t);
    if (lossyScale)
        *lossyScale = a.scale;
    return {a.translation, a.rotation};
}

} // namespace engine
