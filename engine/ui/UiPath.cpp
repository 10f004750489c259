#include "engine/ui/UiPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) return parts;
        path.remove_prefix(slash + 1);
    }
}

void AddUnique(std::vector<GameObject*>& list, GameObject* go) {
    if (std::find(list.begin(), list.end(), go) == list.end()) list.push_back(go);
}

// The outermost switched-off object on the way from the root to `go`.
const GameObject* InactiveAncestor(const GameObject& go) {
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
    std::string_view rest = path;
    const bool pinned = !rest.empty() && rest.front() == '/';
    if (pinned) rest.remove_prefix(1);
    const std::vector<std::string_view> names = Split(rest);
    if (rest.empty() || std::any_of(names.begin(), names.end(), [](std::string_view n) { return n.empty(); }))
        return {nullptr, "the path " + quoted + " is malformed (empty name)"};

    // Inactive objects are searched too, so that the error can say "inactive" rather than "missing".
    std::vector<GameObject*> matches;
    if (pinned) {
        SceneManager::ForEachLoadedScene([&](Scene& scene) {
            for (GameObject* root : scene.GetRootGameObjects())
                if (root->name == names[0] && !root->isMarkedForDestroy()) matches.push_back(root);
        });
    } else {
        GameObject::VisitAll(
            [&](GameObject& go) {
                if (go.name == names[0]) matches.push_back(&go);
                return true;
            },
            true);
    }
    for (std::size_t i = 1; i < names.size() && !matches.empty(); ++i) {
        std::vector<GameObject*> next;
        for (GameObject* base : matches) {
            const Transform& t = base->transform();
            for (std::size_t c = 0; c < t.childCount(); ++c)
                t.GetChild(c)->gameObject().VisitSubtree(
                    [&](GameObject& go) {
                        if (go.name == names[i]) AddUnique(next, &go);
                        return true;
                    },
                    true);
        }
        matches = std::move(next);
    }

    std::vector<GameObject*> active;
    for (GameObject* go : matches)
        if (go->activeInHierarchy()) active.push_back(go);
    if (active.size() == 1) return {active.front(), {}};
    if (active.size() > 1) {
        std::string where;
        for (std::size_t i = 0; i < active.size() && i < 3; ++i) where += (i ? ", " : "") + Of(*active[i]);
        if (active.size() > 3) where += ", …";
        return {nullptr, quoted + " matches " + std::to_string(active.size()) + " active objects (" + where +
                             "); name more of the path"};
    }
    if (!matches.empty()) {
        const GameObject& first = *matches.front();
        const GameObject* off = InactiveAncestor(first);
        std::string why = off == &first ? "it is switched off" : "'" + (off ? off->name : first.name) + "' above it is switched off";
        return {nullptr, quoted + " (" + Of(first) + ") is inactive: " + why};
    }
    return {nullptr, "no object at " + quoted};
}

}  // namespace engine
