#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

MeshFilter* MeshRenderer::filter() const {
    if (MeshFilter* f = filter_.get()) return f;
    // The filter may be added after the renderer; look again until there is one.
    MeshFilter* f = GetComponent<MeshFilter>();
    filter_ = f;
    return f;
}

const Mesh* MeshRenderer::drawMesh() const {
    MeshFilter* f = filter();
    return f ? f->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = drawMesh();
    if (!m) return Bounds(transform().position(), glm::vec3(0.0f));
    return m->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
