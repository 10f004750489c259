/*
 * Records paint calls as Commands instead of drawing them, so a frame can be read back afterwards.
 * BeginFrame empties the list and the clip stack; each draw call then goes through Add, which
 * copies in the clip current at that moment, and fills in its own fields. A clip must therefore be
 * pushed before the draws it covers.
 */
#include "engine/ui/HeadlessWidgetPainter.h"

#include "engine/ui/CodePoints.h"

#include <glm/vec3.hpp>

namespace engine {

UiRect HeadlessWidgetPainter::Command::ScreenBounds() const {
    const glm::vec2 corners[4] = {rect.min, {rect.min.x, rect.max().y}, rect.max(), {rect.max().x, rect.min.y}};
    glm::vec2 lo(1e30f), hi(-1e30f);
    // The transform may rotate the rectangle, so all four corners are mapped; two opposite ones
    // would not be enough.
    for (const glm::vec2& c : corners) {
        const glm::vec3 p = toScreen * glm::vec3(c, 1.0f);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return UiRect::FromMinMax(lo, hi);
}

void HeadlessWidgetPainter::BeginFrame(glm::vec2 screenSize) {
    commands_.clear();
    clips_.clear();
    screenSize_ = screenSize;
}

// The returned reference lasts only until the next Add, which may move the vector's storage, so
// callers fill it in at once.
HeadlessWidgetPainter::Command& HeadlessWidgetPainter::Add(Kind kind, const glm::mat3& toScreen, const UiRect& rect,
                                                   const glm::vec4& colour) {
    Command c;
    c.kind = kind;
    c.toScreen = toScreen;
    c.rect = rect;
    c.colour = colour;
    if (!clips_.empty()) {
        c.clipped = true;
        // Only the innermost clip is stored, as pushed, without intersecting it with outer ones.
        c.clip = clips_.back();
    }
    commands_.push_back(std::move(c));
    return commands_.back();
}

void HeadlessWidgetPainter::FillRoundedRect(const glm::mat3& toScreen, const UiRect& rect, float cornerRadius,
                                        const glm::vec4& colour) {
    Add(Kind::RoundedRect, toScreen, rect, colour).cornerRadius = cornerRadius;
}

void HeadlessWidgetPainter::DrawSprite(const glm::mat3& toScreen, const UiRect& rect, std::string_view sprite,
                                   const glm::vec4& tint, const UiRect& uv) {
    Command& c = Add(Kind::Sprite, toScreen, rect, tint);
    c.content = sprite;
    c.uv = uv;
}

void HeadlessWidgetPainter::DrawRadialFill(const glm::mat3& toScreen, const UiRect& rect, std::string_view sprite,
                                       const glm::vec4& tint, float amount, float startDegrees, bool clockwise) {
    Command& c = Add(Kind::RadialFill, toScreen, rect, tint);
    c.content = sprite;
    c.amount = amount;
    c.startDegrees = startDegrees;
    c.clockwise = clockwise;
}

void HeadlessWidgetPainter::DrawText(const glm::mat3& toScreen, glm::vec2 topLeft, std::string_view line, float size,
                                 const glm::vec4& colour, bool bold) {
    const glm::vec2 box = MeasureText(line, size, bold);
    // Y grows upwards, so the box hangs below topLeft: 3 regular characters at size 20 measure 30
    // × 24, and topLeft (10, 100) gives a minimum of (10, 76).
    Command& c = Add(Kind::Text, toScreen, {{topLeft.x, topLeft.y - box.y}, box}, colour);
    c.content = line;
    c.size = size;
    c.bold = bold;
}

glm::vec2 HeadlessWidgetPainter::MeasureText(std::string_view line, float size, bool bold) {
    const float advance = (bold ? kBoldAdvance : kAdvance) * size;
    return {advance * static_cast<float>(CodePoints::Count(line)), kLineHeight * size};
}

void HeadlessWidgetPainter::PushClipRect(const UiRect& screenRect) { clips_.push_back(screenRect); }

void HeadlessWidgetPainter::PopClipRect() {
    // A pop with nothing pushed is ignored.
    if (!clips_.empty()) clips_.pop_back();
}

std::vector<std::string> HeadlessWidgetPainter::TextLines() const {
    std::vector<std::string> lines;
    for (const Command& c : commands_)
        if (c.kind == Kind::Text) lines.push_back(c.content);
    return lines;
}

}  // namespace engine
