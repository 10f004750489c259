#pragma once

#include "engine/render/Color.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// How a surface looks: named shader properties. The lit shader reads "_Color" (albedo; its alpha
/// is the opacity of a Transparent material), "_EmissionColor" (added unlit, so an emissive part
/// glows at night as by day) and "_Glossiness" (0..1, the size and strength of the sun's highlight).
/// Other names are kept for game code to read back.
///
/// Materials are shared: renderers hold shared_ptrs, and changing a shared material changes every
/// renderer that uses it. Renderer::material() makes a renderer its own instance first (see there).
class Material {
public:
    enum class RenderMode { Opaque, Transparent };

    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kGlossiness = "_Glossiness";

    std::string name;
    RenderMode renderMode = RenderMode::Opaque;

    explicit Material(std::string materialName = "Material", const glm::vec4& color = Color::white);
    static std::shared_ptr<Material> Create(std::string materialName, const glm::vec4& color,
                                            const glm::vec4& emission = Color::black);
    /// A copy named "<name> (Instance)".
    static std::shared_ptr<Material> Instantiate(const Material& source);

    void SetColor(std::string_view property, const glm::vec4& value);
    /// The colour set under `property`; a name never set reads (0,0,0,0), with a logged warning.
    glm::vec4 GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    /// A name never set reads 0, with a logged warning.
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    /// "_Color".
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& value) { color_ = value; }
    /// "_EmissionColor".
    const glm::vec4& emissionColor() const { return emission_; }
    float glossiness() const { return glossiness_; }

private:
    glm::vec4 color_;
    glm::vec4 emission_{0.0f, 0.0f, 0.0f, 1.0f};
    float glossiness_ = 0.2f;
    // Properties no shader reads; a handful at most, so a vector beats a map.
    std::vector<std::pair<std::string, glm::vec4>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace engine
