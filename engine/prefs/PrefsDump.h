#pragma once

#include <string>

namespace engine {

class PreferenceStore;

/// The whole store as readable JSON, for `parkline --dump-prefs`: one object, keys in store
/// order, each value in the JSON form of its kind so the kind can be read back from the text:
///
///     {"LastLevel": 3, "PlayerCoin": 5000.0, "SpinTimer": 1e+20, "UserName": "Ali"}
///
/// - int: a JSON integer (no point, no exponent);
/// - float: a JSON number that always has a decimal point or an exponent, written with the
///   fewest digits that read back as the same float (0.1f prints 0.1);
/// - string: a JSON string. Bytes that are not UTF-8 (in keys or values) print as U+FFFD.
class PrefsDump {
public:
    static std::string Dump(const PreferenceStore& store, int indent = 2);
};

} // namespace engine
