#pragma once

#include "content/props/StaticBatch.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Material;
class Scene;
}  // namespace engine

// One prop of a level file's "props" list (lengths in m, yaw in degrees). A zero size takes the
// kind's own. The footprint's centre sits at `position`, on the ground.
struct PropSpec {
    std::string kind;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
    glm::vec3 size{0.0f};  ///< width (X) × height × length (Z)
    int variant = 0;       ///< colour or model pick, for kinds that have several
};

// Builds the props of one level: striped "barrier"s, wire "fence" panels, shipping "container"s,
// stacks of wooden "planks", lamp posts ("lamp"), road bumps ("bump") and "parkedCar"s.
//
// Solid props are named after their kind (capitalised) and collide as one box on the layer
// "Level", untagged like the level's walls: the drive model fails a level on any touch, and only
// cones ("Duba", "CrashObject") get knocked over. A road bump lies on the layer "Ground", lower
// than any car's ground clearance, so only the wheels ride over it and the hull never touches it.
// Looks of every prop, the parked cars' parts too, are baked into one batch ("PropsLook", in
// regions of the ground when spread wide) by Finish, since nothing of them ever moves.
class LevelProps {
public:
    explicit LevelProps(engine::Scene& scene);

    static bool IsKind(std::string_view kind);
    /// The size a spec of `kind` gets when it names none.
    static glm::vec3 DefaultSize(std::string_view kind);

    /// The prop's collider object (null for an unknown kind, with a logged error).
    engine::GameObject* Add(const PropSpec& spec);
    /// Draws a solid box of the level (a wall) as a red-and-white striped barrier instead of a
    /// plain block; `center` and `size` are the wall's own.
    void DressAsBarrier(const glm::vec3& center, const glm::vec3& size, float yaw);

    /// Bakes everything added into "PropsLook" (null when nothing was); once, after the last Add.
    engine::GameObject* Finish();

    static constexpr float kBumpHeight = 0.07f;  ///< m, well under the lowest car's 0.24 m clearance

private:
    engine::GameObject* Solid(const PropSpec& spec, const glm::vec3& size, const char* name, const char* layer);
    void Barrier(const glm::mat4& frame, const glm::vec3& size);
    void Fence(const glm::mat4& frame, const glm::vec3& size);
    void Container(const glm::mat4& frame, const glm::vec3& size, int variant);
    void Planks(const glm::mat4& frame, const glm::vec3& size);
    void Bump(const glm::mat4& frame, const glm::vec3& size);
    void Lamp(const glm::mat4& frame, const glm::vec3& size);
    engine::GameObject* ParkedCar(const PropSpec& spec);
    // A unit primitive stretched to `size`, centred at `center` in the prop's frame.
    void Part(const glm::mat4& frame, engine::PrimitiveType shape, const glm::vec3& center, const glm::vec3& size,
              int material, const glm::vec3& euler = glm::vec3(0.0f));

    engine::Scene& scene_;
    StaticBatch batch_;
    int red_, white_, darkFoot_, post_, wire_, wood_, woodDark_, yellow_, black_, lampHead_, lampGlow_;
    int containerPaint_[4], containerTrim_;
};
