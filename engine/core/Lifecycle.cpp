/*
 * Decides when behaviours get their callbacks and when destroyed objects are freed. Attached
 * components, activity changes and finished builds lead to Refresh, which compares the state a
 * behaviour should have with live_ and sends what is missing; the first enabling also queues it
 * for RunStartPhase. RequestDestroy marks and queues, or notes a due time, and DestroyPending
 * later raises the callbacks and frees the memory. Callbacks may re-enter this code, so state
 * flags change before the call, loops over growing lists go by index, and queued objects are
 * checked for having gone.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Behaviour.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

namespace engine {

namespace {

void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) CollectSubtree(t.GetChild(i)->gameObject(), out);
}

}  // namespace

void Lifecycle::Register(Behaviour& behaviour) {
    behaviour.listIndex_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
}

void Lifecycle::Unregister(Behaviour& behaviour) {
    // Leaves a hole instead of erasing, so that a loop in CallEach or Broadcast keeps its place
    // when a hook removes a behaviour. The slot is compared first because Reset may have emptied
    // the list already.
    const std::size_t i = behaviour.listIndex_;
    if (i < behaviours_.size() && behaviours_[i] == &behaviour) {
        behaviours_[i] = nullptr;
        ++holes_;
    }
}

void Lifecycle::Refresh(Behaviour& b) {
    GameObject& go = b.gameObject();
    if (b.markedForDestroy_ || go.markedForDestroy_) return;
    if (!go.activeInHierarchy_) {
        // An inactive object gets no Awake; a behaviour that was live is only told that it
        // stopped.
        if (b.live_) {
            b.live_ = false;
            b.OnDisable();
        }
        return;
    }
    if (!b.awoken_) {
        if (buildDepth_ > 0) {
            // A builder is still wiring fields; Awake must see them.
            if (!go.activationQueued_) {
                // One entry per object is enough, however many behaviours it has, because EndBuild
                // refreshes the whole object.
                go.activationQueued_ = true;
                awaitingBuild_.emplace_back(&go);
            }
            return;
        }
        b.awoken_ = true;
        b.Awake();
    }
    // Worked out after Awake, which may itself disable, deactivate or destroy. If Awake calls
    // SetActive(false), want is false and live_ is still false, so neither OnEnable nor OnDisable
    // follows.
    const bool want = b.enabled_ && go.activeInHierarchy_ && !b.markedForDestroy_ && !go.markedForDestroy_;
    if (want && !b.live_) {
        b.live_ = true;
        // Queued ahead of OnEnable, so behaviours that OnEnable switches on get their Start after
        // this one.
        QueueStart(b);
        b.OnEnable();
    } else if (!want && b.live_) {
        b.live_ = false;
        b.OnDisable();
    }
}

void Lifecycle::QueueStart(Behaviour& b) {
    // Start runs once in a lifetime, and a behaviour switched off and on again before the start
    // phase must not be queued twice.
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
}

void Lifecycle::RefreshObject(GameObject& object) {
    // By index: a callback may add components to this very object.
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(object.components_[i].get())) Refresh(*b);
}

void Lifecycle::ComponentAttached(Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) Refresh(*b);
}

void Lifecycle::ActivationChanged(GameObject& object) {
    // The changed nodes go on a shared stack: a callback below may change activity again, and its
    // nodes go on top and are gone before ours are looked at again. No allocation once warm.
    const std::size_t begin = activationStack_.size();
    const Transform* parent = object.transform_->parent_;
    // A root has no parent to depend on, so it counts as having an active one. The whole subtree
    // gets its new state here, before the first callback runs.
    PropagateActivity(object, parent ? parent->gameObject().activeInHierarchy_ : true, activationStack_);
    const std::size_t end = activationStack_.size();
    for (std::size_t i = begin; i < end; ++i) {
        // Looked up by index each round, since a nested change can grow the stack and move its
        // storage.
        GameObject& go = *activationStack_[i];
        // Callbacks of earlier nodes may have flipped this one back; act on its state now.
        if (!go.activeInHierarchy_)
            for (std::size_t c = 0; c < go.components_.size(); ++c)
                if (auto* b = dynamic_cast<Behaviour*>(go.components_[c].get())) Scheduler::StopRoutines(*b);
        RefreshObject(go);
    }
    activationStack_.resize(begin);
}

// Only nodes whose state flips are collected: an unchanged node shields its subtree, which
// depends on nothing else.
void Lifecycle::PropagateActivity(GameObject& go, bool parentActive, std::vector<GameObject*>& changed) {
    // An object that is switched off itself stays false when its parent comes on, so the walk ends
    // there and its children are not touched.
    const bool now = go.activeSelf_ && parentActive;
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    changed.push_back(&go);
    for (Transform* child : go.transform_->children_) PropagateActivity(child->gameObject(), now, changed);
}

// Changes the scene pointers of a subtree only; moving the top Transform between root lists is the
// caller's part.
void Lifecycle::MoveToScene(GameObject& object, Scene& scene) {
    object.scene_ = &scene;
    for (Transform* child : object.transform_->children_) MoveToScene(child->gameObject(), scene);
}

void Lifecycle::KeepAcrossLoads(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = &c->gameObject();
    if (!go) return;
    if (go->transform_->parent_) {
        Log::Warning("DontDestroyOnLoad: '" + go->name + "' is not a root object; it stays in its scene");
        return;
    }
    Scene& keep = SceneManager::DontDestroyOnLoadSceneOrCreate();
    if (go->scene_ == &keep) return;
    // The old root list has to be edited while scene_ still names the old scene; MoveToScene
    // overwrites it.
    auto& roots = go->scene_->roots_;
    roots.erase(std::find(roots.begin(), roots.end(), go->transform_));
    keep.roots_.push_back(go->transform_);
    MoveToScene(*go, keep);
}

void Lifecycle::RequestDestroy(Object* object, float delaySeconds) {
    if (!object || object->markedForDestroy_) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroy: a Transform cannot be destroyed; destroy its GameObject '" +
                   static_cast<Transform*>(object)->gameObject().name + "' instead");
        return;
    }
    // A delay that is zero, negative, infinite or NaN counts as none. A delayed object is not
    // marked yet and keeps running: a delay of 2 asked for at scaled time 10 falls due at 12. Its
    // handle is stored because it may be destroyed sooner by other means.
    if (std::isfinite(delaySeconds) && delaySeconds > 0.0f) {
        timedDestroys_.push_back({object->handle(), FrameClock::now() + delaySeconds});
        return;
    }
    // The whole subtree is marked at once, so hooks and searches skip it from now on, but only its
    // top is queued because DestroyNow gathers the rest.
    if (auto* go = dynamic_cast<GameObject*>(object))
        MarkSubtree(*go);
    else
        Mark(*object);
    destroyQueue_.push_back(object->handle());
}

void Lifecycle::Mark(Object& object) { object.markedForDestroy_ = true; }

void Lifecycle::MarkSubtree(GameObject& object) {
    Mark(object);
    for (const auto& c : object.components_) Mark(*c);
    for (Transform* child : object.transform_->children_) MarkSubtree(child->gameObject());
}

void Lifecycle::DestroyPending() {
    assert(!destroying_ && "DestroyPending re-entered");
    destroying_ = true;
    // Moves due entries out and closes the gaps in place. With due times 3, 9, 4 at time 5, the
    // first and third go to dueScratch_ and 9 slides to slot 0. RequestDestroy then marks and
    // queues them like immediate requests, ignoring those already gone or marked.
    if (!timedDestroys_.empty()) {
        const double now = FrameClock::now();
        std::size_t kept = 0;
        for (const TimedDestroy& t : timedDestroys_) {
            if (t.due <= now)
                dueScratch_.push_back(t.target);
            else
                timedDestroys_[kept++] = t;
        }
        timedDestroys_.resize(kept);
        for (ObjectHandle h : dueScratch_) RequestDestroy(ObjectRegistry::Resolve(h), 0.0f);
        dueScratch_.clear();
    }
    while (!destroyQueue_.empty()) {
        // What the callbacks below destroy lands in the (now empty) queue and is handled next round.
        destroyBatch_.swap(destroyQueue_);
        for (ObjectHandle h : destroyBatch_) {
            Object* object = ObjectRegistry::Resolve(h);
            if (!object) continue;  // went with an ancestor destroyed earlier in the batch
            if (auto* go = dynamic_cast<GameObject*>(object))
                DestroyNow(*go);
            else
                DestroyComponent(*static_cast<Component*>(object));
        }
        destroyBatch_.clear();
    }
    // Slots shift here, so this phase must not run from inside a CallEach or Broadcast loop.
    CompactBehaviours();
    destroying_ = false;
}

void Lifecycle::RaiseDestroyCallbacks(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Covers components added after the destroy request, including those a callback adds
        // during this loop.
        Mark(c);
        auto* b = dynamic_cast<Behaviour*>(&c);
        if (!b) continue;
        Scheduler::ForgetOwner(*b);
        if (b->live_) {
            b->live_ = false;
            b->OnDisable();
        }
        // OnDestroy pairs with Awake: a behaviour that never awoke gets no OnDestroy.
        if (b->awoken_) b->OnDestroy();
    }
}

void Lifecycle::DestroyNow(GameObject& root) {
    // Callbacks may add children to the dying tree or move some out of it; repeat until every
    // node that was in the tree has had its callbacks, then free all of them.
    std::vector<Ref<GameObject>> doomed;
    std::vector<GameObject*> nodes;
    const Ref<GameObject> rootRef(&root);
    for (bool raised = true; raised;) {
        raised = false;
        nodes.clear();
        CollectSubtree(root, nodes);
        for (GameObject* node : nodes) {
            // Later rounds handle newcomers only; a round that finds none ends the loop.
            if (node->destroyRaised_) continue;
            node->destroyRaised_ = true;
            raised = true;
            doomed.emplace_back(node);
            MarkSubtree(*node);
            RaiseDestroyCallbacks(*node);
        }
    }
    // A reference reads null if its object was freed with an ancestor earlier in this loop.
    // Objects that a callback moved out of the tree are still listed and are freed on their own.
    for (const Ref<GameObject>& ref : doomed)
        if (GameObject* go = ref.get()) DeleteTree(*go);
}

void Lifecycle::DestroyComponent(Component& component) {
    GameObject& go = component.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        Scheduler::ForgetOwner(*b);
        if (b->live_) {
            b->live_ = false;
            b->OnDisable();
        }
        if (b->awoken_) b->OnDestroy();
    }
    // Searched for only after the callbacks, which may add components and so invalidate an earlier
    // iterator. Erasing the entry frees the component.
    auto& list = go.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void Lifecycle::Detach(GameObject& object) {
    Transform& t = *object.transform_;
    auto& list = t.parent_ ? t.parent_->children_ : object.scene_->roots_;
    auto it = std::find(list.begin(), list.end(), &t);
    if (it != list.end()) list.erase(it);
    t.parent_ = nullptr;
}

void Lifecycle::DeleteTree(GameObject& object) {
    // Only the top is listed outside the tree being freed, so only it needs detaching.
    Detach(object);
    DeleteDetached(object);
}

void Lifecycle::DeleteDetached(GameObject& object) {
    // Children are freed without Detach, which would erase from the very list being walked. The
    // list is then cleared so that no freed child is left in it when the object's own destructor
    // runs.
    for (Transform* child : object.transform_->children_) DeleteDetached(child->gameObject());
    object.transform_->children_.clear();
    delete &object;
}

void Lifecycle::RunStartPhase() {
    // Start may create objects and enable behaviours; those start next frame.
    const std::size_t n = startQueue_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = startQueue_[i].get();
        if (!b) continue;
        // Cleared even if the behaviour is skipped below, or QueueStart would refuse to queue it
        // again.
        b->startQueued_ = false;
        if (b->started_ || !b->live_ || b->markedForDestroy_) continue;  // re-queued when enabled again
        b->started_ = true;
        b->Start();
    }
    // Drops only the entries handled: if three were queued and their Starts added two, those two
    // remain for the next call.
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Lifecycle::CallEach(void (Behaviour::*hook)()) {
    // The count is fixed up front, so behaviours registered by a hook wait for the next call.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->live_ && !b->markedForDestroy_) (b->*hook)();
    }
}

void Lifecycle::Broadcast(const std::function<void(Behaviour&)>& fn) {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Wider than CallEach: a disabled behaviour, or one that has not started, is still reached
        // if it has awoken and its object is active.
        if (b && b->awoken_ && !b->markedForDestroy_ && b->gameObject().activeInHierarchy_) fn(*b);
    }
}

std::size_t Lifecycle::BeginBuild() {
    ++buildDepth_;
    // The mark is where this build's entries begin. It must be handed to the matching EndBuild,
    // and nested builds must end in reverse order.
    return awaitingBuild_.size();
}

void Lifecycle::EndBuild(std::size_t mark, bool raiseCallbacks) {
    --buildDepth_;
    if (raiseCallbacks) {
        // Awake of these objects runs outside any builder: what it creates is awoken at once, and a
        // template it instantiates opens (and ends) its own scope on top of this list.
        const int outerDepth = buildDepth_;
        // For a build nested in one other, the depth goes from 2 to 1, is held at 0 during the
        // callbacks and then returns to 1, so the outer build still defers its own objects.
        buildDepth_ = 0;
        for (std::size_t i = mark; i < awaitingBuild_.size(); ++i) {
            GameObject* go = awaitingBuild_[i].get();
            if (!go) continue;
            go->activationQueued_ = false;
            RefreshObject(*go);
        }
        buildDepth_ = outerDepth;
    } else {
        // No callbacks are sent, but the flags must be cleared, or a later build could not queue
        // these objects again.
        for (std::size_t i = mark; i < awaitingBuild_.size(); ++i)
            if (GameObject* go = awaitingBuild_[i].get()) go->activationQueued_ = false;
    }
    awaitingBuild_.resize(mark);
}

std::size_t Lifecycle::behaviourCount() { return behaviours_.size() - holes_; }

void Lifecycle::CompactBehaviours() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    // Keeps creation order and renews listIndex_, which Unregister needs to find the slot. Writing
    // never overtakes reading, so one pass in place is enough.
    for (Behaviour* b : behaviours_) {
        if (!b) continue;
        b->listIndex_ = out;
        behaviours_[out++] = b;
    }
    behaviours_.resize(out);
    holes_ = 0;
}

// Forgets the bookkeeping without sending callbacks or freeing objects. Behaviours destroyed
// afterwards no longer find themselves in the list, and Unregister then does nothing.
void Lifecycle::Reset() {
    behaviours_.clear();
    holes_ = 0;
    startQueue_.clear();
    destroyQueue_.clear();
    destroyBatch_.clear();
    timedDestroys_.clear();
    dueScratch_.clear();
    awaitingBuild_.clear();
    activationStack_.clear();
    buildDepth_ = 0;
    destroying_ = false;
}

}  // namespace engine
