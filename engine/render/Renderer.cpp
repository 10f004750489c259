/*
 * Keeps the material slots in two parallel vectors, materials_ and instanced_, which must stay
 * equally long because InstanceSlot indexes both. Assigning a shared material clears the slot's
 * flag. The first material() or materials() call then copies what the slot holds and sets the
 * flag, and later calls return that same copy.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"


namespace engine {

const std::vector<Renderer*>& Renderer::all() { return InstanceList<Renderer>::all(); }

bool Renderer::isLive() const {
    return enabled_ && gameObject().activeInHierarchy() && !isMarkedForDestroy() &&
           !gameObject().isMarkedForDestroy();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    instanced_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        instanced_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        instanced_[0] = false;
    }
}

// `index` is not checked, so callers pass an existing slot.
std::shared_ptr<Material>& Renderer::InstanceSlot(std::size_t index) {
    std::shared_ptr<Material>& slot = materials_[index];
    if (!instanced_[index]) {
        // The copy overwrites the slot, so sharedMaterial() returns it too from then on.
        slot = slot ? Material::Instantiate(*slot) : std::make_shared<Material>("Default-Material (Instance)");
        instanced_[index] = true;
    }
    return slot;
}

std::shared_ptr<Material> Renderer::material() {
    // InstanceSlot(0) needs a slot to fill; materials() adds none and returns an empty list here.
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        instanced_.push_back(false);
    }
    return InstanceSlot(0);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) InstanceSlot(i);
    return materials_;
}

}  // namespace engine
