#pragma once

#include "engine/ui/WidgetPainter.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A painter that records what it is asked to draw, so tests of the toolkit can read the draw
/// list. Text is measured by a fixed-advance rule — every character is 0.5 × size wide (0.6 × size
/// when bold) and a line box is 1.2 × size high — so layouts in tests are exact numbers. Runs of
/// the game, headless ones included, paint through the renderer's WidgetPainterBridge instead,
/// which measures with the real fonts.
class RecordingWidgetPainter : public WidgetPainter {
public:
    enum class Kind { RoundedRect, Sprite, RadialFill, Text };

    struct Command {
        Kind kind = Kind::RoundedRect;
        glm::mat3 toScreen{1.0f};
        Rect rect;          ///< local; for Text: the line box
        std::string content;  ///< sprite name, or the text line
        glm::vec4 colour{1.0f};
        float cornerRadius = 0.0f;
        Rect uv;
        float amount = 1.0f, startDegrees = 0.0f;
        bool clockwise = true;
        float size = 0.0f;
        bool bold = false;
        bool clipped = false;
        Rect clip;  ///< screen pixels, when `clipped`

        /// The screen-space bounds of `rect`.
        Rect ScreenBounds() const;
    };

    static constexpr float kAdvance = 0.5f;      ///< code point width per unit of size
    static constexpr float kBoldAdvance = 0.6f;  ///< the same, bold
    static constexpr float kLineHeight = 1.2f;   ///< line box height per unit of size

    void BeginFrame(glm::vec2 screenSize) override;
    void FillRoundedRect(const glm::mat3& toScreen, const Rect& rect, float cornerRadius,
                         const glm::vec4& colour) override;
    void DrawSprite(const glm::mat3& toScreen, const Rect& rect, std::string_view sprite, const glm::vec4& tint,
                    const Rect& uv) override;
    void DrawRadialFill(const glm::mat3& toScreen, const Rect& rect, std::string_view sprite, const glm::vec4& tint,
                        float amount, float startDegrees, bool clockwise) override;
    void DrawText(const glm::mat3& toScreen, glm::vec2 topLeft, std::string_view line, float size,
                  const glm::vec4& colour, bool bold) override;
    glm::vec2 MeasureText(std::string_view line, float size, bool bold) override;
    void PushClipRect(const Rect& screenRect) override;
    void PopClipRect() override;

    const std::vector<Command>& commands() const { return commands_; }
    /// The text commands' lines, in draw order.
    std::vector<std::string> TextLines() const;
    /// Clip rectangles still pushed (0 after a balanced frame).
    std::size_t clipDepth() const { return clips_.size(); }
    glm::vec2 screenSize() const { return screenSize_; }

private:
    Command& Add(Kind kind, const glm::mat3& toScreen, const Rect& rect, const glm::vec4& colour);

    std::vector<Command> commands_;
    std::vector<Rect> clips_;
    glm::vec2 screenSize_{0.0f};
};

}  // namespace engine
