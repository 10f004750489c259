#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!sharedMesh) return nullptr;
    // A new mesh assigned since the copy was made gets copied in turn.
    if (!instanced_ || instanceOf_ != sharedMesh.get()) {
        sharedMesh = std::make_shared<Mesh>(*sharedMesh);
        instanced_ = true;
        instanceOf_ = sharedMesh.get();
    }
    return sharedMesh;
}

}  // namespace engine
