/*
 * Resolves a path by keeping the whole set of candidates at each name, so that the caller can tell
 * no match from one or several. The first name fills the set, from root objects if pinned and from
 * a walk of the loaded scenes if not. Each further name replaces the set with the matching
 * descendants of its members.
 */
#include "engine/core/HierarchyPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace engine {

namespace {

// Keeps empty pieces, which Match relies on to reject a path: "a//b" gives "a", "", "b", and ""
// gives one empty piece. The views point into the caller's characters.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) return parts;
        path.remove_prefix(slash + 1);
    }
}

// Candidates can be nested: for "A/B" in a tree A > A > B, the same B is reached from both A
// objects but must count once.
void AddUnique(std::vector<GameObject*>& list, GameObject* go) {
    if (std::find(list.begin(), list.end(), go) == list.end()) list.push_back(go);
}

}  // namespace

HierarchyPath::Matches HierarchyPath::Match(std::string_view path, bool includeInactive) {
    const bool pinned = !path.empty() && path.front() == '/';
    if (pinned) path.remove_prefix(1);
    const std::vector<std::string_view> names = Split(path);
    if (std::any_of(names.begin(), names.end(), [](std::string_view n) { return n.empty(); }))
        return {false, {}};

    std::vector<GameObject*> matches;
    if (pinned) {
        SceneManager::ForEachLoadedScene([&](Scene& scene) {
            for (GameObject* root : scene.GetRootGameObjects())
                if (root->name == names[0] && !root->isMarkedForDestroy() &&
                    (includeInactive || root->activeInHierarchy()))
                    matches.push_back(root);
        });
    } else {
        GameObject::VisitAll(
            [&](GameObject& go) {
                if (go.name == names[0]) matches.push_back(&go);
                return true;
            },
            includeInactive);
    }
    for (std::size_t i = 1; i < names.size() && !matches.empty(); ++i) {
        std::vector<GameObject*> next;
        for (GameObject* base : matches) {
            const Transform& t = base->transform();
            // Starts at the children so that a candidate cannot match itself: "A/A" needs a second
            // A further down.
            for (std::size_t c = 0; c < t.childCount(); ++c)
                t.GetChild(c)->gameObject().VisitSubtree(
                    [&](GameObject& go) {
                        if (go.name == names[i]) AddUnique(next, &go);
                        return true;
                    },
                    includeInactive);
        }
        matches = std::move(next);
    }
    return {true, std::move(matches)};
}

}  // namespace engine
