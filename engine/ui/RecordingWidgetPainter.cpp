/*
 * Turns paint calls into a flat list of commands that can be read back after the frame. BeginFrame
 * empties the list, then the draw calls go through Add, which stamps the clip in force and appends
 * the command, and the caller fills in what its kind needs. Clips live on a stack of their own, so
 * a command keeps its clip after the pop.
 */
#include "engine/ui/RecordingWidgetPainter.h"

#include "engine/core/Utf8.h"

#include <glm/vec3.hpp>

namespace engine {

Rect RecordingWidgetPainter::Command::ScreenBounds() const {
    const glm::vec2 corners[4] = {rect.min(), {rect.x, rect.max().y}, rect.max(), {rect.max().x, rect.y}};
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec2& c : corners) {
        // The third component of 1 lets the matrix's translation take effect. Taking the extremes
        // of all four corners keeps the box right under rotation and negative scale.
        const glm::vec3 p = toScreen * glm::vec3(c, 1.0f);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

void RecordingWidgetPainter::BeginFrame(glm::vec2 screenSize) {
    commands_.clear();
    // A push left open by the previous frame would otherwise clip this one.
    clips_.clear();
    screenSize_ = screenSize;
}

RecordingWidgetPainter::Command& RecordingWidgetPainter::Add(Kind kind, const glm::mat3& toScreen, const Rect& rect,
                                                   const glm::vec4& colour) {
    Command c;
    c.kind = kind;
    c.toScreen = toScreen;
    c.rect = rect;
    c.colour = colour;
    if (!clips_.empty()) {
        c.clipped = true;
        // Just the innermost clip is recorded, as it was pushed; it is not intersected with the
        // outer ones.
        c.clip = clips_.back();
    }
    commands_.push_back(std::move(c));
    // The reference points into the vector, so finish filling it before the next Add, which may
    // reallocate.
    return commands_.back();
}

void RecordingWidgetPainter::FillRoundedRect(const glm::mat3& toScreen, const Rect& rect, float cornerRadius,
                                        const glm::vec4& colour) {
    Add(Kind::RoundedRect, toScreen, rect, colour).cornerRadius = cornerRadius;
}

void RecordingWidgetPainter::DrawSprite(const glm::mat3& toScreen, const Rect& rect, std::string_view sprite,
                                   const glm::vec4& tint, const Rect& uv) {
    Command& c = Add(Kind::Sprite, toScreen, rect, tint);
    c.content = sprite;
    c.uv = uv;
}

void RecordingWidgetPainter::DrawRadialFill(const glm::mat3& toScreen, const Rect& rect, std::string_view sprite,
                                       const glm::vec4& tint, float amount, float startDegrees, bool clockwise) {
    Command& c = Add(Kind::RadialFill, toScreen, rect, tint);
    c.content = sprite;
    c.amount = amount;
    c.startDegrees = startDegrees;
    c.clockwise = clockwise;
}

void RecordingWidgetPainter::DrawText(const glm::mat3& toScreen, glm::vec2 topLeft, std::string_view line, float size,
                                 const glm::vec4& colour, bool bold) {
    const glm::vec2 box = MeasureText(line, size, bold);
    // The y axis points up, so the box starts one line height below the given top: top 100 at size
    // 20 gives a box from 76 to 100.
    Command& c = Add(Kind::Text, toScreen, {{topLeft.x, topLeft.y - box.y}, box}, colour);
    c.content = line;
    c.size = size;
    c.bold = bold;
}

glm::vec2 RecordingWidgetPainter::MeasureText(std::string_view line, float size, bool bold) {
    const float advance = (bold ? kBoldAdvance : kAdvance) * size;
    // Counts code points, not bytes, so an accented letter stored in two bytes is as wide as a
    // plain one. Two characters at size 20 measure 20 × 24, or 24 × 24 in bold.
    return {advance * static_cast<float>(Utf8::Count(line)), kLineHeight * size};
}

void RecordingWidgetPainter::PushClipRect(const Rect& screenRect) { clips_.push_back(screenRect); }

void RecordingWidgetPainter::PopClipRect() {
    if (!clips_.empty()) clips_.pop_back();
}

std::vector<std::string> RecordingWidgetPainter::TextLines() const {
    std::vector<std::string> lines;
    for (const Command& c : commands_)
        if (c.kind == Kind::Text) lines.push_back(c.content);
    return lines;
}

}  // namespace engine
