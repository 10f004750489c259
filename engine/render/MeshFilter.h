#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

/// Holds the mesh that the MeshRenderer of the same object draws.
class MeshFilter : public Component {
public:
    /// The mesh as assigned, possibly shared (primitives are).
    std::shared_ptr<Mesh> sharedMesh;

    /// This filter's own copy of the mesh, made on first call, for editing one object's shape
    /// without touching the others. Null when there is no mesh.
    std::shared_ptr<Mesh> mesh();

private:
    bool instanced_ = false;
    Mesh* instanceOf_ = nullptr;  // the shared mesh the instance was copied from
};

}  // namespace engine
