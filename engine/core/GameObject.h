#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Scene;

/// An object of a scene: a name, a tag, a layer, a Transform (always its first component) and
/// the components added to it. Created with GameObject::Create; owned by its scene's hierarchy
/// and freed only at the destroy phase of a frame (see Object::Destroy) or by Runtime::Reset.
class GameObject final : public Object {
public:
    std::string tag = "Untagged";
    int layer = 0;

    /// A new active root object in `scene`, or else in the scene being built (inside a scene
    /// builder) or else the active scene.
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
    /// A new child of this object at local origin, identity rotation and unit scale.
    GameObject* AddChild(std::string name);

    /// An active object of the loaded scenes (including "DontDestroyOnLoad") by path or name:
    /// "A/B/C" finds each name among the descendants of the one before ("ColorUpgrades/buyButton"),
    /// a leading "/" pins the first name to a root object, and a bare name is any active object
    /// of that name. The path must lead to exactly one object: none or several give null (several
    /// also log a warning naming the count).
    static GameObject* Find(std::string_view pathOrName);
    /// The first active object with `tag`, in scene and hierarchy order; null if none.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Raises OnEnable/OnDisable (and first Awakes) through the subtree whose state changes.
    /// Deactivating stops the routines of the components that go inactive.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    bool CompareTag(std::string_view otherTag) const { return tag == otherTag; }

    /// Constructs a T owned by this object. On an object active in the hierarchy, Awake and
    /// OnEnable (if T is a Behaviour) run before this returns — unless a scene or template builder
    /// is running, in which case they run when it returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// `visit(T&)` for each component that is a T, in order, with no list made: for per-frame code.
    /// Components added by `visit` are visited too.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const;
    /// `component` as a T, or null, through ComponentCast: the answer is remembered per exact type,
    /// which is much cheaper than dynamic_cast's walk of the hierarchy (or comparing type_infos,
    /// which compares names when they differ); the interface asks every object for its Canvas,
    /// RectTransform, RectMask, CanvasGroup and Graphics every frame.
    template <class T>
    static T* As(Component* component);
    /// This object first, then its descendants depth first in sibling order; objects inactive in
    /// the hierarchy are skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    std::size_t componentCount() const { return components_.size(); }
    Component& componentAt(std::size_t index) const { return *components_[index]; }

    /// Visits every object of the loaded scenes, "DontDestroyOnLoad" last, roots in order and each
    /// subtree depth first; inactive subtrees only with `includeInactive`; marked objects never.
    /// `visit` returns false to stop.
    static void VisitAll(const std::function<bool(GameObject&)>& visit, bool includeInactive);
    /// The same over this object and its descendants.
    void VisitSubtree(const std::function<bool(GameObject&)>& visit, bool includeInactive) const;

private:
    friend class Lifecycle;
    friend class Transform;
    friend class SceneManager;

    GameObject(std::string objectName, Scene& scene);
    ~GameObject() override;

    void Attach(std::unique_ptr<Component> component);
    template <class T, class Visit>
    bool VisitComponents(bool includeInactive, Visit&& visit) const;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool activationQueued_ = false;  // waiting for a builder to finish
    bool destroyRaised_ = false;     // OnDisable/OnDestroy already sent at the destroy phase
};

// ---- templates ------------------------------------------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must be a Component");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
    struct OwnerScope {
        GameObject* saved;
        explicit OwnerScope(GameObject* owner) : saved(std::exchange(Component::constructingOwner_, owner)) {}
        ~OwnerScope() { Component::constructingOwner_ = saved; }
    };
    std::unique_ptr<T> component;
    {
        OwnerScope scope(this);
        component.reset(new T(std::forward<Args>(args)...));
    }
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
}

template <class T>
T* GameObject::As(Component* component) {
    return ComponentCast<T>::Cast(component);
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Transform>) {
        return transform_;
    } else {
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = As<T>(c.get())) found.push_back(t);
    return found;
}

template <class T, class Visit>
void GameObject::ForEachComponent(Visit&& visit) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (auto* t = As<T>(components_[i].get())) visit(*t);
}

template <class T, class Visit>
bool GameObject::VisitComponents(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (auto* t = As<T>(components_[i].get()))
            if (!visit(t)) return false;
    for (std::size_t i = 0; i < transform_->childCount(); ++i)
        if (!transform_->GetChild(i)->gameObject().VisitComponents<T>(includeInactive, visit)) return false;
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitComponents<T>(includeInactive, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitComponents<T>(includeInactive, [&](T* t) {
        found.push_back(t);
        return true;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy_) continue;
        if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    GameObject::VisitAll(
        [&](GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    GameObject::VisitAll(
        [&](GameObject& go) {
            for (T* t : go.GetComponents<T>()) found.push_back(t);
            return true;
        },
        includeInactive);
    return found;
}

}  // namespace engine
