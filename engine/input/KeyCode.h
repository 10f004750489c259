#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The keys the game reads. Letters and digits are the keys of the main block; the keypad's Enter
/// counts as Return and the phone's back key as Escape, so one code serves every device.
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count  ///< number of codes; not a key
};

/// The code's own name ("A", "Alpha1", "UpArrow", "Escape").
std::string_view KeyCodeName(KeyCode key);

/// A key by name, as a script writes it: the code's name in any letter case, a single letter or
/// digit ("w", "1"), or one of the usual aliases ("up", "down", "left", "right", "esc", "enter",
/// "back"). Unknown names give nothing.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
