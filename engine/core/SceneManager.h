#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

/// Scenes by name: content registers a builder per scene; loading runs it.
///
/// LoadScene and UnloadScene take effect at the end of the frame in which they are asked for
/// (after the destroy phase); asked between frames, at the end of the next frame. Requests are
/// applied in order, except that a Single load makes everything asked before it in the same frame
/// moot (those builders never run). A Single load destroys every object outside
/// "DontDestroyOnLoad" — with OnDisable/OnDestroy and Refs going false — then builds the new
/// scene and makes it active. An Additive load builds beside the loaded ones and leaves the active
/// scene alone. Objects made by the builder, and by their Awake, belong to the scene being built;
/// they get Awake/OnEnable when the builder returns, Start at the start of the next frame.
/// sceneLoaded listeners run after that Awake.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;

    /// Registers (or replaces) the builder of scene `name`.
    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);

    /// False, with a logged error, when no scene of that name is registered; nothing changes then.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// False, with a logged error, when no loaded scene has that name or it is the only one.
    static bool UnloadScene(std::string_view name);

    /// Never null: before any load, an empty "Untitled" scene.
    static Scene* GetActiveScene();
    /// False for a scene that is not loaded or is "DontDestroyOnLoad".
    static bool SetActiveScene(Scene* scene);
    /// The first loaded scene of that name (not "DontDestroyOnLoad"), or null.
    static Scene* GetSceneByName(std::string_view name);
    /// Loaded scenes, "DontDestroyOnLoad" not counted.
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    /// Null until something was kept with DontDestroyOnLoad.
    static Scene* dontDestroyOnLoadScene();

    static int AddSceneLoadedListener(LoadedListener listener);
    static void RemoveSceneLoadedListener(int id);

    // ---- for engine/core ------------------------------------------------------------------
    /// Where GameObject::Create puts an object when no scene is named.
    static Scene& CreationTarget();
    static Scene& DontDestroyOnLoadSceneOrCreate();
    /// Loaded scenes and then "DontDestroyOnLoad", for lookups over everything.
    static void ForEachLoadedScene(const std::function<void(Scene&)>& visit);
    /// The frame loop's scene phase.
    static void ApplyPendingLoads();
    /// Frees every object without callbacks and forgets scenes, builders and listeners.
    static void Reset();

private:
    static Scene& NewScene(const std::string& name);
    static void Load(const std::string& name, LoadSceneMode mode);
    static void Unload(const std::string& name);
    static void TearDown(Scene& scene);
    static void Retire(Scene* scene);
};

}  // namespace engine
