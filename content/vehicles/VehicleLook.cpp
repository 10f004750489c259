/*
 * Gives a part its mesh and material, reusing a filter or renderer it already has, so dressing it
 * again replaces its look. For a paintable part, Dress asks PaintFor, which searches up the
 * hierarchy for the shared body material and creates it if needed. The part must therefore hang
 * under its body before it is dressed.
 */
#include "content/vehicles/VehicleLook.h"

#include "game/vehicle/bodyMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <string>

namespace {

// Highlight size (0..1) of lacquer: every paintable part shares it, whatever its look asks.
constexpr float kPaintGloss = 0.65f;

// The walk starts at the part itself, so its own bodyMaterial wins over a parent's.
bodyMaterial* NearestBodyMaterial(engine::GameObject& part) {
    for (engine::Transform* t = &part.transform(); t; t = t->parent())
        if (auto* holder = t->gameObject().GetComponent<bodyMaterial>()) return holder;
    return nullptr;
}

std::shared_ptr<engine::Material> PaintFor(engine::GameObject& part, const PartLook& look) {
    bodyMaterial* holder = NearestBodyMaterial(part);
    if (!holder) {
        engine::Log::Warning("VehicleLook: paintable part \"" + part.name +
                             "\" has no bodyMaterial above it; it gets a colour of its own");
        return nullptr;
    }
    // The first paintable part decides the template colour; later parts join it, so one write
    // of "_Color" repaints the whole body.
    if (!holder->body_Material) {
        // Later parts' colour and emission are ignored: after a red shell, a roof asking for blue
        // is red too.
        holder->body_Material = engine::Material::Create("Body", look.color, look.emission);
        holder->body_Material->SetFloat(engine::Material::kGlossiness, kPaintGloss);
    }
    return holder->body_Material;
}

}  // namespace

void VehicleLook::Dress(engine::GameObject& part, const PartLook& look) {
    auto* filter = part.GetComponent<engine::MeshFilter>();
    if (!filter) filter = part.AddComponent<engine::MeshFilter>();
    filter->sharedMesh = engine::PrimitiveMeshes::Get(look.shape);
    auto* renderer = part.GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = part.AddComponent<engine::MeshRenderer>();

    std::shared_ptr<engine::Material> material = look.paintable ? PaintFor(part, look) : nullptr;
    // Null means not paintable or no holder found; either way the part keeps its own glossiness,
    // not kPaintGloss.
    if (!material) {
        material = engine::Material::Create(part.name, look.color, look.emission);
        material->SetFloat(engine::Material::kGlossiness, look.glossiness);
    }
    // The move gives up only this local reference; a paint material stays held by its
    // bodyMaterial.
    renderer->SetSharedMaterial(std::move(material));
}
