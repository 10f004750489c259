#pragma once

#include "engine/ui/WidgetPainter.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A painter without a screen: it records what it is asked to draw, so tests (and headless runs
/// that want to inspect a frame) can read the draw list. Text is measured by a fixed-advance rule
/// — every code point is 0.5 × size wide (0.6 × size when bold) and a line box is 1.2 × size high
/// — so layouts are exact and the same everywhere.
class HeadlessWidgetPainter : public WidgetPainter {
public:
    enum class Kind { RoundedRect, Sprite, RadialFill, Text };

    struct Command {
        Kind kind = Kind::RoundedRect;
        glm::mat3 toScreen{1.0f};
        UiRect rect;          ///< local; for Text: the line box
        std::string content;  ///< sprite name, or the text line
        glm::vec4 colour{1.0f};
        float cornerRadius = 0.0f;
        UiRect uv;
        float amount = 1.0f, startDegrees = 0.0f;
        bool clockwise = true;
        float size = 0.0f;
        bool bold = false;
        bool clipped = false;
        UiRect clip;  ///< screen pixels, when `clipped`

        /// The screen-space bounds of `rect`.
        UiRect ScreenBounds() const;
    };

    static constexpr float kAdvance = 0.5f;      ///< code point width per unit of size
    static constexpr float kBoldAdvance = 0.6f;  ///< the same, bold
    static constexpr float kLineHeight = 1.2f;   ///< line box height per unit of size

    void BeginFrame(glm::vec2 screenSize) override;
    void FillRoundedRect(const glm::mat3& toScreen, const UiRect& rect, float cornerRadius,
                         const glm::vec4& colour) override;
    void DrawSprite(const glm::mat3& toScreen, const UiRect& rect, std::string_view sprite, const glm::vec4& tint,
                    const UiRect& uv) override;
    void DrawRadialFill(const glm::mat3& toScreen, const UiRect& rect, std::string_view sprite, const glm::vec4& tint,
                        float amount, float startDegrees, bool clockwise) override;
    void DrawText(const glm::mat3& toScreen, glm::vec2 topLeft, std::string_view line, float size,
                  const glm::vec4& colour, bool bold) override;
    glm::vec2 MeasureText(std::string_view line, float size, bool bold) override;
    void PushClipRect(const UiRect& screenRect) override;
    void PopClipRect() override;

    const std::vector<Command>& commands() const { return commands_; }
    /// The text commands' lines, in draw order.
    std::vector<std::string> TextLines() const;
    /// Clip rectangles still pushed (0 after a balanced frame).
    std::size_t clipDepth() const { return clips_.size(); }
    glm::vec2 screenSize() const { return screenSize_; }

private:
    Command& Add(Kind kind, const glm::mat3& toScreen, const UiRect& rect, const glm::vec4& colour);

    std::vector<Command> commands_;
    std::vector<UiRect> clips_;
    glm::vec2 screenSize_{0.0f};
};

}  // namespace engine
