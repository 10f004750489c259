#pragma once

#include "engine/core/ObjectHandle.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

/// Base of everything the runtime owns and Refs can point at: GameObjects and their components.
///
/// Destruction is deferred: Destroy marks the object (and, for a GameObject, its whole subtree at
/// the time of the call); the object stays readable and its Refs stay true until the destroy
/// phase at the end of the frame. From the mark on the frame loop stops calling it: no Start,
/// FixedUpdate, Update, LateUpdate, delayed call or routine step, and no OnEnable/OnDisable on
/// activation changes; at the destroy phase it gets OnDisable (if enabled) and OnDestroy (if it
/// was awake), children along with their parents. Lookups across the scenes (GameObject::Find,
/// FindObjectOfType, ...) skip marked objects; direct access (GetComponent on a held pointer) does
/// not.
class Object {
public:
    std::string name;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique over the whole run; never reused.
    int GetInstanceID() const { return instanceId_; }
    ObjectHandle handle() const { return handle_; }
    /// True from Destroy() until the object is gone.
    bool isMarkedForDestroy() const { return markedForDestroy_; }

    /// Marks `object` for destruction at the end of this frame, or after `delaySeconds` of scaled
    /// time (checked at the destroy phase of each frame). Destroying a Transform is refused
    /// (destroy its GameObject). Null or already marked: nothing happens.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    static void Destroy(Object& object, float delaySeconds = 0.0f);

    /// Moves a root GameObject (or the root GameObject of a component) into the scene
    /// "DontDestroyOnLoad", which Single scene loads leave alone. A non-root object gets a warning
    /// and stays where it is.
    static void DontDestroyOnLoad(Object* object);
    static void DontDestroyOnLoad(Object& object);

    /// The first component of type T on an active object of the loaded scenes (hierarchy order),
    /// or null. Defined in GameObject.h (which Component.h brings in).
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    Object();
    explicit Object(std::string objectName);

private:
    friend class Lifecycle;

    ObjectHandle handle_;
    int instanceId_;
    bool markedForDestroy_ = false;
};

}  // namespace engine
