/*
 * Stores named colour and float properties. The three built-in names map to fields of their own,
 * which the typed accessors read directly; other names go to two small lists, searched in order.
 * Setters add a name they do not find, while getters log a warning and return a zero value.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

// Linear search by name; returns end() when absent. A template so that it serves both lists, const
// or not.
template <class V>
auto Find(V& list, std::string_view key) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == key; });
}

}  // namespace

Material::Material(std::string materialName, const glm::vec4& color) : name(std::move(materialName)), color_(color) {}

std::shared_ptr<Material> Material::Create(std::string materialName, const glm::vec4& color, const glm::vec4& emission) {
    auto m = std::make_shared<Material>(std::move(materialName), color);
    m->emission_ = emission;
    return m;
}

// The copy takes over render mode and properties, and later changes to either material leave the
// other alone. Copying an instance adds the suffix again: "Wood (Instance) (Instance)".
std::shared_ptr<Material> Material::Instantiate(const Material& source) {
    auto m = std::make_shared<Material>(source);
    m->name = source.name + " (Instance)";
    return m;
}

void Material::SetColor(std::string_view property, const glm::vec4& value) {
    if (property == kColor) {
        color_ = value;
    } else if (property == kEmissionColor) {
        emission_ = value;
    } else if (auto it = Find(colors_, property); it != colors_.end()) {
        it->second = value;
    } else {
        colors_.emplace_back(std::string(property), value);
    }
}

glm::vec4 Material::GetColor(std::string_view property) const {
    if (property == kColor) return color_;
    if (property == kEmissionColor) return emission_;
    if (auto it = Find(colors_, property); it != colors_.end()) return it->second;
    Log::Warning("Material \"" + name + "\" has no colour property \"" + std::string(property) + "\"");
    return Color::clear;
}

// Colours and floats are separate namespaces: setting the float "_Color" adds an entry to floats_
// and leaves the albedo as it was.
void Material::SetFloat(std::string_view property, float value) {
    if (property == kGlossiness) {
        glossiness_ = value;
    } else if (auto it = Find(floats_, property); it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace_back(std::string(property), value);
    }
}

float Material::GetFloat(std::string_view property) const {
    if (property == kGlossiness) return glossiness_;
    if (auto it = Find(floats_, property); it != floats_.end()) return it->second;
    Log::Warning("Material \"" + name + "\" has no float property \"" + std::string(property) + "\"");
    return 0.0f;
}

// True for a name of either kind, so it does not tell which getter will find the value.
bool Material::HasProperty(std::string_view property) const {
    return property == kColor || property == kEmissionColor || property == kGlossiness ||
           Find(colors_, property) != colors_.end() || Find(floats_, property) != floats_.end();
}

}  // namespace engine
