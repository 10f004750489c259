#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;
class Transform;

/// Templates ("CarPrefabs/" + name, "SceneElements/Arrow") as builder functions that content
/// registers, and text assets ("DataJsons/CARDATA") as files under the content root.
class Resources {
public:
    /// Makes the template's objects in the given scene and returns its root.
    using Template = std::function<GameObject*(Scene&)>;

    /// The folder text assets are read from; by default the source tree's content/.
    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& contentRoot();

    /// Registers (or replaces) the template at `path`.
    static void RegisterTemplate(std::string path, Template builder);
    static bool HasTemplate(std::string_view path);

    /// Builds the template in the current scene (the one being built during a scene load, else the
    /// active one). Its objects get Awake/OnEnable when the builder has returned and — for the
    /// overloads below — the root has been placed, so Awake sees its final pose and parent.
    /// Null with a logged error for an unknown path or a builder that made nothing.
    static GameObject* Instantiate(std::string_view path);
    static GameObject* Instantiate(std::string_view path, const glm::vec3& position, const glm::quat& rotation);
    /// Under `parent`, keeping the template's local pose.
    static GameObject* Instantiate(std::string_view path, Transform& parent);

    /// The text of asset `path`: the first of root/path.json, root/path.txt and root/path that is a
    /// file. nullopt when there is none; nullopt with a logged error for a path that would leave
    /// the root (absolute, "..", a link pointing outside) or a file that cannot be read.
    static std::optional<std::string> LoadText(std::string_view path);

    /// Forgets the templates and restores the default content root.
    static void Reset();

private:
    static GameObject* Build(std::string_view path, const std::function<void(GameObject&)>& place);
};

}  // namespace engine
