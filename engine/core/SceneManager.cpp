/*
 * Queues scene loads and unloads and carries them out at one point of the frame, when no behaviour
 * loop is running. ApplyPendingLoads takes the queue and hands its entries to Load and Unload,
 * which check again what was true at request time. A scene leaves in three steps: TearDown
 * destroys its roots with callbacks, DestroyPending finishes what those callbacks marked, and
 * Retire moves the emptied scene to a list that keeps its address valid. All state sits in one
 * struct behind S(), and CreationTarget reads its stack of scenes being built to decide where new
 * objects go.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/BuildScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

constexpr const char* kDontDestroyOnLoad = "DontDestroyOnLoad";
constexpr const char* kUntitled = "Untitled";
// Callbacks that keep making new roots while their scene is torn down would never let it empty.
constexpr int kMaxTearDownPasses = 64;

// Holds a name and not a scene pointer, since requests ahead of it may unload or replace the
// scene. The mode has no effect on an unload.
struct PendingRequest {
    bool unload;
    std::string name;
    LoadSceneMode mode;
};

struct Registered {
    std::string name;
    SceneManager::Builder builder;
};

struct State {
    std::vector<Registered> builders;
    std::vector<std::unique_ptr<Scene>> loaded;   // load order
    std::unique_ptr<Scene> keep;                  // "DontDestroyOnLoad"
    std::vector<std::unique_ptr<Scene>> retired;  // unloaded, kept addressable
    Scene* active = nullptr;
    // A stack whose back is the scene being built; empty outside a build, when new objects go to
    // the active scene.
    std::vector<Scene*> buildTargets;
    std::vector<std::pair<int, SceneManager::LoadedListener>> listeners;
    int nextListenerId = 1;
    std::vector<PendingRequest> pending;
    // The batch being carried out, kept apart from pending so that new requests cannot grow the
    // vector being walked.
    std::vector<PendingRequest> applying;
};

// A function-local static is constructed on first use, so scenes can be registered from other
// files' static initialisers.
State& S() {
    static State state;
    return state;
}

// The pointer goes into the vector, so it holds only until the next registration or Reset.
const Registered* FindBuilder(std::string_view name) {
    for (const Registered& r : S().builders)
        if (r.name == name) return &r;
    return nullptr;
}

int BuildIndexOf(std::string_view name) {
    const auto& b = S().builders;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (b[i].name == name) return static_cast<int>(i);
    return -1;
}

// A scene change frees a whole scene's objects at once and builds the next from scratch; the
// allocator keeps the freed pages (holes between live blocks never shrink the heap), so without
// this a level change on GL left the process up to 20 MB larger than it needed to be. Costs about
// half a millisecond (a few at most), once per scene change.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    for (Registered& r : S().builders)
        if (r.name == name) {
            // Replacing in place keeps the scene's position, and with it the build index that
            // later loads will report.
            r.builder = std::move(builder);
            return;
        }
    S().builders.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::HasScene(std::string_view name) { return FindBuilder(name) != nullptr; }

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!FindBuilder(name)) {
        Log::Error("LoadScene: no scene named '" + std::string(name) + "' is registered");
        return false;
    }
    S().pending.push_back({false, std::string(name), mode});
    return true;
}

bool SceneManager::UnloadScene(std::string_view name) {
    if (!GetSceneByName(name)) {
        Log::Error("UnloadScene: no loaded scene is named '" + std::string(name) + "'");
        return false;
    }
    // Counts what is loaded now, not what is queued. With A alone loaded, asking for an additive
    // load of B and then an unload of A in the same frame is refused here.
    if (sceneCount() == 1) {
        Log::Error("UnloadScene: '" + std::string(name) + "' is the only loaded scene");
        return false;
    }
    S().pending.push_back({true, std::string(name), LoadSceneMode::Additive});
    return true;
}

// Fills in a missing active scene on demand: the oldest loaded one, or a new empty scene when none
// is loaded. A plain query can therefore add a scene and raise sceneCount from 0 to 1.
Scene* SceneManager::GetActiveScene() {
    State& s = S();
    if (!s.active) {
        if (s.loaded.empty()) NewScene(kUntitled);
        s.active = s.loaded.front().get();
    }
    return s.active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene == S().keep.get()) {
        Log::Error("SetActiveScene: the scene is not loaded or cannot be active");
        return false;
    }
    S().active = scene;
    return true;
}

// A scene can be loaded additively more than once under one name; the oldest of them is returned,
// so unloading by name removes that one first.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& scene : S().loaded)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(S().loaded.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    const auto& loaded = S().loaded;
    if (index < 0 || index >= static_cast<int>(loaded.size())) return nullptr;
    return loaded[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::dontDestroyOnLoadScene() { return S().keep.get(); }

int SceneManager::AddSceneLoadedListener(LoadedListener listener) {
    const int id = S().nextListenerId++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    auto& l = S().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& e) { return e.first == id; }), l.end());
}

Scene& SceneManager::CreationTarget() {
    State& s = S();
    return s.buildTargets.empty() ? *GetActiveScene() : *s.buildTargets.back();
}

Scene& SceneManager::DontDestroyOnLoadSceneOrCreate() {
    State& s = S();
    // Scene's constructor is private and open to this class as a friend; std::make_unique could
    // not call it.
    if (!s.keep) s.keep.reset(new Scene(kDontDestroyOnLoad, -1));
    return *s.keep;
}

void SceneManager::ForEachLoadedScene(const std::function<void(Scene&)>& visit) {
    State& s = S();
    // Walks by index with the size read afresh, because visit may cause a scene to be appended;
    // such a scene is visited too.
    for (std::size_t i = 0; i < s.loaded.size(); ++i) visit(*s.loaded[i]);
    if (s.keep) visit(*s.keep);
}

Scene& SceneManager::NewScene(const std::string& name) {
    State& s = S();
    s.loaded.emplace_back(new Scene(name, BuildIndexOf(name)));
    return *s.loaded.back();
}

void SceneManager::ApplyPendingLoads() {
    auto& pending = S().pending;
    auto& applying = S().applying;
    // Leaving early also spares frames without a scene change the cost of trimming the heap.
    if (pending.empty()) return;
    // Requests made while these are applied (by builders, Awake, listeners) wait for next frame.
    applying.swap(pending);
    // Finds the last Single load and starts there. For A single, B additive, C single, D additive,
    // first becomes 2 and just C and D are applied; without a Single load it stays 0 and the whole
    // batch runs. Unloads queued before that Single load are skipped as well.
    std::size_t first = 0;
    for (std::size_t i = 0; i < applying.size(); ++i)
        if (!applying[i].unload && applying[i].mode == LoadSceneMode::Single) first = i;
    for (std::size_t i = first; i < applying.size(); ++i) {
        if (applying[i].unload)
            Unload(applying[i].name);
        else
            Load(applying[i].name, applying[i].mode);
    }
    // Must be empty before the next swap, or these requests would land in pending and run again.
    applying.clear();
    ReturnFreedMemory();
}

void SceneManager::Load(const std::string& name, LoadSceneMode mode) {
    const Registered* registered = FindBuilder(name);
    if (!registered) {
        Log::Error("LoadScene: no scene named '" + name + "' is registered");
        return;
    }
    Builder builder = registered->builder;  // the registry may change while it runs
    State& s = S();
    if (mode == LoadSceneMode::Single) {
        // Copied because Retire erases from the loaded list, which would upset a loop over it.
        std::vector<Scene*> old;
        for (const auto& scene : s.loaded) old.push_back(scene.get());
        // OnDestroy of one scene's objects may make objects in another (already emptied) one.
        auto anyLeft = [&] {
            return std::any_of(old.begin(), old.end(), [](Scene* scene) { return scene->rootCount() > 0; });
        };
        for (int pass = 0; pass < kMaxTearDownPasses && anyLeft(); ++pass) {
            for (Scene* scene : old) TearDown(*scene);
            Lifecycle::DestroyPending();  // what their OnDestroy asked to destroy
        }
        // Roots that outlast the passes are freed by Retire, so the old scenes end empty even when
        // the limit is reached.
        for (Scene* scene : old) Retire(scene);
        s.active = nullptr;
    }
    Scene& scene = NewScene(name);
    // An additive load becomes active just when no scene is active yet.
    if (mode == LoadSceneMode::Single || !s.active) s.active = &scene;

    // The inner block closes the build scope before the pop, so objects made by the Awake calls
    // that follow the builder still go to this scene.
    s.buildTargets.push_back(&scene);
    {
        BuildScope scope;
        if (builder) builder(scene);
    }
    s.buildTargets.pop_back();

    // A copy lets listeners add or remove listeners. One removed by an earlier listener is still
    // called this time, and one added waits for the next load.
    const auto listeners = s.listeners;
    for (const auto& [id, listener] : listeners) listener(scene, mode);
}

// Both checks repeat those made at request time, because requests applied earlier in the batch may
// have unloaded this scene or left it as the last one.
void SceneManager::Unload(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Warning("UnloadScene: '" + name + "' was no longer loaded");
        return;
    }
    if (sceneCount() == 1) {
        Log::Error("UnloadScene: '" + name + "' is the only loaded scene");
        return;
    }
    TearDown(*scene);
    Lifecycle::DestroyPending();
    Retire(scene);
    State& s = S();
    // The count was at least two before Retire, so front() exists; the oldest remaining scene
    // takes over.
    if (s.active == scene) s.active = s.loaded.front().get();
}

// Destroys root by root and looks again, since callbacks may add new roots; gives up after the
// pass limit and leaves the rest to the caller.
void SceneManager::TearDown(Scene& scene) {
    // Handles, not pointers: a root's OnDestroy may move another root under it.
    std::vector<Ref<GameObject>> roots;
    for (int pass = 0; !scene.roots_.empty() && pass < kMaxTearDownPasses; ++pass) {
        roots.clear();
        for (Transform* t : scene.roots_) roots.emplace_back(&t->gameObject());
        for (const auto& root : roots) {
            GameObject* go = root.get();
            // Skips a root that is already gone, has moved to another scene or has gained a
            // parent. One moved to the kept scene by an earlier OnDestroy thus survives.
            if (go && go->scene() == &scene && !go->transform().parent()) Lifecycle::DestroyNow(*go);
        }
    }
}

void SceneManager::Retire(Scene* scene) {
    State& s = S();
    auto it = std::find_if(s.loaded.begin(), s.loaded.end(), [scene](const auto& p) { return p.get() == scene; });
    if (it == s.loaded.end()) return;
    if (!scene->roots_.empty()) {
        Log::Error("scene '" + scene->name() + "': objects kept appearing while it was unloaded; freed without callbacks");
        while (!scene->roots_.empty()) Lifecycle::DeleteTree(scene->roots_.back()->gameObject());
    }
    scene->loaded_ = false;
    // Only the name stays useful; a level's root list would otherwise be kept for the whole run.
    std::vector<Transform*>().swap(scene->roots_);
    // Moving the unique_ptr keeps the Scene at its address, and erasing the emptied slot then
    // frees nothing.
    s.retired.push_back(std::move(*it));
    s.loaded.erase(it);
}

// Objects are freed while every scene still exists, and the scenes go afterwards. The loop ends
// because deleting a tree takes its root off the list.
void SceneManager::Reset() {
    State& s = S();
    auto freeAll = [](Scene& scene) {
        while (!scene.roots_.empty()) Lifecycle::DeleteTree(scene.roots_.back()->gameObject());
    };
    for (const auto& scene : s.loaded) freeAll(*scene);
    if (s.keep) freeAll(*s.keep);
    s.loaded.clear();
    s.keep.reset();
    s.retired.clear();
    s.active = nullptr;
    s.buildTargets.clear();
    s.builders.clear();
    s.listeners.clear();
    s.pending.clear();
    s.applying.clear();
}

}  // namespace engine
