/*
 * Builds a ready-to-draw object from a shape type, pairing the shared mesh from PrimitiveMeshes
 * with a renderer that holds the given material or a new one.
 */
#include "engine/render/Primitive.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

GameObject* Primitive::Create(PrimitiveType type, std::string name, Transform* parent,
                              std::shared_ptr<Material> material) {
    if (name.empty()) name = std::string(PrimitiveMeshes::Name(type));
    GameObject* go = parent ? parent->gameObject().AddChild(std::move(name)) : GameObject::Create(std::move(name));
    go->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMeshes::Get(type);
    auto* renderer = go->AddComponent<MeshRenderer>();
    // Without a given material each call makes its own, so recolouring one such object leaves the
    // others alone.
    renderer->SetSharedMaterial(material ? std::move(material) : std::make_shared<Material>("Default-Material"));
    return go;
}

}  // namespace engine
