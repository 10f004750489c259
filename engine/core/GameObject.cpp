/*
 * Builds scene objects, passes their changes on to Lifecycle and searches the loaded scenes. A new
 * object makes its own Transform and enters its scene's root list, so it starts as a root even
 * when a parent follows at once. SetActive and Attach store the new state first and then call
 * Lifecycle, which works out the callbacks due. Tag searches run on VisitAll, which walks the
 * roots through VisitSubtree until the visitor returns false; Find hands its path to HierarchyPath
 * and accepts a single match only.
 */
#include "engine/core/GameObject.h"

#include "engine/core/HierarchyPath.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <string>

namespace engine {

GameObject::GameObject(std::string objectName, Scene& scene) : Object(std::move(objectName)), scene_(&scene) {
    // Names this object as the owner while its Transform is constructed. The earlier value is put
    // back, not cleared, because an object may be created inside the constructor of a component
    // that AddComponent is making for another object.
    GameObject* saved = std::exchange(Component::constructingOwner_, this);
    transform_ = new Transform();
    Component::constructingOwner_ = saved;
    components_.emplace_back(transform_);
    scene.roots_.push_back(transform_);
}

GameObject::~GameObject() {
    // Newest first, the Transform last: a component's destructor may still read its position.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
    if (scene && !scene->isLoaded()) {
        Log::Error("GameObject::Create: scene '" + scene->name() + "' is not loaded; '" + name +
                   "' goes to the current scene instead");
        scene = nullptr;
    }
    return new GameObject(std::move(name), scene ? *scene : SceneManager::CreationTarget());
}

GameObject* GameObject::AddChild(std::string childName) {
    GameObject* child = Create(std::move(childName), scene_);
    child->transform().SetParent(transform_, false);
    return child;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Lifecycle::ActivationChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The component must be in the list before Lifecycle hears of it: its Awake may run inside
    // that call and look for components on this object.
    components_.push_back(std::move(component));
    Lifecycle::ComponentAttached(c);
}

void GameObject::VisitSubtree(const std::function<bool(GameObject&)>& visit, bool includeInactive) const {
    // Returns false once `visit` asked to stop.
    struct Walker {
        const std::function<bool(GameObject&)>& visit;
        bool includeInactive;
        bool operator()(const GameObject& go) const {
            // True here means "carry on with the siblings": the skipped object's whole subtree is
            // left out, but the walk does not end.
            if (go.isMarkedForDestroy() || (!includeInactive && !go.activeInHierarchy())) return true;
            if (!visit(const_cast<GameObject&>(go))) return false;
            const Transform& t = go.transform();
            for (std::size_t i = 0; i < t.childCount(); ++i)
                if (!(*this)(t.GetChild(i)->gameObject())) return false;
            return true;
        }
    };
    Walker{visit, includeInactive}(*this);
}

void GameObject::VisitAll(const std::function<bool(GameObject&)>& visit, bool includeInactive) {
    // The per-scene callback returns nothing, so it cannot end the loop over scenes; this flag
    // makes the remaining scenes return at once.
    bool stopped = false;
    SceneManager::ForEachLoadedScene([&](Scene& scene) {
        if (stopped) return;
        for (GameObject* root : scene.GetRootGameObjects()) {
            root->VisitSubtree(
                [&](GameObject& go) {
                    if (!visit(go)) stopped = true;
                    return !stopped;
                },
                includeInactive);
            if (stopped) return;
        }
    });
}

GameObject* GameObject::Find(std::string_view path) {
    const std::vector<GameObject*> matches = HierarchyPath::Match(path, false).objects;
    if (matches.size() == 1) return matches.front();
    if (matches.size() > 1)
        Log::Warning("GameObject::Find: '" + std::string(path) + "' matches " + std::to_string(matches.size()) +
                     " active objects");
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view wanted) {
    GameObject* found = nullptr;
    VisitAll(
        [&](GameObject& go) {
            if (go.tag == wanted) found = &go;
            return found == nullptr;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view wanted) {
    std::vector<GameObject*> found;
    VisitAll(
        [&](GameObject& go) {
            if (go.tag == wanted) found.push_back(&go);
            return true;
        },
        false);
    return found;
}

}  // namespace engine
