#include "engine/ui/WidgetTextLayout.h"

#include "engine/core/Utf8.h"
#include "engine/ui/WidgetPainter.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Measurement noise must not push a line that exactly fits onto the next one.
constexpr float kFitSlack = 1e-3f;

std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// Breaks one word between code points; each piece gets at least one code point so a rectangle
// narrower than a letter still ends.
void BreakWord(std::string_view word, float width, float size, bool bold, WidgetPainter& painter,
               std::vector<std::string>& lines) {
    std::string piece;
    for (std::string_view cp : Utf8::Split(word)) {
        std::string candidate = piece + std::string(cp);
        if (!piece.empty() && painter.MeasureText(candidate, size, bold).x > width + kFitSlack) {
            lines.push_back(std::move(piece));
            piece = std::string(cp);
        } else {
            piece = std::move(candidate);
        }
    }
    lines.push_back(std::move(piece));
}

}  // namespace

std::vector<std::string> WidgetTextLayout::BreakLines(std::string_view text, float width, float size, bool bold, bool wrap,
                                                WidgetPainter& painter) {
    std::vector<std::string> lines;
    for (std::string_view paragraph : SplitOn(text, '\n')) {
        if (!wrap || painter.MeasureText(paragraph, size, bold).x <= width + kFitSlack) {
            lines.emplace_back(paragraph);
            continue;
        }
        std::string line;
        for (std::string_view word : SplitOn(paragraph, ' ')) {
            const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (painter.MeasureText(candidate, size, bold).x <= width + kFitSlack) {
                line = candidate;
                continue;
            }
            if (!line.empty()) lines.push_back(std::exchange(line, {}));
            if (painter.MeasureText(word, size, bold).x <= width + kFitSlack) {
                line = std::string(word);
            } else {
                BreakWord(word, width, size, bold, painter, lines);
                line = lines.back();  // the tail of the word may take more words after it
                lines.pop_back();
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

WidgetTextLayout::Result WidgetTextLayout::Arrange(std::string_view text, const Rect& rect, const Settings& s, WidgetPainter& painter) {
    const auto lineHeightAt = [&](float size) { return painter.MeasureText("", size, s.bold).y * s.lineSpacing; };
    // A size fits when the lines fit the box and no word had to be broken between letters: best
    // fit should pick "Ready" in a smaller size over "Rea" / "dy" in a larger one.
    const auto fits = [&](float size) {
        for (std::string_view paragraph : SplitOn(text, '\n'))
            for (std::string_view word : SplitOn(paragraph, ' '))
                if (painter.MeasureText(word, size, s.bold).x > rect.width + kFitSlack) return false;
        const std::vector<std::string> lines = BreakLines(text, rect.width, size, s.bold, s.wrap, painter);
        if (static_cast<float>(lines.size()) * lineHeightAt(size) > rect.height + kFitSlack) return false;
        for (const std::string& line : lines)
            if (painter.MeasureText(line, size, s.bold).x > rect.width + kFitSlack) return false;
        return true;
    };

    Result result;
    result.fontSize = s.fontSize;
    if (s.bestFit) {
        // Sizes that fit form a prefix of [min, max]: the largest one is found by bisection.
        int lo = std::max(1, std::min(s.minSize, s.maxSize)), hi = std::max(lo, s.maxSize);
        if (!fits(static_cast<float>(lo))) {
            hi = lo;
        } else {
            while (lo < hi) {
                const int mid = lo + (hi - lo + 1) / 2;
                if (fits(static_cast<float>(mid)))
                    lo = mid;
                else
                    hi = mid - 1;
            }
        }
        result.fontSize = static_cast<float>(lo);
    }

    const float size = result.fontSize;
    result.lineHeight = lineHeightAt(size);
    std::vector<std::string> lines = BreakLines(text, rect.width, size, s.bold, s.wrap, painter);
    if (s.truncate && result.lineHeight > 0.0f) {
        const auto room = static_cast<std::size_t>((rect.height + kFitSlack) / result.lineHeight);
        lines.resize(std::clamp<std::size_t>(room, 1, lines.size()));
    }

    const float total = static_cast<float>(lines.size()) * result.lineHeight;
    float top = AnchoredBlockTop(s.alignment, rect, total);
    for (std::string& line : lines) {
        const float width = painter.MeasureText(line, size, s.bold).x;
        result.lines.push_back({std::move(line), {AnchoredLineLeft(s.alignment, rect, width), top}, width});
        top -= result.lineHeight;
    }
    if (result.lines.empty()) {
        result.caret = {AnchoredLineLeft(s.alignment, rect, 0.0f), AnchoredBlockTop(s.alignment, rect, result.lineHeight)};
    } else {
        const Line& last = result.lines.back();
        result.caret = {last.topLeft.x + last.width, last.topLeft.y};
    }
    return result;
}

}  // namespace engine
