#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws the mesh of the MeshFilter on the same object: sub-mesh i with material i; sub-meshes
/// beyond the list take the last material, and a renderer without materials draws in plain white
/// (a missing material should show, not hide the object).
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    const Mesh* drawMesh() const override;

    MeshFilter* filter() const;

private:
    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
