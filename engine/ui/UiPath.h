#pragma once

#include <string>
#include <string_view>

namespace engine {

class GameObject;

/// Finds an object by the names a script uses, and says why when it cannot.
///
/// A path is names separated by "/", each found among the descendants (not only the children) of
/// the one before: "ColorUpgrades/buyButton". A leading "/" pins the first name to a root object.
/// The path must lead to exactly one active object. The errors tell the cases apart: nothing of
/// that name, only inactive matches (naming the switched-off ancestor), or several active matches
/// (naming where they are).
class UiPath {
public:
    struct Lookup {
        GameObject* object = nullptr;
        std::string error;  ///< empty when found
        explicit operator bool() const { return object != nullptr; }
    };

    static Lookup Find(std::string_view path);

    /// "Root/Child/Leaf": the names from the root down to `object`.
    static std::string Of(const GameObject& object);
};

}  // namespace engine
