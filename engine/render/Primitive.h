#pragma once

#include "engine/render/Material.h"
#include "engine/render/PrimitiveMeshes.h"

#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;

/// Builds drawable objects from primitive shapes (no colliders: physics is added separately).
class Primitive {
public:
    /// A new object with a MeshFilter (the shared primitive mesh) and a MeshRenderer with
    /// `material` (a new white one when null). Under `parent` at the local origin, else a root.
    static GameObject* Create(PrimitiveType type, std::string name = {}, Transform* parent = nullptr,
                              std::shared_ptr<Material> material = nullptr);
};

}  // namespace engine
