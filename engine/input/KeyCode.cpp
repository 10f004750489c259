/*
 * Converts between key codes and names through one table indexed by the code's value. Lookup by
 * name lowers the text once, then tries single characters, aliases and the table in that order, so
 * the first match wins.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

// Entries must stay in the enum's order, since the index is cast to and from KeyCode.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

struct Alias {
    std::string_view name;
    KeyCode key;
};

// Names here must be lower case: they are compared with text already lowered.
constexpr Alias kAliases[] = {
    {"up", KeyCode::UpArrow},     {"down", KeyCode::DownArrow}, {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow}, {"esc", KeyCode::Escape},   {"back", KeyCode::Escape},
    {"enter", KeyCode::Return},   {"ctrl", KeyCode::LeftControl}, {"shift", KeyCode::LeftShift},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view("None");
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const std::string lower = Lower(name);
    // Digits need this shortcut because the table spells them "Alpha7": "7" gives Alpha0 + 7, and
    // "D" becomes 'd', which gives A + 3.
    if (lower.size() == 1) {
        const char c = lower[0];
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    for (const Alias& alias : kAliases)
        if (alias.name == lower) return alias.key;
    // "None" names no key a script could press.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (Lower(kNames[i]) == lower) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
