#pragma once

#include "engine/render/UiPainter.h"

namespace engine {

/// The painter of a run without graphics: measures text like the GL painter, draws nothing.
class NullUiPainter final : public UiPainter {
public:
    using UiPainter::UiPainter;
    using UiPainter::DrawSprite;

    void DrawRect(const Rect&, const glm::vec4&, const ShapeStyle&) override {}
    void DrawSprite(const Rect&, const Sprite&, const glm::vec4&, const ShapeStyle&, const Rect&) override {}
    void DrawTexture(const Rect&, const RenderTexture&, const glm::vec4&, const ShapeStyle&) override {}
    void DrawText(std::string_view, const Rect&, const TextStyle&) override {}
};

}  // namespace engine
