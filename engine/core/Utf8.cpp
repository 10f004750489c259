/*
 * Decodes UTF-8 one character at a time through Next, which moves the caller's position forward by
 * at least one byte whether the input is good or bad. The other functions are loops over Next, so
 * they end on malformed text and agree on where characters begin.
 */
#include "engine/core/Utf8.h"

namespace engine {

char32_t Utf8::Next(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra;
    char32_t cp;
    char32_t minimum;
    // The lead byte's high bits give the number of continuation bytes, and its low bits start the
    // code point. For D0 96, D0 leaves 0x10, and adding the six bits 0x16 gives 0x416.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // Checked before the loop reads ahead. E2 82 at the end of the text yields two replacements,
    // one per byte.
    if (pos + extra >= text.size()) {  // truncated at the end
        ++pos;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(pos + k);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms by the minimum for their length: C0 80 decodes to 0, below 0x80.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // A character takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) out.push_back(Next(text, pos));
    return out;
}

std::size_t Utf8::Count(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) Next(text, pos);
    return n;
}

std::size_t Utf8::PrefixBytes(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count && pos < text.size(); ++n) Next(text, pos);
    return pos;
}

void Utf8::PopBack(std::string& text) {
    // Forward from the start: only the decoder knows whether the tail is one character or several
    // bad bytes. Input fields are short, so the walk costs nothing worth a cleverer search.
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        last = pos;
        Next(text, pos);
    }
    text.resize(last);
}

// The pieces are views into the caller's buffer and are valid only as long as it is.
std::vector<std::string_view> Utf8::Split(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        Next(text, pos);
        out.push_back(text.substr(start, pos - start));
    }
    return out;
}

}  // namespace engine
