#include "game/garage/PlateText.h"

#include "game/garage/PlateLettering.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Matt print: the letters should not flash in the sun like the lacquer around them.
constexpr float kInkGloss = 0.05f;

}  // namespace

void PlateText::SetText(std::string_view utf8) {
    // Every change of car in the showroom writes the text again; the letters stay as they are.
    if (mesh_ && text_ == utf8) return;
    text_ = std::string(utf8);
    if (!mesh_) mesh_ = std::make_shared<engine::Mesh>("PlateText");
    PlateLettering::Geometry g;
    if (const engine::Font* font = engine::FontLibrary::shared().Get(engine::FontStyle::Bold)) {
        g = PlateLettering::Build(*font, text_, area);
    } else {
        static bool told = false;
        if (!told) engine::Log::Error("Plates: no font to letter them with; they stay blank");
        told = true;
    }
    mesh_->SetData(std::move(g.positions), std::move(g.normals), std::move(g.indices));

    engine::GameObject& object = gameObject();
    auto* filter = object.GetComponent<engine::MeshFilter>();
    if (!filter) filter = object.AddComponent<engine::MeshFilter>();
    filter->sharedMesh = mesh_;
    if (!object.GetComponent<engine::MeshRenderer>()) {
        auto material = engine::Material::Create("PlateInk", ink);
        material->SetFloat(engine::Material::kGlossiness, kInkGloss);
        object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    }
}
