#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// The kind a key was last written with; None when the key is absent.
enum class PrefKind { None, Int, Float, String };

/// One stored value; the alternative is the kind.
using PrefValue = std::variant<std::int32_t, float, std::string>;

PrefKind KindOf(const PrefValue& value);
std::string_view KindName(PrefKind kind); ///< "none", "int", "float", "string"

/// A flat map key -> (kind, value), the only persistent state of the game.
///
/// Contract shared by every implementation:
/// - A read of an absent key gives 0, 0.0f or "". A read with another kind than the key was
///   written with also gives that default, and HasKey stays true.
/// - Writing a key with another kind replaces the old value and kind.
/// - Set* returns true only when the value is stored for good (for a file store: on disk). On
///   false the previous value, if any, is still there; the failure has been logged.
/// - Floats must be finite: NaN and ±inf are refused (false, logged). SQLite cannot keep a NaN
///   and JSON cannot show either, so the store never holds one and every read is a number.
/// - Keys are any text (UTF-8 expected, not checked), including the empty string.
///
/// Not thread-safe: the game reaches the store from the main thread only.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;

    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const { return Kind(key) != PrefKind::None; }
    PrefKind Kind(std::string_view key) const;

    /// The value under `key` whatever its kind, or nothing when absent (or unreadable).
    virtual std::optional<PrefValue> Read(std::string_view key) const = 0;

    /// True when the key is absent afterwards and that is stored for good; deleting an absent
    /// key succeeds.
    virtual bool DeleteKey(std::string_view key) = 0;

    /// Every key, sorted by byte value (the order of the dump).
    virtual std::vector<std::string> Keys() const = 0;

protected:
    /// Stores `value` (already validated) under `key`, replacing any kind.
    virtual bool Write(std::string_view key, const PrefValue& value) = 0;
};

} // namespace engine
