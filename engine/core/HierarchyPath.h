#pragma once

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// What a hierarchy path names, for GameObject::Find and the interface's UiPath (which words its
/// own errors): names separated by "/", each found among the descendants (not only the children)
/// of the one before; a leading "/" pins the first name to a root object of a loaded scene.
/// Objects marked for destruction never match.
class HierarchyPath {
public:
    struct Matches {
        bool wellFormed = true;            ///< false when a name is empty ("", "a//b", "a/")
        std::vector<GameObject*> objects;  ///< each once, in scene and hierarchy order
    };

    /// With `includeInactive` false, only objects active in the hierarchy are walked.
    static Matches Match(std::string_view path, bool includeInactive);
};

}  // namespace engine
