/*
 * Lists what the live renderers draw, then picks from that list by layer and frustum. Gather has
 * to run before Cull, whose indices refer to items_ and go stale at the next Gather. Gathering
 * also advances the draw history of the renderers it lists, so an extra call per frame makes them
 * settle sooner.
 */
#include "engine/render/SceneDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

void SceneDrawList::Gather() {
    items_.clear();
    for (const Renderer* r : Renderer::all()) {
        if (!r->isLive()) continue;
        const Mesh* mesh = r->drawMesh();
        if (!mesh || mesh->indices().empty()) continue;
        Item item;
        item.mesh = mesh;
        // Points into the renderer, so the item must not outlive it.
        item.materials = &r->sharedMaterials();
        item.model = r->transform().localToWorldMatrix();
        item.bounds = mesh->bounds().Transformed(item.model);
        const int layer = r->gameObject().layer;
        // A layer outside 0..31 gets no bit, so no mask matches it.
        item.layerBit = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
        item.castShadows = r->castShadows;
        item.receiveShadows = r->receiveShadows;
        Renderer::DrawHistory& seen = r->drawHistory_;
        if (seen.mesh == mesh && seen.meshVersion == mesh->version() && seen.model == item.model) {
            if (seen.unchangedGathers < kSettledGathers) ++seen.unchangedGathers;
        } else {
            // The right side is built before `seen` is overwritten, so `moved` is false on first
            // sight and true on later changes.
            seen = {item.model, mesh, mesh->version(), 0, seen.mesh != nullptr};
        }
        // A change at gathering 10 resets the count to 0, so the item is settled again at
        // gathering 70.
        item.settled = seen.unchangedGathers >= (seen.moved ? kSettledGathers : 1u);
        items_.push_back(item);
    }
}

void SceneDrawList::Cull(const GeometryUtility::Frustum& frustum, uint32_t cullingMask, std::vector<uint32_t>& out) const {
    out.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if ((item.layerBit & cullingMask) && GeometryUtility::TestPlanesAABB(frustum, item.bounds)) out.push_back(i);
    }
}

}  // namespace engine
