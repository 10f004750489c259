/*
 * Finds code points in UTF-8 text by telling continuation bytes (10xxxxxx) from the bytes that
 * start one.
 */
#include "engine/ui/CodePoints.h"

namespace engine {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t CodePoints::Count(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += !IsContinuation(c);
    return n;
}

std::size_t CodePoints::PrefixBytes(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        // Tested at the next start byte, so the last code point counted keeps its continuation
        // bytes: for a two-byte letter followed by "a", count 1 gives 2.
        if (seen == count) return i;
        ++seen;
    }
    return text.size();
}

void CodePoints::PopBack(std::string& text) {
    while (!text.empty()) {
        const char last = text.back();
        text.pop_back();
        if (!IsContinuation(last)) return;
    }
}

std::vector<std::string_view> CodePoints::Split(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // The extra pass at text.size() flushes the last piece; empty text never enters the loop.
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || !IsContinuation(text[i])) {
            out.push_back(text.substr(start, i - start));
            start = i;
        }
    return out;
}

}  // namespace engine
