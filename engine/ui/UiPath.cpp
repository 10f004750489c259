/*
 * Turns a path into one active object or an error sentence, and writes an object's path back as
 * text. Find collects all matches, active or not, and decides by the active ones; the inactive
 * ones serve only to explain a failure. Of supplies the locations quoted in those messages.
 */
#include "engine/ui/UiPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyPath.h"

#include <vector>

namespace engine {

namespace {

// The outermost switched-off object on the way from the root to `go`.
const GameObject* InactiveAncestor(const GameObject& go) {
    // Overwritten on the way up, so the highest switched-off object wins: if both a panel and its
    // button are off, the panel is reported.
    const GameObject* found = nullptr;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) found = &t->gameObject();
    return found;
}

}  // namespace

std::string UiPath::Of(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

UiPath::Lookup UiPath::Find(std::string_view path) {
    const std::string quoted = "'" + std::string(path) + "'";
    // Inactive objects are searched too, so that the error can say "inactive" rather than "missing".
    const HierarchyPath::Matches found = HierarchyPath::Match(path, true);
    if (!found.wellFormed) return {nullptr, "the path " + quoted + " is malformed (empty name)"};
    const std::vector<GameObject*>& matches = found.objects;

    std::vector<GameObject*> active;
    for (GameObject* go : matches)
        if (go->activeInHierarchy()) active.push_back(go);
    // Inactive namesakes do not make a path ambiguous: one active match among three is a success.
    if (active.size() == 1) return {active.front(), {}};
    if (active.size() > 1) {
        std::string where;
        // Lists at most three places; with five matches, three are named and an ellipsis follows.
        for (std::size_t i = 0; i < active.size() && i < 3; ++i) where += (i ? ", " : "") + Of(*active[i]);
        if (active.size() > 3) where += ", …";
        return {nullptr, quoted + " matches " + std::to_string(active.size()) + " active objects (" + where +
                             "); name more of the path"};
    }
    if (!matches.empty()) {
        // Only the first inactive match is explained, even when there are several.
        const GameObject& first = *matches.front();
        const GameObject* off = InactiveAncestor(first);
        std::string why = off == &first ? "it is switched off" : "'" + (off ? off->name : first.name) + "' above it is switched off";
        return {nullptr, quoted + " (" + Of(first) + ") is inactive: " + why};
    }
    return {nullptr, "no object at " + quoted};
}

}  // namespace engine
