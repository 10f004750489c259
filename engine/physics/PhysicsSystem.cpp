/*
 * Keeps a process-wide registry of enabled physics components and maps it onto one Bullet world.
 * Enlisting or delisting mostly just marks the structure dirty; SyncStructure later works out
 * which body owns each collider and wheel and rebuilds only the groups that differ. Each step runs
 * Prepare (retire, restructure, push transforms in), steps the world, writes poses back, checks
 * joints and then delivers contact events. Components outlive the system, so the destructor takes
 * them out of the world but leaves them registered for the next one.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderTag.h"
#include "engine/physics/CollisionFiltering.h"
#include "engine/physics/ContactDispatch.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleWheels.h"
#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

// Enabled components, in the order they were enabled (which fixes every iteration order, so a
// run repeats exactly). They outlive systems: a system made later adopts them.
struct Registry {
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<WheelCollider*> wheels;
    std::vector<Joint*> joints;
};

Registry& R()
{
    static Registry registry;
    return registry;
}

// Set for the lifetime of the one system; null means Enlist and Delist touch only the registry.
PhysicsSystem* current = nullptr;

// Compares as sets, so {a, b} and {b, a} match and a mere change of order causes no rebuild.
template <class T>
bool SameMembers(const std::vector<T*>& a, const std::vector<T*>& b)
{
    return a.size() == b.size() && std::is_permutation(a.begin(), a.end(), b.begin());
}

} // namespace

// A disabled Rigidbody is not listed, so it owns nothing and the search for an owner passes over
// it.
Rigidbody* PhysicsSystem::ListedBodyOn(const GameObject& object)
{
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        if (auto* body = GameObject::As<Rigidbody>(&object.componentAt(i)); body && body->listed_)
            return body;
    return nullptr;
}

PhysicsSystem::PhysicsSystem()
{
    assert(current == nullptr && "one PhysicsSystem at a time");
    current = this;
    const CollisionLayers& layers = PhysicsSettings::layers();
    for (int i = 1; i < CollisionLayers::kCount; ++i)
        world_.setLayerName(i, layers.name(i));
    // Starting b at a visits each unordered pair once, a layer with itself included, and only
    // pairs that differ from the world's matrix are written.
    for (int a = 0; a < CollisionLayers::kCount; ++a)
        for (int b = a; b < CollisionLayers::kCount; ++b)
            if (layers.collides(a, b) != world_.layers().collides(a, b))
                world_.setLayersCollide(a, b, layers.collides(a, b));
    world_.bullet().setGravity(toBullet(PhysicsSettings::gravity()));
    CollisionFiltering::Install(world_);
}

PhysicsSystem::~PhysicsSystem()
{
    Registry& r = R();
    // Joints go first because a Bullet constraint refers to its bodies and must not outlive them.
    for (Joint* j : r.joints)
        j->Release(world_);
    for (Rigidbody* b : r.bodies)
        b->Release(world_);
    for (Collider* c : r.colliders)
        c->Leave(world_);
    for (WheelCollider* w : r.wheels) {
        // The components live on after the system, so they must not keep pointers into its wheel
        // groups.
        w->model_ = nullptr;
        w->body_ = nullptr;
    }
    CollisionFiltering::Uninstall(world_);
    if (current == this)
        current = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() { return current; }

// ---- the registry --------------------------------------------------------------------------------

void PhysicsSystem::Enlist(Collider& c)
{
    if (c.listed_)
        return;
    R().colliders.push_back(&c);
    c.listed_ = true;
    if (current)
        current->structureDirty_ = true;
}

void PhysicsSystem::Delist(Collider& c, bool raiseExits)
{
    if (!c.listed_)
        return;
    std::erase(R().colliders, &c);
    c.listed_ = false;
    if (!current)
        return;
    // Exit events are collected while the collider is retired and sent once it has left the world,
    // so handlers run after the removal.
    std::vector<ContactTracker::Event> exits;
    current->RetireCollider(c, raiseExits ? &exits : nullptr);
    current->Deliver(exits, &c);
}

void PhysicsSystem::Enlist(Rigidbody& b)
{
    if (b.listed_)
        return;
    R().bodies.push_back(&b);
    b.listed_ = true;
    if (current)
        current->structureDirty_ = true;
}

void PhysicsSystem::Delist(Rigidbody& b)
{
    if (!b.listed_)
        return;
    std::erase(R().bodies, &b);
    b.listed_ = false;
    if (current)
        current->RetireBody(b);
}

void PhysicsSystem::Enlist(WheelCollider& w)
{
    if (w.listed_)
        return;
    R().wheels.push_back(&w);
    w.listed_ = true;
    if (current)
        current->structureDirty_ = true;
}

void PhysicsSystem::Delist(WheelCollider& w)
{
    if (!w.listed_)
        return;
    std::erase(R().wheels, &w);
    w.listed_ = false;
    // The hole makes this list differ from the wanted one: {a, null, c} never equals {a, c}, so
    // SyncStructure rebuilds the group.
    if (w.body_ != nullptr)   // the group is made again without it
        std::replace(w.body_->wheels_.begin(), w.body_->wheels_.end(), &w, static_cast<WheelCollider*>(nullptr));
    w.model_ = nullptr;
    w.body_ = nullptr;
    if (current)
        current->structureDirty_ = true;
}

// Needs no dirty flag: Prepare walks the whole joint list before each step, so a new joint is
// picked up there.
void PhysicsSystem::Enlist(Joint& j)
{
    if (j.listed_)
        return;
    R().joints.push_back(&j);
    j.listed_ = true;
}

void PhysicsSystem::Delist(Joint& j)
{
    if (!j.listed_)
        return;
    std::erase(R().joints, &j);
    j.listed_ = false;
    if (current)
        j.Release(current->world_);
}

void PhysicsSystem::RetireCollider(Collider& c, std::vector<ContactTracker::Event>* exits)
{
    // The tracker lets go of the collider's pairs before its shape leaves the world, and fills
    // `exits` only when given a list.
    tracker_.Forget(c, exits);
    c.Leave(world_);
}

void PhysicsSystem::RetireBody(Rigidbody& b)
{
    // Joints on either side of this body let go before it leaves the world. The dirty flag then
    // makes its colliders and wheels look for another owner.
    for (Joint* j : R().joints)
        if (j->Touches(b))
            j->Release(world_);
    b.Release(world_);
    std::erase(ordered_, &b);
    structureDirty_ = true;
}

void PhysicsSystem::RetireMarked()
{
    // Marked objects stay readable until the end of the frame; they leave the world now, so the
    // rest of the frame's steps neither collide with them nor report them.
    Registry& r = R();
    // Each kind is gathered into its own list first, because Delist erases from the registry
    // vector that the loop is reading.
    std::vector<Collider*> colliders;
    for (Collider* c : r.colliders)
        if (c->isMarkedForDestroy())
            colliders.push_back(c);
    for (Collider* c : colliders)
        Delist(*c, true);
    std::vector<Rigidbody*> bodies;
    for (Rigidbody* b : r.bodies)
        if (b->isMarkedForDestroy())
            bodies.push_back(b);
    for (Rigidbody* b : bodies)
        Delist(*b);
    std::vector<WheelCollider*> wheels;
    for (WheelCollider* w : r.wheels)
        if (w->isMarkedForDestroy())
            wheels.push_back(w);
    for (WheelCollider* w : wheels)
        Delist(*w);
    std::vector<Joint*> joints;
    for (Joint* j : r.joints)
        if (j->isMarkedForDestroy())
            joints.push_back(j);
    for (Joint* j : joints)
        Delist(*j);
}

// ---- structure -------------------------------------------------------------------------------------

Rigidbody* PhysicsSystem::OwnerOf(const Collider& c)
{
    // Starts at the collider's own object and climbs, so the nearest listed body wins: with bodies
    // on both a car and its door, a handle under the door belongs to the door.
    for (const Transform* t = &c.transform(); t != nullptr; t = t->parent())
        if (Rigidbody* body = ListedBodyOn(t->gameObject()))
            return body;
    return nullptr;
}

Rigidbody* PhysicsSystem::OwnerOf(const WheelCollider& w)
{
    for (const Transform* t = &w.transform(); t != nullptr; t = t->parent())
        if (Rigidbody* body = ListedBodyOn(t->gameObject()))
            return body;
    return nullptr;
}

void PhysicsSystem::SyncStructure()
{
    // Cleared before the work, so a change flagged while it runs is kept for the next pass.
    structureDirty_ = false;
    Registry& r = R();

    ordered_.clear();
    for (Rigidbody* b : r.bodies) {
        if (!b->listed_)
            continue;
        // Depth counts all ancestors, with or without a body: a root has 0, its grandchild 2. A
        // body is nested when at least one ancestor object holds a listed body.
        b->depth_ = 0;
        b->nested_ = false;
        for (const Transform* t = b->transform().parent(); t != nullptr; t = t->parent()) {
            ++b->depth_;
            b->nested_ = b->nested_ || ListedBodyOn(t->gameObject()) != nullptr;
        }
        ordered_.push_back(b);
    }
    // Parents come before their children, and bodies of equal depth keep the order they were
    // enabled in, so runs repeat.
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });

    // Who belongs where: a body's solids, a body's triggers, or static.
    std::unordered_map<Rigidbody*, std::vector<Collider*>> solids;
    std::unordered_map<Rigidbody*, std::vector<Collider*>> triggers;
    std::vector<Collider*> statics;
    for (Collider* c : r.colliders) {
        Rigidbody* owner = OwnerOf(*c);
        if (owner != nullptr) {
            (c->isTrigger ? triggers : solids)[owner].push_back(c);
            continue;
        }
        // Already in the world as a static of the right kind, so it stays put; the rest of the
        // unowned colliders enter afresh below.
        if (c->inWorld_ && c->body_ == nullptr && c->builtTrigger_ == c->isTrigger)
            continue;
        statics.push_back(c);
    }
    // Those that change hands leave where they were first; the groups they leave stay valid.
    auto moving = [&](Collider* c, Rigidbody* b, bool trigger) {
        // A collider moves when its owner changes, it is not attached, or it switched between
        // solid and trigger. One outside the world has nothing to leave.
        return c->inWorld_ && (c->body_ != b || !c->attached_ || c->builtTrigger_ != trigger);
    };
    for (Collider* c : statics)
        if (c->inWorld_)
            c->Leave(world_);
    // All departures finish before the first rebuild, so a collider passing from one body to
    // another is out of the old group before the new one takes it in.
    for (Rigidbody* b : ordered_) {
        for (Collider* c : solids[b])
            if (moving(c, b, false))
                c->Leave(world_);
        for (Collider* c : triggers[b])
            if (moving(c, b, true))
                c->Leave(world_);
    }
    for (Rigidbody* b : ordered_) {
        const std::vector<Collider*>& wantSolids = solids[b];
        // A body is rebuilt when it is not yet built, even with no solids, or when its set of
        // solids changed; otherwise its Bullet body is left alone.
        if (!b->built() || !SameMembers(wantSolids, b->tag_.children)) {
            for (Collider* c : b->tag_.children)
                if (std::find(wantSolids.begin(), wantSolids.end(), c) == wantSolids.end()) {
                    c->attached_ = false;
                    c->body_ = nullptr;
                    c->inWorld_ = false;
                }
            b->Rebuild(world_, wantSolids);
        }
        const std::vector<Collider*>& wantTriggers = triggers[b];
        if (!SameMembers(wantTriggers, b->triggers_.members()))
            b->triggers_.Rebuild(world_, wantTriggers);
    }
    for (Collider* c : statics)
        c->EnterStatic(world_);

    std::unordered_map<Rigidbody*, std::vector<WheelCollider*>> wheels;
    for (WheelCollider* w : r.wheels) {
        Rigidbody* owner = OwnerOf(*w);
        if (owner != nullptr) {
            wheels[owner].push_back(w);
        } else {
            if (w->body_ != nullptr)
                std::replace(w->body_->wheels_.begin(), w->body_->wheels_.end(), w,
                             static_cast<WheelCollider*>(nullptr));
            w->model_ = nullptr;
            w->body_ = nullptr;
        }
    }
    for (Rigidbody* b : ordered_) {
        // Bodies on objects below this one in the hierarchy are ignored by its wheel rays.
        std::vector<const btCollisionObject*> ignored;
        for (Rigidbody* other : ordered_)
            if (other != b && other->built() && other->transform().IsChildOf(b->transform()))
                ignored.push_back(other->body_.get());
        const std::vector<WheelCollider*>& want = wheels[b];
        // The group is kept only if the wheels match in order, the ignored bodies match, and a
        // group exists exactly when wheels are wanted. The last test catches a body whose wheel
        // list is unchanged but whose group is gone.
        if (want == b->wheels_ && ignored == b->rayIgnored_ && (b->vehicle_ != nullptr) == !want.empty())
            continue;
        b->rayIgnored_ = ignored;
        RebuildVehicle(*b, want);
    }
}

void PhysicsSystem::RebuildVehicle(Rigidbody& b, const std::vector<WheelCollider*>& wheels)
{
    // model_ points into the group about to be destroyed, so it is cleared first; null entries are
    // wheels already delisted.
    for (WheelCollider* w : b.wheels_)
        if (w != nullptr) {
            w->model_ = nullptr;
            w->body_ = nullptr;
        }
    // The old group goes first: a chassis has one group.
    b.vehicle_.reset();
    b.wheels_ = wheels;
    if (wheels.empty() || !b.built())
        return;
    // Substep settings left on a wheel move to the body and are used once. If several wheels hold
    // some, the last in the list wins. With no built body the function has already returned, so
    // they stay pending.
    for (WheelCollider* w : wheels)
        if (w->hasPendingSubsteps_) {
            b.substeps_.criticalSpeed = w->pendingSubsteps_.criticalSpeed;
            b.substeps_.below = w->pendingSubsteps_.below;
            b.substeps_.above = w->pendingSubsteps_.above;
            w->hasPendingSubsteps_ = false;
        }
    b.vehicle_ = std::make_unique<VehicleWheels>(world_, *b.body_);
    b.vehicle_->ConfigureVehicleSubsteps(b.substeps_.criticalSpeed, b.substeps_.below, b.substeps_.above);
    for (const btCollisionObject* o : b.rayIgnored_)
        b.vehicle_->ignoreInRays(*o);
    for (WheelCollider* w : wheels) {
        w->model_ = &b.vehicle_->addWheel();
        w->body_ = &b;
        w->watch_.Clear();
    }
    // A kinematic body must not fall asleep while it carries wheels.
    if (b.kinematic_)
        b.body_->forceActivationState(DISABLE_DEACTIVATION);
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsSystem::Prepare(float dt)
{
    // Retiring first keeps objects marked for destruction out of the ownership search below.
    RetireMarked();
    Registry& r = R();
    // Who belongs to which body changes when something is re-parented, or a collider turns
    // trigger or solid; a collider that made no shape tries again when its shape changes. The
    // chains are only walked when some Transform got another parent since the last step.
    const bool reparented = Transform::reparentCount() != reparentsSeen_;
    reparentsSeen_ = Transform::reparentCount();
    for (Collider* c : r.colliders)
        if ((c->inWorld_ && (c->isTrigger != c->builtTrigger_ || (reparented && c->watch_.Reparented()))) ||
            (!c->inWorld_ && c->ShapeParametersChanged()))
            structureDirty_ = true;
    if (reparented) {
        // ordered_ is enough here: a body enabled since the last sync has already set the flag.
        for (Rigidbody* b : ordered_)
            structureDirty_ = structureDirty_ || b->watch_.Reparented();
        for (WheelCollider* w : r.wheels)
            structureDirty_ = structureDirty_ || w->watch_.Reparented();
    }
    if (structureDirty_)
        SyncStructure();
    // Bodies sync parents first, and joints last, once the bodies they connect are up to date.
    for (Rigidbody* b : ordered_)
        b->SyncBeforeStep(world_, dt);
    for (Collider* c : r.colliders)
        if (c->inWorld_ && c->body_ == nullptr)
            c->SyncStatic(world_);
    for (WheelCollider* w : r.wheels)
        w->SyncBeforeStep();
    for (Joint* j : r.joints)
        j->SyncBeforeStep(world_, dt);
}

void PhysicsSystem::PhysicsStep(float dt)
{
    // Written as !(dt > 0) so that NaN is refused along with zero and negative steps.
    if (!(dt > 0.0f) || !std::isfinite(dt))
        return;
    Prepare(dt);
    world_.step(dt);
    // Writing a parent moves its children too, so parents are written first and each child's own
    // pose lands last. Capturing waits until all poses are written.
    for (Rigidbody* b : ordered_)
        b->WriteBack();
    for (Rigidbody* b : ordered_)
        b->CaptureAfterStep();
    for (Joint* j : R().joints)
        j->CheckBroken(world_);   // a broken joint is only marked: the list holds
    // Events go out last, so handlers see the poses this step produced.
    events_.clear();
    tracker_.Update(*world_.bullet().getDispatcher(), events_);
    Deliver(events_);
}

void PhysicsSystem::Deliver(const std::vector<ContactTracker::Event>& events, const Collider* departing)
{
    for (const ContactTracker::Event& e : events) {
        // A handler may have ended the pair (deactivating one side) since the list was made.
        if (e.phase != ContactTracker::Phase::Exit && !tracker_.IsTouching(e.key))
            continue;
        // Picks the side that is staying: 2 when the first collider departs, 1 when the second
        // does, 0 when neither does.
        const int side = e.first == departing ? 2 : (e.second == departing ? 1 : 0);
        ContactDispatch::Send(e, tracker_.points(), side);
    }
}

// Does everything a step does before simulating, including retiring and restructuring, but
// advances no time.
void PhysicsSystem::SyncTransforms() { Prepare(Time::fixedDeltaTime); }

bool PhysicsSystem::Raycast(const RayQuery& query, RaycastHit& hit)
{
    // Brings in colliders enabled since the last step; moved Transforms are not read here.
    if (structureDirty_)
        SyncStructure();
    RayHit raw;
    if (!world_.rayCast(query, raw))
        return false;
    // One body can carry many colliders, so the child index picks the one struck. An object
    // without a tag still counts as a hit, with a null collider.
    const ColliderTag* tag = ColliderTag::Of(raw.object);
    hit.point = raw.point;
    hit.normal = raw.normal;
    hit.distance = raw.distance;
    hit.collider = tag != nullptr ? tag->ColliderAt(raw.childIndex) : nullptr;
    return true;
}

} // namespace engine
