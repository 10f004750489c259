#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Mesh;
}

// The 3D text of one number plate: sits just in front of the plate board and draws its text as
// flat letters (PlateLettering) with a MeshFilter and MeshRenderer on the same object, made on
// first use. An empty text draws nothing. Without a font (a broken install) the plate stays blank
// and the reason is logged once.
//
// A plain component, not a behaviour: it has no frame work, and the showroom strips every
// behaviour off its cars.
class PlateText : public engine::Component {
public:
    glm::vec2 area{0.46f, 0.085f};                  ///< m, the box the line is fitted into
    glm::vec4 ink{0.08f, 0.12f, 0.30f, 1.0f};       ///< letter colour

    void SetText(std::string_view utf8);
    const std::string& text() const { return text_; }
    /// The letters last built; empty (no vertices) for an empty text.
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

private:
    std::string text_;
    std::shared_ptr<engine::Mesh> mesh_;
};
