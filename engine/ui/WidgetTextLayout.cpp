#include "engine/ui/WidgetTextLayout.h"

#include "engine/core/Utf8.h"
#include "engine/ui/WidgetPainter.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Measurement noise must not push a line that exactly fits onto the next one.
constexpr float kFitSlack = 1e-3f;

// Calls `visit` with each piece of `text` between separators (an empty text is one empty piece)
// until it returns false; says whether every piece was visited. Walking in place rather than
// collecting the pieces keeps a re-layout off the heap.
template <class Visit>
bool EachPart(std::string_view text, char separator, Visit&& visit) {
    while (true) {
        const std::size_t at = text.find(separator);
        if (!visit(text.substr(0, at))) return false;
        if (at == std::string_view::npos) return true;
        text.remove_prefix(at + 1);
    }
}

// From the first character of `whole` to the last one of `tail`, both views of the same text.
std::string_view Span(std::string_view whole, std::string_view tail) {
    return {whole.data(), static_cast<std::size_t>(tail.data() + tail.size() - whole.data())};
}

// Breaks one word between code points; each piece gets at least one code point so a rectangle
// narrower than a letter still ends. The last piece is returned instead of added: more words may
// follow it on its line.
std::string_view BreakWord(std::string_view word, float width, float size, bool bold, WidgetPainter& painter,
                           std::vector<WidgetTextLayout::Line>& lines) {
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < word.size();) {
        const std::size_t at = pos;
        Utf8::Next(word, pos);
        const std::string_view candidate = word.substr(start, pos - start);
        if (at > start && painter.MeasureText(candidate, size, bold).x > width + kFitSlack) {
            lines.push_back({word.substr(start, at - start)});
            start = at;
        }
    }
    return word.substr(start);
}

}  // namespace

WidgetTextLayout::Result::Result(const Result& other)
    : fontSize(other.fontSize), lineHeight(other.lineHeight), lines(other.lines), caret(other.caret),
      source_(other.source_) {
    Rebase(other.source_.data());
}

WidgetTextLayout::Result::Result(Result&& other) noexcept
    : fontSize(other.fontSize), lineHeight(other.lineHeight), lines(std::move(other.lines)), caret(other.caret) {
    // A short source lives inside the string object and does not move with its buffer.
    const char* from = other.source_.data();
    source_ = std::move(other.source_);
    Rebase(from);
}

WidgetTextLayout::Result& WidgetTextLayout::Result::operator=(const Result& other) {
    if (this == &other) return *this;
    fontSize = other.fontSize;
    lineHeight = other.lineHeight;
    lines = other.lines;
    caret = other.caret;
    source_ = other.source_;
    Rebase(other.source_.data());
    return *this;
}

WidgetTextLayout::Result& WidgetTextLayout::Result::operator=(Result&& other) noexcept {
    if (this == &other) return *this;
    fontSize = other.fontSize;
    lineHeight = other.lineHeight;
    lines = std::move(other.lines);
    caret = other.caret;
    const char* from = other.source_.data();
    source_ = std::move(other.source_);
    Rebase(from);
    return *this;
}

void WidgetTextLayout::Result::Rebase(const char* from) {
    for (Line& line : lines) line.text = {source_.data() + (line.text.data() - from), line.text.size()};
}

void WidgetTextLayout::BreakInto(std::string_view text, float width, float size, bool bold, bool wrap,
                                 WidgetPainter& painter, std::vector<Line>& lines) {
    // Every line is a run of `text`: words on a line are joined by the one space that separated
    // them, so a line is the span from its first word to its last and needs no string of its own.
    lines.clear();
    EachPart(text, '\n', [&](std::string_view paragraph) {
        if (!wrap || painter.MeasureText(paragraph, size, bold).x <= width + kFitSlack) {
            lines.push_back({paragraph});
            return true;
        }
        std::string_view line;
        EachPart(paragraph, ' ', [&](std::string_view word) {
            const std::string_view candidate = line.empty() ? word : Span(line, word);
            if (painter.MeasureText(candidate, size, bold).x <= width + kFitSlack) {
                line = candidate;
                return true;
            }
            if (!line.empty()) lines.push_back({std::exchange(line, {})});
            if (painter.MeasureText(word, size, bold).x <= width + kFitSlack)
                line = word;
            else
                line = BreakWord(word, width, size, bold, painter, lines);
            return true;
        });
        lines.push_back({line});
        return true;
    });
}

std::vector<std::string> WidgetTextLayout::BreakLines(std::string_view text, float width, float size, bool bold, bool wrap,
                                                      WidgetPainter& painter) {
    std::vector<Line> broken;
    BreakInto(text, width, size, bold, wrap, painter, broken);
    std::vector<std::string> lines;
    for (const Line& line : broken) lines.emplace_back(line.text);
    return lines;
}

WidgetTextLayout::Result WidgetTextLayout::Arrange(std::string_view text, const Rect& rect, const Settings& s,
                                                   WidgetPainter& painter) {
    Result result;
    Arrange(text, rect, s, painter, result);
    return result;
}

void WidgetTextLayout::Arrange(std::string_view text, const Rect& rect, const Settings& s, WidgetPainter& painter,
                               Result& result) {
    if (text.data() != result.source_.data() || text.size() != result.source_.size()) result.source_.assign(text);
    const std::string_view source = result.source_;
    // No line is shorter than one character, and only '\n' adds an empty one: room for this many
    // lines is room for any breaking of a text this long.
    result.lines.reserve(source.size() + 1);
    std::vector<Line>& lines = result.lines;

    const auto lineHeightAt = [&](float size) { return painter.MeasureText("", size, s.bold).y * s.lineSpacing; };
    // A size fits when the lines fit the box and no word had to be broken between letters: best
    // fit should pick "Ready" in a smaller size over "Rea" / "dy" in a larger one. The trial
    // breaks go into `lines` too: the final one overwrites them.
    const auto fits = [&](float size) {
        const bool wordsFit = EachPart(source, '\n', [&](std::string_view paragraph) {
            return EachPart(paragraph, ' ', [&](std::string_view word) {
                return painter.MeasureText(word, size, s.bold).x <= rect.width + kFitSlack;
            });
        });
        if (!wordsFit) return false;
        BreakInto(source, rect.width, size, s.bold, s.wrap, painter, lines);
        if (static_cast<float>(lines.size()) * lineHeightAt(size) > rect.height + kFitSlack) return false;
        for (const Line& line : lines)
            if (painter.MeasureText(line.text, size, s.bold).x > rect.width + kFitSlack) return false;
        return true;
    };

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
    BreakInto(source, rect.width, size, s.bold, s.wrap, painter, lines);
    if (s.truncate && result.lineHeight > 0.0f) {
        const auto room = static_cast<std::size_t>((rect.height + kFitSlack) / result.lineHeight);
        lines.resize(std::clamp<std::size_t>(room, 1, lines.size()));
    }

    const float total = static_cast<float>(lines.size()) * result.lineHeight;
    float top = AnchoredBlockTop(s.alignment, rect, total);
    for (Line& line : lines) {
        line.width = painter.MeasureText(line.text, size, s.bold).x;
        line.topLeft = {AnchoredLineLeft(s.alignment, rect, line.width), top};
        top -= result.lineHeight;
    }
    if (lines.empty()) {
        result.caret = {AnchoredLineLeft(s.alignment, rect, 0.0f), AnchoredBlockTop(s.alignment, rect, result.lineHeight)};
    } else {
        const Line& last = lines.back();
        result.caret = {last.topLeft.x + last.width, last.topLeft.y};
    }
}

}  // namespace engine
