#pragma once

#include "engine/core/Object.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

/// Something attached to a GameObject; created only through GameObject::AddComponent<T>(args...).
/// The owner is known from the start of construction, so a constructor may already use
/// gameObject() and transform(). A component's `name` is its GameObject's name when it was added.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool CompareTag(std::string_view tag) const;

    // Forwarded to gameObject(); defined in GameObject.h.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component();

private:
    friend class GameObject;

    GameObject* gameObject_;
    // The GameObject whose AddComponent is running: picked up by the constructor above.
    static inline GameObject* constructingOwner_ = nullptr;
};

}  // namespace engine

// The templates above are defined with GameObject; Transform.h in turn brings in GameObject.h.
#include "engine/core/Transform.h"
