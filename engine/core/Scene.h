#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;

/// A loaded scene: a name and its root objects in order. Scenes are made by SceneManager; a Scene
/// stays addressable after it is unloaded (isLoaded() turns false, it has no objects) until
/// Runtime::Reset, so a kept pointer never dangles.
class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Order of registration of the scene's builder; -1 for "DontDestroyOnLoad" and the implicit
    /// "Untitled" scene that exists before any scene is loaded.
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::size_t rootCount() const { return roots_.size(); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    friend class Transform;
    friend class Lifecycle;
    friend class GameObject;

    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<Transform*> roots_;
};

}  // namespace engine
